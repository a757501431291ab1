// The editor as a designer meets it, by real X events only: the prompt of every command on
// the status line (a toolbar button under the pointer, a highlighted menu item) and its
// tooltip, menu letters that run their item, Enter in the header dialog, and a failed
// File > Open that leaves the scenario, its file name and its title as they were, so that
// the next Save never writes to the file that failed.

#include <wx/tooltip.h>

#include <unistd.h>

#include "scened/EditorToolbar.h"
#include "shell/CommandPrompts.h"
#include "shell/wx/HexStatusBar.h"
#include "tests/platform/wx/FrameKeys.h"
#include "tests/scened/wx/EditorWindowFixture.h"

namespace {

class EditorKeysTest : public EditorWindowTest {
protected:
    std::string StatusLine() const { return frame->StatusBar()->GetStatusText(0).utf8_string(); }
};

TEST(EditorPrompts, EveryCommandOfTheMenusAndTheToolbarsHasAPromptAndATooltip) {
    const CommandPrompts prompts = CommandPrompts::Load("ScenedPrompts");
    std::vector<int> ids = MenuResource::Load("ScenedMenu").CommandIds();
    for (const int width : {640, 800, 1280})
        for (const int id : EditorToolbar::ForScreen(width, false).entries)
            if (id)
                ids.push_back(id);
    for (const int id : ids) {
        EXPECT_FALSE(prompts.StatusHelp(id).empty()) << id;
        EXPECT_FALSE(prompts.Tooltip(id).empty()) << id;
    }
    EXPECT_EQ(prompts.Prompt(1601), "Toggle between move and place mode\nMove/Place Mode");
    EXPECT_EQ(prompts.Prompt(401),
              "Add or remove Objective in current hot spot hex\nAdd/Remove Objective");
}

TEST_F(EditorKeysTest, AToolbarButtonUnderThePointerShowsItsPromptAndTooltip) {
    OpenFrame((dir / "demo.scn").string());
    const std::string idle = StatusLine();
    const CommandPrompts& prompts = frame->PromptTable();
    for (const int id : {401, 1601, 1400}) {
        const Rect r = frame->ToolBar().ButtonRect(id);
        ASSERT_FALSE(r.IsEmpty()) << id;
        MoveTo(frame->ToolBarWindow()->DrawingArea()->ClientToScreen(
            wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)));
        EXPECT_TRUE(RunEventsUntil([&] { return StatusLine() == prompts.StatusHelp(id); }))
            << id << ": " << StatusLine();
        const wxToolTip* tip = frame->ToolBarWindow()->DrawingArea()->GetToolTip();
        ASSERT_NE(tip, nullptr) << id;
        EXPECT_EQ(tip->GetTip().utf8_string(), prompts.Tooltip(id));
    }
    // Off the buttons the status line is the scenario's again.
    MoveTo(frame->MapWindow()->DrawingArea()->ClientToScreen(wxPoint(200, 200)));
    EXPECT_TRUE(RunEventsUntil([&] { return StatusLine() == idle; })) << StatusLine();
}

TEST_F(EditorKeysTest, AHighlightedMenuItemShowsItsPromptUntilTheMenuCloses) {
    OpenFrame((dir / "demo.scn").string());
    const std::string idle = StatusLine();
    FrameKeys keys(*frame);
    // Alt+H opens Hexes with its first item highlighted, Down goes to the next one.
    ASSERT_TRUE(keys.OpenMenu('h'));
    EXPECT_TRUE(RunEventsUntil([&] {
        return StatusLine() == "Add or remove Objective in current hot spot hex";
    })) << StatusLine();
    keys.sim.Char(WXK_DOWN);
    EXPECT_TRUE(RunEventsUntil([&] {
        return StatusLine() == "Give placed fortifications to the first side";
    })) << StatusLine();
    keys.sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(RunEventsUntil([&] { return !keys.MenuOpen(); }));
    EXPECT_TRUE(RunEventsUntil([&] { return StatusLine() == idle; })) << StatusLine();
}

