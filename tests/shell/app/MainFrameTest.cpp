/*
 * Drives a main frame through start-up, opening and saving, help, keys, data dialogs and menus,
 * and checks what the player would see. Scripted prompts and file dialogs stand in for the modal
 * ones: a test first scripts the answer, then sends the command (102 opens, 103 saves, 104 saves
 * under a new name), then reads the recorded dialogs, the message boxes and the frame's state.
 * Files are written to the fixture's own folder. The last tests add simulated keys and mouse
 * clicks, where each step has to wait for the window to be ready before the next one.
 */
#include <wx/uiaction.h>

#include <algorithm>

#include "platform/wx/WxWindowHost.h"
#include "shell/wx/DataReportDialog.h"
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "net/BattleChecksum.h"
#include "shell/game/GameMapView.h"
#include "shell/game/KeyDialog.h"
#include "shell/wx/ToolBarStrip.h"
#include "tests/shell/app/MainFrameFixture.h"
#include "tests/shell/game/DemoTurnFrame.h"
#include "tests/shell/game/DialogDriving.h"

namespace {

// The title serves as the sign of a loaded battle, so a battle that was reset after a failed read
// counts as not loaded.
bool Loaded(const TestMainFrame& f) {
    return !f.Battle().title.str().empty();
}

// The number of the last line of a text.
int LastLine(const std::string& text) {
    // Counts line ends and adds one: "a\nb" gives 2. A text that ends in a line end counts the
    // empty line after it too, so "a\n" also gives 2.
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The first part of a text, cut in the middle of the line that holds position `at`: the reader
// then stops inside a record. A cut that fell on a line's end would let the records end
// there, and the read fail at whatever comes after them, which differs from save to save.
std::string CutInsideALine(const std::string& text, std::size_t at) {
    // With "ab\ncdef\ngh" and at 5, the line starts at 3 and ends at 7, and the result is
    // "ab\ncd". Without an earlier line end rfind gives npos, and adding 1 wraps it to 0. Position
    // 0 is handled apart because at - 1 would wrap round.
    const std::size_t start = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
    // On the last line find gives npos, which min brings down to the text's size.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    // At least one character of the line is kept, even where half its length rounds down to 0.
    return text.substr(0, start + std::max<std::size_t>(1, (end - start) / 2));
}

// One way to start the program, as the prompt option and a command line, with what must follow
// from it.
struct StartCase {
    const char* name;
    bool prompt;
    const char* line;
    int selections;
    // Also decides whether an answer is scripted for the Open dialog.
    int openDialogs;
    bool loaded;
    const char* box; // the one message box expected, or null
};

TEST_F(MainFrameTest, StartUpActionByPromptModeFileAndOpenFlag) {
    const StartCase cases[] = {
        {"prompt, nothing named", true, "", 1, 0, false, nullptr},
        {"no prompt, nothing named", false, "", 0, 0, false, nullptr},
        {"a scenario", true, "demo.scn", 0, 0, true, nullptr},
        {"-o without a name runs Open", false, "-o", 0, 1, false, nullptr},
        {"-o with the prompt: selection, then Open", true, "-o", 1, 1, false, nullptr},
        {"-o of a missing battle", true, "-o nothing.btl", 0, 0, false,
         "Unable to open battle file: No such file or directory"},
        {"a missing scenario", false, "nothing.scn", 0, 0, false,
         "Unable to open scenario file: No such file or directory"},
        {"quoted names name no file", false, "\"demo.scn\"", 0, 0, false,
         "Unable to open scenario file: No such file or directory"},
        {"host waits for the caller", true, "-h demo.scn", 0, 0, false, nullptr},
        {"caller waits for the host", true, "-c demo.scn", 0, 0, false, nullptr},
        {"hot-seat scenario", true, "-t demo.scn", 0, 0, true, "Ready for Allied player"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh recorders for each row, so the counts and boxes below belong to this start alone.
        prompts = ScriptedPrompts();
        dialogs = ScriptedFileDialogs();
        if (c.openDialogs)
            dialogs.Script(std::nullopt);
        Open(Line(c.line), c.prompt);
        EXPECT_EQ(frame->selections, c.selections);
        EXPECT_EQ(static_cast<int>(dialogs.Dialogs().size()), c.openDialogs);
        EXPECT_EQ(Loaded(*frame), c.loaded);
        if (c.box) {
            EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
        } else {
            // The streamed front() is evaluated only when the check fails, that is, when there is
            // a box to show.
            EXPECT_TRUE(Boxes().empty()) << Boxes().front();
        }
        // A started scenario is no battle file yet: the first Save asks for a name.
        if (c.loaded) {
            EXPECT_EQ(frame->FileName(), "");
        }
        frame->SetModified(false);
        frame->Close(true);
        // A closed top-level window is deleted later, from the event loop. The pointer is dropped
        // first, then events run so that the old frame is gone before the next row opens its own.
        frame = nullptr;
        RunEventsFor(20);
    }
}

// The frame is built by hand here because the selection's answer has to be in place before
// start-up runs and asks for it.
TEST_F(MainFrameTest, FileSelectionAnswerStartsItsFile) {
    CommandLine chosen;
    chosen.fileName = "demo.scn";
    dialogs.Script(std::nullopt);
    settings.SetInt("Options", "prompt", 1);
    frame = new TestMainFrame(settings, CommandLine());
    frame->selectionAnswer = chosen;
    ASSERT_TRUE(frame->CreateFrame(nullptr, "Kalvaro", wxPoint(0, 0), wxSize(1024, 768)));
    frame->Show();
    // Start-up goes on from the event loop after Show returns, so the checks wait for its end.
    ASSERT_TRUE(RunEventsUntil([&] { return frame->StartUpDone(); }, 10000));
    EXPECT_EQ(frame->selections, 1);
    EXPECT_EQ(frame->choices, 1);
    EXPECT_TRUE(Loaded(*frame));
    // The command line chosen in the selection has taken the place of the empty one given to the
    // constructor.
    EXPECT_EQ(frame->Start().fileName, "demo.scn");
}

// Save, open, save again: equal bytes show that reading loses nothing that writing puts down, and
// that the file's own name does not get into its contents.
TEST_F(MainFrameTest, SaveAsOpenSaveAsIsByteIdentical) {
    Open(Line("demo.scn"));
    ASSERT_TRUE(Loaded(*frame));
    EXPECT_TRUE(frame->FileName().empty());
    const std::string first = (folder / "first.btl").string();
    const std::string second = (folder / "second.btl").string();
    dialogs.Script(first);
    Command(103); // Save with no name asks for one
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_TRUE(dialogs.Dialogs()[0].save);
    EXPECT_EQ(dialogs.Dialogs()[0].type.defaultName, "battle.btl");
    EXPECT_EQ(dialogs.Dialogs()[0].type.flags, 14u);
    EXPECT_EQ(frame->FileName(), first);
    EXPECT_FALSE(frame->IsModified());
    dialogs.Script(first);
    Command(102);
    ASSERT_EQ(dialogs.Dialogs().size(), 2u);
    EXPECT_EQ(dialogs.Dialogs()[1].type.flags, 4108u);
    EXPECT_EQ(dialogs.Dialogs()[1].type.filter, "Battle Files (*.btl)|*.btl|");
    EXPECT_TRUE(Loaded(*frame));
    dialogs.Script(second);
    Command(104);
    EXPECT_EQ(frame->FileName(), second);
    // Two files that both read as empty would compare equal, so the first is checked for contents.
    EXPECT_FALSE(ReadAll(first).empty());
    EXPECT_EQ(ReadAll(first), ReadAll(second));
    EXPECT_TRUE(Boxes().empty());
}

// A battle is never saved over the map, order of battle or parameters it is made from
// (here copies that the battle reads): refused before anything is written, each file left
// as it was, and the battle keeps the name it had; a name of its own saves.
TEST_F(MainFrameTest, SaveAsOntoTheBattlesModuleFilesIsRefused) {
    Open(Line("demo.scn"));
    ASSERT_TRUE(Loaded(*frame));
    struct Row {
        const char* name;
        // The word the refusal uses for this file, put into the expected message below.
        const char* kind;
    };
    const Row rows[] = {
        {"demo.map", "map"}, {"demo.oob", "order-of-battle"}, {"demo.pdt", "parameter"}};
    std::vector<std::string> before;
    for (const Row& row : rows) {
        // Copies in the test's folder take the risk: if the refusal failed, the files shared by
        // other tests would stay whole.
        std::filesystem::copy_file(KV_BUILD_DIR "/run/" + std::string(row.name), folder / row.name);
        before.push_back(ReadAll(folder / row.name));
    }
    frame->Battle().SetDataFolder(folder.string());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        prompts = ScriptedPrompts();
        const std::string target = (folder / row.name).string();
        dialogs.Script(target);
        Command(104);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0], "Error writing file: \"" + target + "\" is the battle's " + row.kind +
                                  " file \"" + row.name +
                                  "\": saving the battle over it would destroy it, so nothing "
                                  "was written");
        EXPECT_TRUE(frame->FileName().empty());
        // Each refusal is checked against the three files, not only against the one that was aimed
        // at.
        for (std::size_t i = 0; i < std::size(rows); ++i)
            EXPECT_EQ(ReadAll(folder / rows[i].name), before[i]) << rows[i].name;
    }
    // The refusals must not block later saves: the same command with a harmless name goes through
    // and sets the name.
    prompts = ScriptedPrompts();
    const std::string mine = (folder / "mine.btl").string();
    dialogs.Script(mine);
    Command(104);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(frame->FileName(), mine);
    EXPECT_FALSE(ReadAll(mine).empty());
}

