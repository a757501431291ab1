// The start modes of the main frame as a player meets them, with the game's own start-up
// dialogs driven by real input: play by e-mail started from the "New Scenario Dialog" as
// side 1, hot-seat from the "Optional Rules Dialog" on a scenario whose side 1 moves first
// and played through two phases by clicks, the lobby start that finds no lobby, the host's
// start file that waits for the caller's key, and start files that are no regular files.

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "display/UnitPanel.h"
#include "shell/game/NetworkPlay.h"
#include "shell/game/NewModemDialog.h"
#include "shell/game/RuleDialog.h"
#include "shell/wx/ToolBarStrip.h"
#include "tests/shell/app/MainFrameFixture.h"
#include "tests/shell/app/MapClicks.h"
#include "tests/shell/game/DemoTurnFrame.h"
#include "tests/support/FifoFile.h"
#include "tools/netpeer/HeadlessPeer.h"

namespace {

// The scripted prompts, but the replay question of an e-mail or hot-seat file is answered
// No: the new turn starts at once.
class NoReplayPrompts : public ScriptedPrompts {
public:
    MessageResult ShowMessage(const std::string& text, const std::string& caption,
                              MessageButtons buttons, MessageIcon icon) override {
        const MessageResult r = ScriptedPrompts::ShowMessage(text, caption, buttons, icon);
        return text.rfind("Do you want to see the", 0) == 0 ? MessageResult::No : r;
    }
};

class StartModesTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        Prompts::Install(&answers);
        // The game's own side names.
        ProgramSettings::Current().sideNames[1] = "Communist";
        rightClicks_ = 0;
    }
    void TearDown() override {
        script.Clear();
        MainFrameTest::TearDown();
    }
    // The frame with the game's own start-up dialogs and file selection.
    void OpenReal(const std::string& line, bool prompt = false) {
        frame = nullptr;
        settings.SetInt("Options", "prompt", prompt ? 1 : 0);
        auto* opened = new TestMainFrame(settings, CommandLine::Parse(line));
        opened->realChoices = true;
        opened->realSelection = true;
        ASSERT_NO_FATAL_FAILURE(Show(opened));
        ASSERT_TRUE(RunEventsUntil([&] { return script.Done(); }, 20000)) << script.Pending();
        frame->MapWindow()->DrawingArea()->Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& e) {
            ++rightClicks_;
            e.Skip();
        });
        RunEventsFor(50);
    }
    // The frame started as `kv -h demo.scn`; its host start (as the host's dialogs end) hosts
    // on a free port of the loopback address and counts in `hosted`.
    void OpenHost() {
        frame = nullptr;
        settings.SetInt("Options", "prompt", 0);
        frame = new TestMainFrame(settings, CommandLine::Parse("-h demo.scn"));
        frame->hostStart = [this] { hosted += frame->Network().StartHost("Anna", "127.0.0.1", 0); };
        ASSERT_TRUE(frame->CreateFrame(nullptr, "Kalvaro", wxPoint(0, 0), wxSize(1024, 768)));
        frame->Show();
        ASSERT_TRUE(RunEventsUntil([&] { return frame->StartUpDone(); }, 10000));
        RunEventsFor(50);
    }
    bool Asked(const std::string& text, const std::string& caption = {}) const {
        for (const auto& m : answers.Messages())
            if (m.text == text && (caption.empty() || m.caption == caption))
                return true;
        return false;
    }
    bool NoModal() const {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal())
                return false;
        return true;
    }

    // ---- Real input --------------------------------------------------------------------
    void MoveTo(wxPoint p) {
        sim.MouseMove(p);
        RunEventsUntil([&] { return wxGetMousePosition() == p; }, 2000);
    }
    // A click near the left end of a control: a radio button's or check box's mark.
    void ClickControl(wxWindow* w) {
        ASSERT_NE(w, nullptr);
        MoveTo(w->ClientToScreen(wxPoint(8, w->GetSize().y / 2)));
        sim.MouseClick();
    }
    void ClickCentre(wxWindow* w) {
        ASSERT_NE(w, nullptr);
        MoveTo(w->ClientToScreen(wxPoint(w->GetSize().x / 2, w->GetSize().y / 2)));
        sim.MouseClick();
    }
    // Script steps: the modal dialog of that caption comes up and its control is clicked.
    void ClickInDialog(const char* caption, int id) {
        script.Add(
            std::string(caption) + ": click " + std::to_string(id),
            [caption] { return ShownDialog(caption) != nullptr; },
            [this, caption, id] { ClickControl(ShownDialog(caption)->FindWindow(id)); });
    }
    void ClickOkOf(const char* caption, std::function<bool()> ready) {
        script.Add(
            std::string(caption) + ": OK",
            [caption, ready] { return ShownDialog(caption) && ready(); },
            [this, caption] { ClickCentre(ShownDialog(caption)->FindWindow(wxID_OK)); });
    }
    // The next turn box is closed by a click on it.
    void ClickNextTurnBox() {
        script.Add(
            "turn box click",
            [this] {
                return frame->GetTurnBox().IsOpen() && frame->GetTurnBox().Window() &&
                       frame->GetTurnBox().Window()->IsShownOnScreen();
            },
            [this] { ClickCentre(frame->GetTurnBox().Window()); });
    }
    // A stack of the side moves by clicks: a double click selects it, a right click on an
    // empty neighbour moves it; a refused move tries the next pair. The hex moved to.
    std::optional<HexPos> MoveByClicks(std::int32_t side) {
        const auto tries = map_clicks::MoveTries(*frame, side);
        for (std::size_t i = 0; i < tries.size() && i < 12; ++i) {
            const auto [from, to] = tries[i];
            MoveTo(*map_clicks::HexOnScreen(*frame, from));
            sim.MouseDblClick();
            if (!RunEventsUntil([&] {
                    return frame->Map().HotSpot() == from &&
                           !frame->Panel().SelectedIndexes().empty();
                }))
                continue;
            const int before = rightClicks_;
            MoveTo(*map_clicks::HexOnScreen(*frame, to));
            sim.MouseClick(wxMOUSE_BTN_RIGHT);
            RunEventsUntil([&] { return rightClicks_ > before; });
            RunEventsFor(50);
            if (frame->Battle().StackAt(to.x, to.y).Count() > 0)
                return to;
        }
        return std::nullopt;
    }
    // Next by a click on its toolbar button.
    void ClickNext() {
        const Rect r = frame->ToolBar().ButtonRect(201);
        MoveTo(frame->ToolBarWindow()->DrawingArea()->ClientToScreen(
            wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)));
        sim.MouseClick();
    }
    static std::string NthLine(std::size_t n, const std::string& text) {
        std::istringstream in(text);
        std::string line;
        for (std::size_t i = 0; i <= n && std::getline(in, line); ++i) {
        }
        return line;
    }

    NoReplayPrompts answers;
    ModalScript script;
    int hosted = 0;
    wxUIActionSimulator sim;

