// Every caption that a dialog's Help button looks up, by program, has a page in that
// program's help books: an index entry of exactly that name whose page and anchor exist, so
// that the button opens the dialog's section and not the index. A new dialog with a Help
// button belongs in these lists.

#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "shell/wx/HtmlHelpBooks.h"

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

} // namespace
