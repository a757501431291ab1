// The help books as the game ships them: every book loads into the help window's data,
// every dialog caption is an index keyword, and every link of a page, a contents entry or
// an index entry names a page (and anchor) that exists.
#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "shell/wx/HtmlHelpBooks.h"

namespace {

namespace fs = std::filesystem;

const fs::path kHelp = KV_BUILD_DIR "/run/help";
// A new book has to be added here, in the lists the first two tests pass to HtmlHelpBooks, and in
// the count of 4 below.
const char* const kBooks[] = {"tsk", "user", "started", "notes"};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    // Reading through the stream buffer keeps all whitespace; a file that cannot be opened gives
    // an empty string, not an error.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HelpBooksTest, EveryBookLoadsWithContentsAndIndex) {
    HtmlHelpBooks books(kHelp.string(), {"tsk", "user", "started", "notes"});
    ASSERT_TRUE(books.Load());
    wxHtmlHelpData& data = *books.Controller().GetHelpData();
    EXPECT_EQ(data.GetBookRecArray().GetCount(), 4u);
    // The total is for all books together: the help data adds a heading entry for each book by
    // itself, so the other four must come from contents files.
    EXPECT_GE(data.GetContentsArray().GetCount(), 4u + 4u);
    EXPECT_GT(data.GetIndexArray().GetCount(), 20u);
    // A book that is missing makes Load say so.
    HtmlHelpBooks missing(kHelp.string(), {"tsk", "nothing"});
    EXPECT_FALSE(missing.Load());
}

TEST(HelpBooksTest, EveryDialogCaptionIsAnIndexKeyword) {
    HtmlHelpBooks books(kHelp.string(), {"tsk", "user", "started", "notes"});
    ASSERT_TRUE(books.Load());
    std::set<std::string> keywords;
    const wxHtmlHelpDataItems& index = books.Controller().GetHelpData()->GetIndexArray();
    for (std::size_t i = 0; i < index.GetCount(); ++i)
        keywords.insert(std::string(index[i].name.utf8_str()));
    // Captions are matched whole and case-sensitively, since a dialog's text is what ShowKeyword
    // looks up.
    for (const char* caption :
         {"A/I Selection Dialog", "New Scenario Dialog", "Optional Rules Dialog",
          "Optional Rule Dialog", "File Selection Dialog", "Parameter Data Dialog",
          "Weapon Data Dialog", "Jump Dialog", "Find Unit Dialog", "Next Stack Dialog",
          "Remove Dialog", "Unit List Dialog", "Air/Artillery Support Dialog",
          "Organization Dialog", "Victory Dialog", "File Read Error", "Command Report"})
        EXPECT_TRUE(keywords.count(caption)) << caption;
}

TEST(HelpBooksTest, EveryLinkResolves) {
    // href covers the pages, value the contents and index entries. For "dialogs.html#jump" group 1
    // is dialogs.html and group 2 is jump. Barring the colon skips addresses with a scheme; a bare
    // "#jump" is not matched either.
    const std::regex link(R"re((?:href|value)="([^"#:]*\.html)(?:#([^"]*))?")re",
                          std::regex::icase);
    // Counts an anchor only where name is the first attribute of the tag.
    const std::regex anchor(R"re(<a name="([^"]+)")re", std::regex::icase);
    // Filled for the whole folder before any link is checked, because a page may link to one that
    // the directory walk reaches later.
    std::map<std::string, std::set<std::string>> anchors;
    for (const auto& entry : fs::directory_iterator(kHelp))
        if (entry.path().extension() == ".html") {
            const std::string text = ReadAll(entry.path());
            // Makes the entry even for a page without anchors, so that having a key means the page
            // exists.
            auto& names = anchors[entry.path().filename().string()];
            for (std::sregex_iterator it(text.begin(), text.end(), anchor), end; it != end; ++it)
                names.insert((*it)[1]);
        }
    int links = 0;
    for (const auto& entry : fs::directory_iterator(kHelp)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".html" && ext != ".hhc" && ext != ".hhk")
            continue;
        const std::string text = ReadAll(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            ++links;
            const std::string page = (*it)[1], name = (*it)[2];
            // Must stop the test here: anchors[page] below would add the missing page as a new
            // key.
            ASSERT_TRUE(anchors.count(page)) << entry.path().filename() << " -> " << page;
            if (!name.empty()) {
                EXPECT_TRUE(anchors[page].count(name))
                    << entry.path().filename() << " -> " << page << "#" << name;
            }
        }
    }
    // Guards against a pattern that matches nothing, which would let the loop pass unchecked.
    EXPECT_GT(links, 100);
    // Every page is listed in its book's project.
    std::set<std::string> listed;
    for (const char* book : kBooks) {
        std::ifstream in(kHelp / (std::string(book) + ".hhp"));
        // Whole lines are kept, so only a line that is just the page's name counts as listing it.
        for (std::string line; std::getline(in, line);)
            if (line.size() > 5 && line.substr(line.size() - 5) == ".html")
                listed.insert(line);
    }
    for (const auto& [page, names] : anchors)
        EXPECT_TRUE(listed.count(page)) << page;
}

} // namespace