TEST_F(EditorKeysTest, MenuLettersRunTheirItem) {
    OpenFrame((dir / "demo.scn").string());
    FrameKeys keys(*frame);
    // Alt+H, M: "Shift Units on Map" (no longer shared with the mines).
    {
        DialogDriver shift("Shift Dialog", [](wxDialog&) {});
        ASSERT_TRUE(keys.MenuItem('h', 'm'));
        EXPECT_TRUE(RunEventsUntil([&] { return shift.Driven(); })) << "Alt+H, M";
    }
    EXPECT_EQ(frame->FeatureMode(), 0u);
    // Alt+H, N: the mines' mode.
    ASSERT_TRUE(keys.MenuItem('h', 'n'));
    EXPECT_TRUE(RunEventsUntil([&] { return frame->FeatureMode() == 0x4881Eu; }));
    // Alt+T, Y and Alt+T, B: Alt Label Style and Beep on Error, each its own.
    const bool labels = frame->EditorOptions().altlabels;
    const bool beep = frame->Map().beepOnError;
    ASSERT_TRUE(keys.MenuItem('t', 'y'));
    EXPECT_TRUE(RunEventsUntil([&] { return frame->EditorOptions().altlabels != labels; }));
    ASSERT_TRUE(keys.MenuItem('t', 'b'));
    EXPECT_TRUE(RunEventsUntil([&] { return frame->Map().beepOnError != beep; }));
    EXPECT_NE(frame->EditorOptions().altlabels, labels);
}

TEST_F(EditorKeysTest, EnterClosesTheHeaderDialogWithItsValues) {
    OpenFrame((dir / "demo.scn").string());
    FrameKeys keys(*frame);
    DialogDriver header("Header Dialog", [&](wxDialog& d) {
        Type(d, 101, "Night at the Ford");
        Type(d, 106, "9");
        sim.Char(WXK_RETURN);
        EXPECT_TRUE(RunEventsUntil([&] { return !d.IsModal(); }, 5000)) << "Enter";
    });
    ASSERT_TRUE(keys.MenuItem('s', 'h'));
    ASSERT_TRUE(RunEventsUntil([&] { return header.Driven(); }));
    EXPECT_EQ(Scenario().title.str(), "Night at the Ford");
    EXPECT_EQ(Scenario().turn.lastTurn, 9);
    EXPECT_TRUE(frame->IsModified());
    EXPECT_NE(frame->GetTitle().utf8_string().find("Night at the Ford"), std::string::npos);
}

TEST_F(EditorKeysTest, AFailedOpenLeavesTheScenarioAndItsNameAndSaveWritesItBack) {
    const fs::path own = dir / "demo.scn";
    OpenFrame(own.string());
    const std::string title = frame->GetTitle().utf8_string();
    const std::string scenarioTitle = Scenario().title.str();
    FrameKeys keys(*frame);
    struct Case {
        const char* name;
        fs::path path;
    };
    std::vector<Case> cases = {{"a missing file", dir / "gone.scn"},
                               {"a folder", dir / "folder.scn"}};
    fs::create_directory(dir / "folder.scn");
    if (::getuid() != 0) { // a file the user may not read (root reads it anyway)
        std::ofstream(dir / "locked.scn") << "locked\n";
        fs::permissions(dir / "locked.scn", fs::perms::none);
        cases.push_back({"a file without read permission", dir / "locked.scn"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t boxes = prompts.Messages().size();
        files.Script(c.path.string());
        ASSERT_TRUE(keys.MenuItem('l', 'o'));
        ASSERT_TRUE(RunEventsUntil([&] { return prompts.Messages().size() > boxes; }));
        EXPECT_EQ(prompts.Messages().back().text, "Unable to open file");
        EXPECT_EQ(prompts.Messages().back().caption, "File Read Error");
        EXPECT_EQ(frame->FileName(), own.string());
        EXPECT_EQ(frame->GetTitle().utf8_string(), title);
        EXPECT_EQ(Scenario().title.str(), scenarioTitle);
        // Save writes the scenario where it came from, and nothing to the failed file.
        fs::remove(own);
        ASSERT_TRUE(keys.MenuItem('l', 's'));
        EXPECT_TRUE(RunEventsUntil([&] { return fs::exists(own); }));
        EXPECT_EQ(fs::exists(c.path) && fs::is_regular_file(c.path) ? FileBytes(c.path) : "",
                  c.path.filename() == "locked.scn" ? "locked\n" : "");
        EXPECT_FALSE(fs::exists(dir / "gone.scn"));
    }
    EXPECT_EQ(files.Dialogs().size(), cases.size()); // Save asked for no name
    if (fs::exists(dir / "locked.scn"))
        fs::permissions(dir / "locked.scn", fs::perms::owner_all);
}

} // namespace