TEST_F(MainFrameTest, DamagedBattleIsResetAndItsNameForgotten) {
    Open(Line("demo.scn"));
    const std::string good = (folder / "good.btl").string();
    dialogs.Script(good);
    Command(104);
    const std::string text = ReadAll(good);
    ASSERT_GT(text.size(), 100u);
    const std::string bad = (folder / "bad.btl").string();
    const std::string cut = CutInsideALine(text, text.size() / 2);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before it is read.
    std::ofstream(bad, std::ios::binary) << cut;
    // The box names where the reader stopped: the unit record cut at the file's last line.
    const std::string where = ": line " + std::to_string(LastLine(cut)) + ", a unit record";
    // Open comes first, on the frame that still holds the good battle, and so shows that a failed
    // read clears it. The command line needs a new frame, so the old one is closed first. The two
    // ways word their message differently.
    for (const bool fromCommandLine : {false, true}) {
        SCOPED_TRACE(fromCommandLine ? "command line" : "Open");
        if (fromCommandLine) {
            frame->Close(true);
            RunEventsFor(20);
            prompts = ScriptedPrompts();
            Open(Line("-o " + bad));
            EXPECT_EQ(Boxes(), std::vector<std::string>{"Error reading battle file" + where});
        } else {
            dialogs.Script(bad);
            Command(102);
            EXPECT_EQ(Boxes(), std::vector<std::string>{"Error reading file" + where});
        }
        EXPECT_FALSE(Loaded(*frame));
        EXPECT_EQ(frame->FileName(), "");
        // Save now asks for a name instead of writing over the damaged file.
        const std::size_t asked = dialogs.Dialogs().size();
        dialogs.Script(std::nullopt);
        Command(103);
        ASSERT_EQ(dialogs.Dialogs().size(), asked + 1);
        EXPECT_TRUE(dialogs.Dialogs().back().save);
        // The dialog was answered with no name, so the damaged file must hold just the bytes it
        // was given.
        EXPECT_EQ(ReadAll(bad), cut);
    }
}