private:
    int rightClicks_ = 0;
};

// ---- Play by e-mail ------------------------------------------------------------------------

TEST_F(StartModesTest, AnEmailGameIsStartedAsSide1AndHandedToSide0) {
    StopAnsweringTurnBoxes();
    const std::string turn = (folder / "turn.bte").string();
    dialogs.Script(turn);
    ClickInDialog("New Scenario Dialog", NewModemDialog::kSide1);
    ClickInDialog("New Scenario Dialog", NewModemDialog::kFog);
    ClickOkOf("New Scenario Dialog", [] {
        auto* d = dynamic_cast<NewModemDialog*>(ShownDialog("New Scenario Dialog"));
        return d && d->LocalSide() == 1 && d->FogOfWar();
    });
    OpenReal("-e demo.scn");
    ASSERT_EQ(frame->Mode(), GameMode::kEmail);
    EXPECT_EQ(frame->LocalSide(), 1);
    // Both sides are people's; the local side is seen whole, the other under fog of war.
    EXPECT_EQ(frame->Battle().SideControl(1), (AiSideControl{0, 0}));
    EXPECT_EQ(frame->Battle().SideControl(0), (AiSideControl{0, 1}));
    // Side 0 moves first: this player's part is over at once, and the file goes to side 0.
    EXPECT_TRUE(Asked("End of Play-By-E-Mail local control", "Play by E-Mail"));
    EXPECT_TRUE(Asked("Battle file is ready to be E-Mailed to your opponent", "PBEM Message"));
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].type.defaultName, "battle.bte");
    const std::string text = ReadAll(turn);
    EXPECT_EQ(NthLine(0, text), "----- PEM Header -----");
    EXPECT_EQ(NthLine(1, text), "1 0"); // the replay flag, and the side the turn goes to

    // Side 0's player opens it: its turn, with the view its own.
    frame->Close(true);
    frame = nullptr;
    RunEventsFor(20);
    ClickNextTurnBox();
    OpenReal("-e -o " + turn);
    ASSERT_EQ(frame->Mode(), GameMode::kEmail);
    EXPECT_EQ(frame->LocalSide(), 0);
    EXPECT_TRUE(frame->LocalSideMayAct());
    EXPECT_EQ(frame->Battle().SideControl(0).fog, 0);
    EXPECT_EQ(frame->Battle().SideControl(1).fog, 1);
}

