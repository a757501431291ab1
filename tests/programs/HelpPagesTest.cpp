// Every caption that a dialog's Help button looks up, by program, has a page in that
// program's help books: an index entry of exactly that name whose page and anchor exist, so
// that the button opens the dialog's section and not the index. A new dialog with a Help
// button belongs in these lists. No page of the game's books names what the game's menus
// take away (the 3D views, the berserk charge and its highlight), nor a dialog the game does
// not have (the scenario editor's).

#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "shell/MenuTexts.h"
#include "shell/wx/HtmlHelpBooks.h"
#include "shell/wx/MenuResource.h"
#include "tests/platform/wx/WxTestSupport.h"
#include "tests/shell/wx/HelpWindowShown.h"

namespace {

namespace fs = std::filesystem;
const fs::path kHelp = KV_BUILD_DIR "/run/help";

struct Program {
    const char* name;
    std::vector<std::string> books;
    std::vector<const char*> captions; // of the dialogs whose Help button looks them up
};

const Program kPrograms[] = {
    {"kv",
     {"tsk", "user", "started", "notes"},
     {// The game's own dialogs.
      "A/I Selection Dialog", "New Scenario Dialog", "Optional Rules Dialog",
      "File Selection Dialog", "Air/Artillery Support Dialog", "Targetting Dialog",
      "Victory Dialog", "Scheduled Reinforcements Dialog", "Arrived Reinforcements Dialog",
      "Release Dialog", "Withdrawal Dialog",
      // Those it shares with the scenario editor.
      "Strength Dialog", "Objective Dialog", "Location Dialog", "Parameter Data Dialog",
      "Weapon Data Dialog", "Find Unit Dialog", "Select Weapon Load Dialog",
      "Organization Dialog"}},
    {"scened", {"scened"}, {"Header Dialog",         "Description Dialog",
                            "Set Objective Dialog",  "Facing Dialog",
                            "Shift Dialog",          "Support Dialog",
                            "View Support Dialog",   "Reinforce Dialog",
                            "Scheduled Dialog",      "Add Release Dialog",
                            "Release Dialog",        "Add Withdrawal Dialog",
                            "Withdrawal Dialog",     "Strength Dialog",
                            "Objective Dialog",      "Location Dialog",
                            "Parameter Data Dialog", "Weapon Data Dialog",
                            "Find Unit Dialog",      "Select Weapon Load Dialog",
                            "Organization Dialog"}},
    {"obed", {"obed"}, {"Org/Unit Dialog", "Edit Organization Dialog"}},
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HelpPagesTest, EveryCaptionThatAHelpButtonLooksUpHasItsPage) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        HtmlHelpBooks books(kHelp.string(), program.books);
        ASSERT_TRUE(books.Load());
        // Each index entry's page, by name.
        std::map<std::string, std::string> pages;
        const wxHtmlHelpDataItems& index = books.Controller().GetHelpData()->GetIndexArray();
        for (std::size_t i = 0; i < index.GetCount(); ++i)
            pages[index[i].name.utf8_string()] = index[i].page.utf8_string();
        for (const char* caption : program.captions) {
            const auto found = pages.find(caption);
            if (found == pages.end()) {
                ADD_FAILURE() << "no page for \"" << caption << "\"";
                continue;
            }
            const std::string& page = found->second;
            const std::string file = page.substr(0, page.find('#'));
            const fs::path path = kHelp / fs::path(file).filename();
            ASSERT_TRUE(fs::exists(path)) << caption << " -> " << page;
            if (page.find('#') != std::string::npos) {
                const std::string anchor = page.substr(page.find('#') + 1);
                const std::string text = ReadAll(path);
                const auto at = text.find("<a name=\"" + anchor + "\">");
                ASSERT_NE(at, std::string::npos) << caption << " -> " << page;
                // The section is the dialog's: it names it and says something about it.
                const auto end = text.find("<h2>", at);
                const std::string section = text.substr(at, end - at);
                EXPECT_NE(section.find(caption), std::string::npos) << caption;
                EXPECT_GT(section.size(), 120u) << caption;
            }
        }
    }
}

// Each book of each program opens on its own first page, with the pane asked for beside it,
// in the help window titled by the book: read back from the window, left open from one book
// to the next as a player leaves it.
TEST(HelpPagesTest, EachBookOpensOnItsOwnFirstPageTitledByTheBook) {
    for (const Program& program : kPrograms) {
        HtmlHelpBooks books(kHelp.string(), program.books);
        ASSERT_TRUE(books.Load()) << program.name;
        const wxHtmlBookRecArray& records = books.Controller().GetHelpData()->GetBookRecArray();
        for (const bool contents : {true, false}) {
            for (std::size_t i = records.size(); i-- > 0;) {
                const wxHtmlBookRecord& record = records[i];
                const std::string name = wxFileName(record.GetBookFile()).GetName().utf8_string();
                SCOPED_TRACE(std::string(program.name) + ": " + name +
                             (contents ? " on its contents" : " on its index"));
                ASSERT_TRUE(books.ShowBook(name, contents));
                const HelpWindowShown wanted{record.GetStart().utf8_string(),
                                             contents ? "Contents" : "Index",
                                             record.GetTitle().utf8_string()};
                EXPECT_TRUE(RunEventsUntil([&] { return ShownHelp(books) == wanted; }, 5000))
                    << testing::PrintToString(ShownHelp(books));
            }
        }
        EXPECT_FALSE(books.ShowBook("nothing", true));
        books.Controller().GetFrame()->Close(true);
        RunEventsFor(20);
    }
}