TEST_F(MainFrameTest, DamagedScenarioIsResetWithoutPlaying) {
    const std::string text = ReadAll(folder / "demo.scn");
    std::ofstream(folder / "cut.scn", std::ios::binary) << text.substr(0, text.size() / 3);
    frame = nullptr;
    Open(Line("cut.scn"));
    // The expected line is counted from the same prefix that was written, so it follows the
    // scenario's text; the cut itself still has to fall within a unit record.
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"Error reading scenario file: line " +
                                       std::to_string(LastLine(text.substr(0, text.size() / 3))) +
                                       ", a unit record"});
    EXPECT_FALSE(Loaded(*frame));
    EXPECT_FALSE(frame->IsModified());
}

// The modes are entered one after another on the same frame. The plain row has to stay first,
// since no row leads back out of a mode.
TEST_F(MainFrameTest, FileTypesFollowTheMode) {
    Open(Line(""), false);
    struct TypeCase {
        const char* name;
        std::function<void()> enter;
        const char* filter;
        const char* defaultName;
    };
    const TypeCase cases[] = {
        {"plain", [] {}, "Battle Files (*.btl)|*.btl|", "battle.btl"},
        {"hot-seat", [&] { frame->StartHotSeat(); }, "Hot Seat Battle Files (*.btt)|*.btt|",
         "battle.btt"},
        {"e-mail", [&] { frame->StartPlayByEmail(); }, "PBEM Battle Files (*.bte)|*.bte|",
         "battle.bte"},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        FileTypeInfo save, open;
        frame->GetSaveFileType(save);
        frame->GetOpenFileType(open);
        EXPECT_EQ(save.filter, c.filter);
        EXPECT_EQ(open.filter, c.filter);
        EXPECT_EQ(save.defaultName, c.defaultName);
        // Only saving proposes a name; opening shares the filter but leaves the name empty.
        EXPECT_EQ(open.defaultName, "");
        EXPECT_FALSE(save.binary);
    }
}