TEST_F(StartModesTest, ANewScenarioForgetsThatTheLastEmailFileWasEnciphered) {
    Open(Line("-e"), false);
    ASSERT_EQ(frame->Mode(), GameMode::kEmail);
    frame->RootOptions().encrypt = false;
    frame->TestModes().loadedEnciphered = true;
    ASSERT_TRUE(frame->IsPbemEncrypted());
    ASSERT_TRUE(frame->LoadScenario("demo.scn"));
    EXPECT_FALSE(frame->TestModes().loadedEnciphered);
    EXPECT_FALSE(frame->IsPbemEncrypted());
}

// ---- Hot-seat ------------------------------------------------------------------------------

TEST_F(StartModesTest, AHotSeatGameWhoseSide1MovesFirstIsPlayedTwoPhasesByClicks) {
    // The demo with side 1 to move first (the header's third line: date, then the side).
    std::istringstream demo(ReadAll(folder / "demo.scn"));
    std::ostringstream first1;
    std::string line;
    for (int n = 0; std::getline(demo, line); ++n) {
        if (n == 2) {
            std::istringstream fields(line);
            int v[9];
            for (int& f : v)
                fields >> f;
            v[5] = 1;
            line.clear();
            for (int f : v)
                line += (line.empty() ? "" : " ") + std::to_string(f);
        }
        first1 << line << '\n';
    }
    std::ofstream(folder / "first1.scn") << first1.str();
    const std::string saved = (folder / "hotseat.btt").string();
    dialogs.Script(saved);
    StopAnsweringTurnBoxes();
    constexpr int kVariableEnding = 16;
    ClickInDialog("Optional Rules Dialog", RuleDialog::kFirstBox + 4);
    ClickOkOf("Optional Rules Dialog", [] {
        auto* d = dynamic_cast<RuleDialog*>(ShownDialog("Optional Rules Dialog"));
        return d && d->Box(4)->GetValue();
    });
    ClickNextTurnBox();
    OpenReal("-t first1.scn");
    AiControl& b = frame->Battle();
    ASSERT_EQ(frame->Mode(), GameMode::kHotSeat);
    ASSERT_EQ(b.turn.side, 1);
    EXPECT_TRUE(Asked("Ready for Communist player", "Hot-Seat Play"));
    EXPECT_EQ(answers.Beeps(), 1) << "Beep on Error is on";
    EXPECT_EQ(frame->LocalSide(), 1);
    EXPECT_TRUE(frame->LocalSideMayAct());
    // Both sides people's; the side to move sees its own units whole.
    EXPECT_EQ(b.SideControl(1), (AiSideControl{0, 0}));
    EXPECT_EQ(b.SideControl(0), (AiSideControl{0, 1}));
    EXPECT_NE(b.options & kVariableEnding, 0u);
    EXPECT_EQ(settings.GetInt("Options", "rules", 0), kVariableEnding);

    // Side 1's phase: a move by clicks, then Next. "Beep on Error" is switched off in the
    // Settings menu first: the box of the reload must not beep either.
    const std::optional<HexPos> moved1 = MoveByClicks(1);
    ASSERT_TRUE(moved1) << "a side 1 stack moved";
    Command(1203);
    ASSERT_FALSE(frame->Map().BeepOnError());
    const int beeps = answers.Beeps();
    ClickNextTurnBox();
    ClickNext();
    ASSERT_TRUE(
        RunEventsUntil([&] { return b.turn.side == 0 && script.Done() && NoModal(); }, 20000))
        << script.Pending();
    EXPECT_TRUE(Asked("Ready for Allied player", "Hot-Seat Play"));
    EXPECT_TRUE(Asked("Do you want to see the Communist battle replay?", "Replay Message"));
    EXPECT_EQ(answers.Beeps(), beeps);
    EXPECT_EQ(frame->FileName(), saved);
    EXPECT_EQ(frame->LocalSide(), 0);
    EXPECT_TRUE(frame->LocalSideMayAct());
    EXPECT_GT(b.StackAt(moved1->x, moved1->y).Count(), 0u) << "the move came back in the file";
    EXPECT_EQ(b.SideControl(0).fog, 0);
    EXPECT_EQ(b.SideControl(1).fog, 1);

    // Side 0's phase.
    const std::optional<HexPos> moved0 = MoveByClicks(0);
    ASSERT_TRUE(moved0) << "a side 0 stack moved";
    ClickNextTurnBox();
    ClickNext();
    ASSERT_TRUE(
        RunEventsUntil([&] { return b.turn.side == 1 && script.Done() && NoModal(); }, 20000))
        << script.Pending();
    EXPECT_EQ(frame->LocalSide(), 1);
    EXPECT_TRUE(frame->LocalSideMayAct());
    EXPECT_GT(b.StackAt(moved0->x, moved0->y).Count(), 0u);
    EXPECT_EQ(dialogs.Dialogs().size(), 1u) << "the name was asked once";
    EXPECT_EQ(dialogs.Unexpected(), 0);
    for (const auto& m : answers.Messages())
        EXPECT_EQ(m.text.find("Remote Control"), std::string::npos) << m.text;
}