// The words of a text, lower case: its runs of letters and digits.
std::set<std::string> Words(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    for (const char c : text + ' ') {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

// A book's files: the pages its project lists, its contents and its index.
std::vector<fs::path> BookFiles(const std::string& book) {
    std::vector<fs::path> files{kHelp / (book + ".hhc"), kHelp / (book + ".hhk")};
    std::ifstream in(kHelp / (book + ".hhp"));
    bool listed = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '[')
            listed = line == "[FILES]";
        else if (listed && !line.empty())
            files.push_back(kHelp / line);
    }
    return files;
}

TEST(HelpPagesTest, NoPageOfTheGameNamesWhatItsMenusTakeAway) {
    // The words only the items the game takes out of its menu have.
    const MenuResource menu = MenuResource::Load("MainMenu");
    const std::vector<int> removed = MenuTexts::For("Allied", "Axis").removed;
    std::set<std::string> kept, gone;
    for (const int id : menu.CommandIds()) {
        const bool out = std::find(removed.begin(), removed.end(), id) != removed.end();
        for (const std::string& w : Words(menu.PlainText(id)))
            (out ? gone : kept).insert(w);
    }
    std::vector<std::string> only;
    std::set_difference(gone.begin(), gone.end(), kept.begin(), kept.end(),
                        std::back_inserter(only));
    ASSERT_FALSE(only.empty());
    for (const std::string& book : kPrograms[0].books) {
        for (const fs::path& file : BookFiles(book)) {
            ASSERT_TRUE(fs::exists(file)) << file;
            const std::set<std::string> words = Words(ReadAll(file));
            for (const std::string& w : only)
                EXPECT_EQ(words.count(w), 0u)
                    << file.filename().string() << " names \"" << w << "\"";
        }
    }
}

// The names of dialogs the game's sources give (the captions of its dialogs and message
// boxes, "Jump Dialog", "Next Stack Dialog"), and the texts of its menu items that name a
// dialog they open ("Communication Dialog...").
std::set<std::string> DialogsOfTheGame() {
    const std::regex caption(R"re("([A-Z][^"]* Dialog)")re");
    std::set<std::string> names;
    for (const char* folder : {"shell", "shell/app", "shell/wx", "shell/game", "display"})
        for (const auto& file : fs::directory_iterator(fs::path(KV_SOURCE_DIR) / folder)) {
            const std::string ext = file.path().extension().string();
            if (ext != ".h" && ext != ".cpp")
                continue;
            const std::string text = ReadAll(file.path());
            for (std::sregex_iterator it(text.begin(), text.end(), caption), end; it != end; ++it)
                names.insert((*it)[1]);
        }
    const MenuResource menu = MenuResource::Load("MainMenu");
    for (const int id : menu.CommandIds()) {
        std::string text = menu.PlainText(id);
        if (text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0)
            text.erase(text.size() - 3);
        names.insert(text);
    }
    return names;
}

// The dialogs a file of a book names: each run of capitalised words ending in "Dialog" in its
// text and in its contents' and index's entries, without a sentence's leading "The".
std::set<std::string> DialogsNamedIn(const fs::path& file) {
    std::string text = ReadAll(file);
    // The entries' names are attributes; a page's tags go.
    text = std::regex_replace(text, std::regex(R"re(<param name="Name" value="([^"]*)">)re"),
                              " | $1 | ");
    text = std::regex_replace(text, std::regex("<[^>]*>"), " | ");
    const std::regex named(R"re(((?:[A-Z][\w/-]*\s+)+)Dialog\b)re");
    std::set<std::string> names;
    for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
        std::string name = std::regex_replace((*it)[1].str(), std::regex(R"(\s+)"), " ");
        if (name.rfind("The ", 0) == 0)
            name.erase(0, 4);
        names.insert(name + "Dialog");
    }
    return names;
}

TEST(HelpPagesTest, NoPageOfTheGameNamesADialogTheGameLacks) {
    const std::set<std::string> dialogs = DialogsOfTheGame();
    EXPECT_TRUE(dialogs.count("Next Stack Dialog"));
    EXPECT_FALSE(dialogs.count("View Support Dialog"));
    int named = 0;
    for (const std::string& book : kPrograms[0].books)
        for (const fs::path& file : BookFiles(book))
            for (const std::string& name : DialogsNamedIn(file)) {
                ++named;
                EXPECT_TRUE(dialogs.count(name))
                    << file.filename().string() << " names \"" << name << "\"";
            }
    EXPECT_GT(named, 20);
}

} // namespace