TEST_F(MainFrameTest, HelpMenuOpensBooksOnTheirPages) {
    Open(Line(""), false);
    // The order of the ids is the order of the expected list: 1401 gives "tsk index" and 1406
    // "started contents".
    for (int id : {1401, 1403, 1405, 1406})
        Command(id);
    // The notes book has contents: F4 opens it on its index.
    EXPECT_EQ(frame->help, (std::vector<std::string>{"tsk index", "notes index", "user index",
                                                     "started contents"}));
}

TEST_F(MainFrameTest, FunctionKeysF10AndTheKeypadWithoutNumLock) {
    Open(Line("demo.scn"));
    wxUIActionSimulator sim;
    frame->Raise();
    frame->MapWindow()->DrawingArea()->SetFocus();
    // Simulated keys go to the window that has the focus, so nothing is typed before the frame is
    // active or some window has it.
    ASSERT_TRUE(RunEventsUntil([&] { return frame->IsActive() || wxWindow::FindFocus(); }));
    std::vector<int> commands;
    // Handlers bound at run time are called before those of the event table. Skip() passes the
    // command on, so the frame still carries it out and the help list still grows.
    for (int id : {1406, 1401, 1605, 1601, 305})
        frame->Bind(
            wxEVT_MENU, [&commands, id](wxCommandEvent& e) { commands.push_back(id), e.Skip(); },
            id);
    sim.Char(WXK_F10);
    ASSERT_TRUE(RunEventsUntil([&] { return !frame->help.empty(); }));
    EXPECT_EQ(frame->help.back(), "started contents");
    sim.Char(WXK_F1);
    ASSERT_TRUE(RunEventsUntil([&] { return frame->help.size() == 2; }));
    EXPECT_EQ(frame->help.back(), "tsk index");
    // The keypad's keys with NumLock off reach the commands of its digits.
    const int keys[] = {WXK_NUMPAD_UP, WXK_NUMPAD_END, WXK_NUMPAD_INSERT};
    for (int key : keys) {
        const std::size_t before = commands.size();
        // These keys are built as events instead of typed, so the result does not hang on the
        // NumLock state. A char hook event travels up from the drawing area through its parents,
        // where the frame can turn it into a command.
        wxKeyEvent e(wxEVT_CHAR_HOOK);
        e.m_keyCode = key;
        e.SetEventObject(frame->MapWindow()->DrawingArea());
        frame->MapWindow()->DrawingArea()->GetEventHandler()->ProcessEvent(e);
        RunEventsUntil([&] { return commands.size() > before; });
    }
    // F10 and F1 have already put their commands in the list, so only the last three count: Up is
    // the 8 key and gives 1605, End is 1 and gives 1601, Insert is 0 and gives 305.
    EXPECT_EQ(std::vector<int>(commands.end() - 3, commands.end()),
              (std::vector<int>{1605, 1601, 305}));
}