// ---- The lobby start ------------------------------------------------------------------

TEST_F(StartModesTest, TheLobbyStartFindsNoLobbyAndStartsItsFileInPlainPlay) {
    Open(Line("-l demo.scn"), false);
    std::vector<std::string> texts, captions;
    for (const auto& m : answers.Messages())
        if (m.caption != "Command Report") {
            texts.push_back(m.text);
            captions.push_back(m.caption);
        }
    EXPECT_EQ(texts, (std::vector<std::string>{"Application not lobbied",
                                               "Error initializing Direct Play"}));
    EXPECT_EQ(captions, (std::vector<std::string>{"Direct Play Message", "Direct Play Error"}));
    EXPECT_EQ(frame->Mode(), GameMode::kNone);
    EXPECT_FALSE(frame->Battle().title.str().empty());
    EXPECT_EQ(frame->choices, 1);
}

// ---- The host's start file and the caller's key ------------------------------------------

// A host started with a file loads nothing, refuses New and Open, and sends a joining caller
// no battle until that caller's key has come; then the file is started and every machine has
// it. A later key is only announced.
TEST_F(StartModesTest, TheHostsFileWaitsForTheCallersKey) {
    ASSERT_NO_FATAL_FAILURE(OpenHost());
    ASSERT_EQ(hosted, 1);
    EXPECT_EQ(frame->hostStarts, 1);
    ASSERT_EQ(frame->Mode(), GameMode::kHost);
    EXPECT_TRUE(frame->Modes().hostWaitsForKey);
    NetworkPlay& net = frame->Network();
    for (const int command : {101, 102}) {
        frame->ShowMessage("");
        Command(command);
        EXPECT_EQ(std::string(frame->GetStatusBar()->GetStatusText(0).utf8_str()),
                  "Waiting for connection from Modem Caller");
    }
    EXPECT_TRUE(dialogs.Dialogs().empty());
    EXPECT_TRUE(frame->Battle().title.str().empty());

    std::ostringstream out;
    HeadlessPeer caller(KV_BUILD_DIR "/run", out);
    // The caller joins on the other side, becomes its commander and sends its key (empty).
    ASSERT_TRUE(caller.Join("127.0.0.1", net.Session().Port(), false));
    const auto pump = [&](const std::function<bool()>& done) {
        return RunEventsUntil(
            [&] {
                caller.Session().Drain();
                return done();
            },
            20000);
    };
    ASSERT_TRUE(pump([&] { return !frame->Modes().hostWaitsForKey && frame->choices == 1; }))
        << out.str();
    ASSERT_TRUE(pump([&] { return caller.Loaded(); })) << out.str();
    EXPECT_EQ(frame->Battle().title.str(), caller.Battle().title.str());
    EXPECT_EQ(caller.Modes().localSide, 1);
    EXPECT_FALSE(Asked("New encryption key has been received"));

    // A new key from the caller: only the box.
    caller.Session().SendKey("second");
    ASSERT_TRUE(pump([&] {
        return Asked("New encryption key has been received", "Modem Message");
    })) << out.str();
    EXPECT_EQ(frame->choices, 1);
    EXPECT_TRUE(net.Session().Peer()->Refusals().empty());
}

