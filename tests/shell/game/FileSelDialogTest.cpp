// The file selection dialog's list on file names as the file system holds them: every
// scenario of the folder has a row that shows its name readably (a name that is not UTF-8
// escaped, a newline as "\x0A"), and the row chosen gives back the file's own bytes, whose
// header the dialog reads.

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "GameWindowFixture.h"
#include "shell/game/FileSelDialog.h"

namespace {

namespace fs = std::filesystem;

TEST_F(GameWindowTest, TheFileSelectionListsEveryNameReadablyAndGivesItsBytes) {
    const fs::path folder =
        fs::temp_directory_path() / ("kv-filesel-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Each name with the title of its own scenario, and how its row shows it.
    const struct {
        std::string name, title, row;
    } files[] = {
        {"\xE9t\xE9.scn", "Latin", "\\xE9t\\xE9.scn"},
        {"\xC3\xA9t\xC3\xA9.scn", "Unicode", "\xC3\xA9t\xC3\xA9.scn"},
        {"two\nlines.scn", "Two Lines", "two\\x0Alines.scn"},
    };
    std::ifstream demo(KV_BUILD_DIR "/run/demo.scn", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(demo)), {});
    const std::size_t title = text.find('\n') + 1;
    const std::size_t titleEnd = text.find('\n', title);
    for (const auto& f : files)
        std::ofstream(folder / f.name, std::ios::binary)
            << text.substr(0, title) + f.title + text.substr(titleEnd);
    fs::current_path(folder);
    {
        FileSelDialog dialog(frame, nullptr);
        wxListBox* list = dialog.List();
        ASSERT_EQ(list->GetCount(), std::size(files));
        std::map<std::string, int> rows;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            rows[list->GetString(i).utf8_string()] = int(i);
        for (const auto& f : files) {
            SCOPED_TRACE(f.row);
            ASSERT_EQ(rows.count(f.row), 1u);
            list->SetSelection(rows[f.row]);
            wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
            select.SetInt(rows[f.row]);
            list->GetEventHandler()->ProcessEvent(select);
            EXPECT_EQ(dialog.FileName(), f.name);
            EXPECT_EQ(dialog.Field(FileSelDialog::kTitle)->GetValue().utf8_string(), f.title);
        }
    }
    fs::current_path(KV_BUILD_DIR "/run");
    fs::remove_all(folder);
}

} // namespace