// The modal dialog on the screen, once there is one.
wxDialog* ShownDialog() {
    // A dialog counts only once it is both modal and visible, so a caller that waits on this does
    // not get one that is still being set up. With none there the result is null.
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal() && d->IsShownOnScreen())
            return d;
    return nullptr;
}

TEST_F(MainFrameTest, F3OpensTheWeaponDataDialogBySizeOfScreenAndF2TheParameters) {
    Open(Line("demo.scn"));
    frame->Raise();
    frame->MapWindow()->DrawingArea()->SetFocus();
    wxUIActionSimulator sim;
    struct KeyCase {
        int key;
        int screenWidth;
        const char* caption;
        bool big;
    };
    const KeyCase cases[] = {{WXK_F3, 800, "Weapon Data Dialog", false},
                             {WXK_F3, 1024, "Weapon Data Dialog", true},
                             {WXK_F2, 1024, "Parameter Data Dialog", false}};
    std::vector<int> widths;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        // The frame asks this source for the width, so both dialog sizes can be tested on one real
        // screen.
        frame->SetScreenWidthSource([&c] { return c.screenWidth; });
        std::string caption, text;
        bool big = false;
        bool seen = false;
        // Queued before the key is sent, because the modal dialog keeps the code after the key
        // from going on until it closes. The callback waits for the dialog, copies what the checks
        // need and ends it.
        frame->CallAfter([&] {
            ASSERT_TRUE(RunEventsUntil([&] { return ShownDialog() != nullptr; }, 10000));
            // A failed ASSERT leaves only this callback. `seen` then stays false, and the wait
            // after the key fails the test.
            auto* d = dynamic_cast<DataReportDialog*>(ShownDialog());
            ASSERT_NE(d, nullptr);
            caption = std::string(d->GetTitle().utf8_str());
            text = std::string(d->Text()->GetValue().utf8_str());
            big = d->IsBig();
            widths.push_back(d->GetSize().x);
            seen = true;
            d->EndModal(wxID_OK);
        });
        sim.Char(c.key);
        ASSERT_TRUE(RunEventsUntil([&] { return seen; }, 15000));
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(big, c.big);
        EXPECT_NE(text.find(c.key == WXK_F3 ? "Vehicle Data" : "Stacking Limits:"),
                  std::string::npos);
    }
    ASSERT_EQ(widths.size(), 3u);
    // The same F3 dialog is wider at a screen width of 1024 than at 800.
    EXPECT_GT(widths[1], widths[0]);
}

} // namespace

namespace {

// Every item of the menu bar with its id, submenus included.
void CollectItems(const wxMenu& menu, std::vector<const wxMenuItem*>& out) {
    // An item with a submenu is not listed itself; only the entries below it are, at whatever
    // depth.
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        if (item->GetSubMenu())
            CollectItems(*item->GetSubMenu(), out);
        else
            out.push_back(item);
    }
}

} // namespace

// A command the frame carries out is offered in its menu (and on its toolbar button): the
// root greys only what no layer claims, so a layer that handles a command must claim it.
TEST_F(MainFrameTest, EveryCommandOfTheDemoIsOfferedOutsideSpecialModes) {
    Open(Line("demo.scn"));
    ASSERT_TRUE(Loaded(*frame));
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    std::vector<const wxMenuItem*> items;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        CollectItems(*bar->GetMenu(i), items);
    ASSERT_FALSE(items.empty());
    std::vector<int> greyed;
    for (const wxMenuItem* item : items) {
        // Asks by hand what wxWidgets asks before it shows a menu: handlers may answer with
        // Enable(true) or Enable(false).
        wxUpdateUIEvent e(item->GetId());
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
        // GetSetEnabled is false when no handler gave an answer; such an item keeps its state and
        // is not counted as greyed.
        if (e.GetSetEnabled() && !e.GetEnabled())
            greyed.push_back(item->GetId());
    }
    // Comparing lists makes a failure print the ids that were greyed.
    EXPECT_EQ(greyed, std::vector<int>{}) << "greyed on the demo outside special modes";
}

