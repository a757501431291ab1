// The game's File menu by its letters, as a player types them: an Open of a file that
// cannot be opened leaves the battle, its file name and its title as they were, and the next
// Save writes the battle where it came from, never to the file that failed. The help
// window closes with Esc.

#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>

#include "shell/wx/HtmlHelpBooks.h"
#include "tests/platform/wx/FrameKeys.h"
#include "tests/shell/app/MainFrameFixture.h"

namespace {

TEST_F(MainFrameTest, AFailedOpenByTheMenuLeavesTheBattleAndSaveNeverWritesTheFailedFile) {
    Open(Line("demo.scn"));
    const std::string own = (folder / "own.btl").string();
    dialogs.Script(own);
    Command(104);
    ASSERT_EQ(frame->FileName(), own);
    const std::string title = frame->GetTitle().utf8_string();
    const std::string battle = frame->Battle().title.str();
    FrameKeys keys(*frame);
    std::filesystem::create_directory(folder / "folder.btl");
    const std::pair<std::filesystem::path, const char*> failures[] = {
        {folder / "gone.btl", "No such file or directory"},
        {folder / "folder.btl", "Is a directory"}};
    for (const auto& [failing, reason] : failures) {
        SCOPED_TRACE(failing.filename().string());
        const std::size_t boxes = prompts.Messages().size();
        dialogs.Script(failing.string());
        ASSERT_TRUE(keys.MenuItem('f', 'o'));
        ASSERT_TRUE(RunEventsUntil([&] { return prompts.Messages().size() > boxes; }));
        EXPECT_EQ(prompts.Messages().back().text, std::string("Unable to open file: ") + reason);
        EXPECT_EQ(frame->FileName(), own);
        EXPECT_EQ(frame->GetTitle().utf8_string(), title);
        EXPECT_EQ(frame->Battle().title.str(), battle);
        std::filesystem::remove(own);
        ASSERT_TRUE(keys.MenuItem('f', 's'));
        EXPECT_TRUE(RunEventsUntil([&] { return std::filesystem::exists(own); }));
        EXPECT_FALSE(std::filesystem::exists(folder / "gone.btl"));
        EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.btl"));
    }
}

TEST_F(MainFrameTest, ABattleFileOfTheCommandLineThatCannotBeOpenedGivesNoName) {
    Open(Line("-o " + (folder / "gone.btl").string()));
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"Unable to open battle file: No such file or directory"});
    EXPECT_EQ(frame->FileName(), "");
    // Save asks for a name instead of writing to the file that was not there.
    dialogs.Script(std::nullopt);
    Command(103);
    ASSERT_FALSE(dialogs.Dialogs().empty());
    EXPECT_TRUE(dialogs.Dialogs().back().save);
    EXPECT_FALSE(std::filesystem::exists(folder / "gone.btl"));
}

TEST(HelpWindowTest, EscClosesTheHelpWindow) {
    HtmlHelpBooks books(KV_BUILD_DIR "/run/help", {"tsk", "user", "started", "notes"});
    ASSERT_TRUE(books.ShowKeyword("A/I Selection Dialog"));
    wxHtmlHelpFrame* help = books.Controller().GetFrame();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(RunEventsUntil([&] { return help->IsShownOnScreen(); }));
    wxUIActionSimulator sim;
    help->Raise();
    const wxPoint inside = help->GetScreenPosition() + wxPoint(help->GetSize().x / 2, 80);
    sim.MouseMove(inside);
    ASSERT_TRUE(RunEventsUntil([&] { return wxGetMousePosition() == inside; }));
    sim.Char(WXK_ESCAPE);
    EXPECT_TRUE(RunEventsUntil([&] { return books.Controller().GetFrame() == nullptr; }, 5000));
}

} // namespace