// A file selection that hosts again, from a host that still waits: the old session ends
// (and its wait with it), the new one waits for its caller's key.
TEST_F(StartModesTest, ASelectionThatHostsAgainWaitsAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenHost());
    ASSERT_TRUE(hosted == 1 && frame->Modes().hostWaitsForKey);
    frame->selectionAnswer = CommandLine::Parse("-h demo.scn");
    Command(105);
    EXPECT_EQ(frame->hostStarts, 2);
    ASSERT_EQ(hosted, 2);
    EXPECT_EQ(frame->Mode(), GameMode::kHost);
    EXPECT_TRUE(frame->Modes().hostWaitsForKey);
    EXPECT_TRUE(frame->Battle().title.str().empty());
    // Ending the session (the Mode menu's item again) ends the wait.
    frame->ModeFrame::OnDirectPlayHost();
    EXPECT_EQ(frame->Mode(), GameMode::kNone);
    EXPECT_FALSE(frame->Modes().hostWaitsForKey);
}

// What the key starts, by the start values; and a key that nobody waited for.
TEST_F(StartModesTest, TheKeyStartsTheWaitingFileByItsKind) {
    Open(Line("demo.scn"), false);
    const std::string battle = (folder / "saved.btl").string();
    dialogs.Script(battle);
    Command(104);
    ASSERT_TRUE(std::filesystem::exists(battle));
    struct Case {
        const char* name;
        bool waits;
        GameMode mode;
        const char* line;         // the start values
        int loads;                // start-up choices run (a scenario started)
        const char* dialogFilter; // the file dialog the key opens, or null
        const char* box;
    };
    const std::string openBattle = "-o " + battle;
    const Case cases[] = {
        {"a scenario", true, GameMode::kHost, "-h demo.scn", 1, nullptr, nullptr},
        {"no scenario: New", true, GameMode::kHost, "-h", 0, "Scenario Files (*.scn)|*.scn|",
         nullptr},
        {"a battle", true, GameMode::kNone, openBattle.c_str(), 0, nullptr, nullptr},
        {"no battle: Open", true, GameMode::kNone, "-o", 0, "Battle Files (*.btl)|*.btl|", nullptr},
        {"not waiting, as host", false, GameMode::kHost, "-h demo.scn", 0, nullptr,
         "New encryption key has been received"},
        {"not waiting, plain play", false, GameMode::kNone, "demo.scn", 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers = NoReplayPrompts();
        dialogs = ScriptedFileDialogs();
        dialogs.Script(std::nullopt);
        frame->SetModified(false);
        frame->SetFileName("");
        frame->GiveStart(CommandLine::Parse(c.line));
        frame->TestModes().mode = c.mode;
        frame->TestModes().hostWaitsForKey = c.waits;
        const int choices = frame->choices;
        frame->OnEncryptionKeyReceived();
        RunEventsFor(100);
        EXPECT_FALSE(frame->Modes().hostWaitsForKey);
        EXPECT_EQ(frame->choices - choices, c.loads);
        if (c.dialogFilter) {
            ASSERT_EQ(dialogs.Dialogs().size(), 1u);
            EXPECT_EQ(dialogs.Dialogs()[0].type.filter, c.dialogFilter);
        } else {
            EXPECT_TRUE(dialogs.Dialogs().empty());
        }
        if (std::string(c.line) == openBattle) {
            EXPECT_EQ(frame->FileName(), battle);
        }
        std::vector<std::string> boxes;
        for (const auto& m : answers.Messages())
            if (m.caption != "Command Report")
                boxes.push_back(m.text);
        EXPECT_EQ(boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        frame->TestModes().mode = GameMode::kNone;
    }
}

// ---- Start files that are no regular files -------------------------------------------------

// A named pipe, a folder and a device named as the scenario or the battle, or chosen in
// File > Open, give their box at once. Should a reader still open the pipe, a thread releases it
// after a few seconds (the box is then another), so that the test fails instead of hanging.
TEST_F(StartModesTest, APipeAFolderOrADeviceAsTheStartFileIsRefusedAtOnce) {
    test_support::FifoFile fifo("start.scn");
    ASSERT_TRUE(fifo.Made());
    std::atomic<bool> stop{false}, released{false};
    std::thread releaser([&] {
        for (int i = 0; i < 100 && !stop; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        while (!stop) {
            const int fd = ::open(fifo.Path().c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                released = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    // Each box says why the name opens nothing.
    const struct {
        std::string name;
        const char* reason;
    } named[] = {{fifo.Path().string(), "it is no regular file"},
                 {fifo.Folder().string(), "Is a directory"},
                 {"/dev/zero", "it is no regular file"}};
    const struct {
        const char* how;
        const char* option; // the command line's option before the name; null: File > Open
        const char* text;
        const char* caption;
    } ways[] = {
        {"the scenario", "", "Unable to open scenario file", "File Read Error"},
        {"the battle", "-o ", "Unable to open battle file", "File Open Error"},
        {"File > Open", nullptr, "Unable to open file", "File Read Error"},
    };
    for (const auto& [name, reason] : named) {
        for (const auto& way : ways) {
            SCOPED_TRACE(name + " as " + way.how);
            answers = NoReplayPrompts();
            if (way.option) {
                Open(Line(way.option + name), false);
            } else {
                Open(Line(""), false);
                dialogs.Script(name);
                Command(102);
            }
            std::vector<std::string> boxes;
            for (const auto& m : answers.Messages())
                boxes.push_back(m.text + " / " + m.caption);
            EXPECT_EQ(boxes, std::vector<std::string>{std::string(way.text) + ": " + reason +
                                                      " / " + way.caption});
            EXPECT_TRUE(frame->Battle().title.str().empty());
            frame->Close(true);
            frame = nullptr;
            RunEventsFor(20);
        }
    }
    stop = true;
    releaser.join();
    EXPECT_FALSE(released) << "a reader opened the pipe";
}

} // namespace