namespace {

// File > Open of an e-mail file whose password is typed wrong, by real input (the toolbar's
// Open button, the password typed into the key dialog, its OK clicked): the box names the
// reason, and the battle on the screen, its name and this machine's turn stay as they were.
TEST_F(MainFrameTest, AWrongPasswordLeavesTheBattleAndTheBoxSaysWhy) {
    wxUIActionSimulator sim;
    settings.SetInt("Options", "encrypt", 1);
    Open(Line("-e demo.scn"));
    ASSERT_EQ(frame->Mode(), GameMode::kEmail);
    AiControl& b = frame->Battle();
    // The turn saved enciphered under side 0's password.
    frame->SetKeySource([](std::int32_t, std::string& typed) {
        typed = "secret";
        return true;
    });
    const std::string saved = (folder / "mine.bte").string();
    dialogs.Script(saved);
    Command(104);
    ASSERT_TRUE(std::filesystem::exists(saved));
    // rfind from position 0 can match only at the start, so this tests that the file begins with
    // the header.
    ASSERT_EQ(ReadAll(saved).rfind("----- PEMX Header -----", 0), 0u);
    // Opened under a second name, so that a name wrongly taken over from the failed open would
    // differ from the saved one.
    const std::string other = (folder / "other.bte").string();
    std::filesystem::copy_file(saved, other);
    // The battle on the screen differs from the file: a stack is gone.
    HexPos emptied;
    // Finds the first hex with units, row by row. The loops run only while x is negative, so they
    // rest on a default HexPos starting that way.
    for (int y = 0; y < b.Height() && emptied.x < 0; ++y)
        for (int x = 0; x < b.Width() && emptied.x < 0; ++x)
            if (b.HexHasUnits(x, y))
                emptied = HexPos(x, y);
    ASSERT_GE(emptied.x, 0);
    b.StackAt(emptied.x, emptied.y).Clear();
    frame->Map().RedrawAll();
    // Taken after the stack is cleared: had the file been loaded, its stack would be back and the
    // checksum would differ.
    const std::uint64_t before = BattleChecksum(b);
    const wxString title = frame->GetTitle();
    const std::size_t boxes = Boxes().size();

    frame->SetKeySource({}); // the key dialog itself
    // The click on Open leads into a modal dialog, so the steps for it are laid down beforehand
    // and run once their condition holds.
    ModalScript script;
    script.Add(
        "key dialog", [] { return ::ShownDialog(KeyDialog::kCaption) != nullptr; },
        [&] {
            auto* d = static_cast<KeyDialog*>(::ShownDialog(KeyDialog::kCaption));
            d->Edit()->SetFocus();
            // Each input waits for the one before it to arrive: the focus before typing, the whole
            // word before the click on OK.
            RunEventsUntil([&] { return d->Edit()->HasFocus(); });
            sim.Text("wrong");
            RunEventsUntil([&] { return d->Edit()->GetValue() == "wrong"; });
            ClickAndWait(sim, d->FindWindow(wxID_OK), [&] { return !d->IsShown(); });
        });
    dialogs.Script(other);
    // The button's rectangle is used as a position within the strip's drawing area, and the click
    // goes to its middle: edges at 10 and 34 would give 22.
    const Rect open = frame->ToolBar().ButtonRect(102);
    wxWindow* strip = frame->ToolBarWindow()->DrawingArea();
    MoveMouseTo(sim, strip, wxPoint((open.left + open.right) / 2, (open.top + open.bottom) / 2));
    sim.MouseClick();
    // The box appears only after the key dialog has closed, so one more box than before marks the
    // end of the failed open.
    ASSERT_TRUE(RunEventsUntil([&] { return Boxes().size() > boxes; }, 10000)) << script.Pending();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Boxes().back(), "Error reading file: wrong password");
    EXPECT_EQ(prompts.Messages().back().caption, "File Read Error");
    EXPECT_EQ(BattleChecksum(b), before);
    EXPECT_FALSE(b.HexHasUnits(emptied.x, emptied.y));
    EXPECT_EQ(frame->GetTitle(), title);
    EXPECT_EQ(frame->FileName(), saved);
    EXPECT_TRUE(frame->LocalSideMayAct());
}

} // namespace
