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
#include "tests/support/FifoFile.h"
#include "tests/support/TextLines.h"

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
        const char* reason; // the box's
    };
    std::vector<Case> cases = {{"a missing file", dir / "gone.scn", "No such file or directory"},
                               {"a folder", dir / "folder.scn", "Is a directory"}};
    fs::create_directory(dir / "folder.scn");
    if (::getuid() != 0) { // a file the user may not read (root reads it anyway)
        std::ofstream(dir / "locked.scn") << "locked\n";
        fs::permissions(dir / "locked.scn", fs::perms::none);
        cases.push_back(
            {"a file without read permission", dir / "locked.scn", "Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t boxes = prompts.Messages().size();
        files.Script(c.path.string());
        ASSERT_TRUE(keys.MenuItem('l', 'o'));
        ASSERT_TRUE(RunEventsUntil([&] { return prompts.Messages().size() > boxes; }));
        EXPECT_EQ(prompts.Messages().back().text, std::string("Unable to open file: ") + c.reason);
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

// Turns that no scenario file may hold keep the header dialog open with its message; a
// good value then closes it.
TEST_F(EditorKeysTest, TheHeaderDialogRefusesTurnsThatNoFileMayHold) {
    OpenFrame((dir / "demo.scn").string());
    FrameKeys keys(*frame);
    const std::int32_t before = Scenario().turn.lastTurn;
    std::vector<std::string> refusals;
    DialogDriver header("Header Dialog", [&](wxDialog& d) {
        for (const char* bad : {"0", "1000", "-3"}) {
            const std::size_t boxes = prompts.Messages().size();
            Type(d, 106, bad);
            sim.Char(WXK_RETURN);
            EXPECT_TRUE(RunEventsUntil([&] { return prompts.Messages().size() > boxes; })) << bad;
            refusals.push_back(prompts.Messages().back().text);
            EXPECT_TRUE(d.IsModal()) << bad;
            EXPECT_EQ(Scenario().turn.lastTurn, before) << bad;
        }
        Type(d, 106, "14");
        sim.Char(WXK_RETURN);
        EXPECT_TRUE(RunEventsUntil([&] { return !d.IsModal(); }, 5000));
    });
    ASSERT_TRUE(keys.MenuItem('s', 'h'));
    ASSERT_TRUE(RunEventsUntil([&] { return header.Driven(); }));
    EXPECT_EQ(refusals, std::vector<std::string>(3, "Turns must be from 1 to 999"));
    EXPECT_EQ(Scenario().turn.lastTurn, 14);
    EXPECT_EQ(prompts.Messages().back().caption, "Header Dialog");
}

// A damaged scenario: a stray word among the records, a file cut short after a whole line
// or at half its bytes. Opened by File > Open or from the command line, it shows what was
// read with a message naming the line; its name is gone, so Save asks for a new one and the
// file on disk stays as it was.
TEST_F(EditorKeysTest, ADamagedScenarioOpensWithItsLineNamedAndSaveAsksForAName) {
    const std::string demo = FileBytes(dir / "demo.scn");
    std::string stray = demo;
    stray.insert(LineStart(demo, 61), "garbled\n");
    struct Case {
        std::string file, text, why;
    };
    const std::vector<Case> cases = {
        {"stray.scn", stray, "line 61, a line that is neither a record nor the end record"},
        {"cut-line.scn", demo.substr(0, LineStart(demo, 101)),
         "line 101, the file ends before its end record \"0\""},
        {"cut-half.scn", demo.substr(0, demo.size() / 2), "line "},
    };
    for (const Case& c : cases)
        std::ofstream(dir / c.file, std::ios::binary) << c.text;
    OpenFrame((dir / "demo.scn").string());
    {
        FrameKeys keys(*frame);
        const auto saveAsksForAName = [&](const Case& c) {
            EXPECT_EQ(frame->FileName(), "");
            const std::size_t asked = files.Dialogs().size();
            files.Script(std::nullopt); // Cancel
            ASSERT_TRUE(keys.MenuItem('l', 's'));
            ASSERT_TRUE(RunEventsUntil([&] { return files.Dialogs().size() > asked; }));
            EXPECT_TRUE(files.Dialogs().back().save);
            EXPECT_EQ(FileBytes(dir / c.file), c.text);
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file);
            const std::size_t boxes = prompts.Messages().size();
            files.Script((dir / c.file).string());
            ASSERT_TRUE(keys.MenuItem('l', 'o'));
            ASSERT_TRUE(RunEventsUntil([&] { return prompts.Messages().size() > boxes; }));
            EXPECT_EQ(prompts.Messages().back().text.rfind("Error reading file: " + c.why, 0), 0u)
                << prompts.Messages().back().text;
            EXPECT_EQ(prompts.Messages().back().caption, "File Read Error");
            // What was read is shown.
            EXPECT_GT(Scenario().StackAt(8, 13).Count(), 0u);
            saveAsksForAName(c);
        }
    }
    // Named on the command line.
    frame->SetModified(false);
    frame->Close(true);
    frame = nullptr;
    RunEventsFor(20);
    const std::size_t boxes = prompts.Messages().size();
    OpenFrame((dir / "stray.scn").string());
    ASSERT_TRUE(RunEventsUntil([&] { return prompts.Messages().size() > boxes; }));
    EXPECT_EQ(prompts.Messages().back().text, "Error reading scenario file: " + cases[0].why);
    FrameKeys again(*frame);
    files.Script(std::nullopt);
    const std::size_t asked = files.Dialogs().size();
    ASSERT_TRUE(again.MenuItem('l', 's'));
    ASSERT_TRUE(RunEventsUntil([&] { return files.Dialogs().size() > asked; }));
    EXPECT_EQ(FileBytes(dir / "stray.scn"), stray);
}

// A FIFO named on the command line is no scenario file: the editor says so at once and the
// window goes on answering, where a plain open would wait for a writer for good.
TEST_F(EditorKeysTest, AFifoOnTheCommandLineIsRefusedAndTheWindowAnswers) {
    test_support::FifoFile fifo("pipe.scn");
    ASSERT_TRUE(fifo.Made());
    OpenFrame(fifo.Path().string());
    ASSERT_TRUE(RunEventsUntil([&] { return !prompts.Messages().empty(); }));
    EXPECT_EQ(prompts.Messages().back().text,
              "Unable to open scenario file: it is no regular file");
    EXPECT_EQ(prompts.Messages().back().caption, "File Read Error");
    // The window answers its keys: Alt+H, N sets the mines' mode.
    FrameKeys keys(*frame);
    ASSERT_TRUE(keys.MenuItem('h', 'n'));
    EXPECT_TRUE(RunEventsUntil([&] { return frame->FeatureMode() == 0x4881Eu; }));
    EXPECT_TRUE(fs::is_fifo(fifo.Path()));
}

} // namespace
