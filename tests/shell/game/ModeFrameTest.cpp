/*
 * Checks how the frame enters, leaves and refuses its game modes, and how battles travel through
 * e-mail files and recordings. Choosing a mode's menu item starts the mode, and choosing it again
 * ends it. Where a test needs only the state, it sets TestModes() directly and so skips the start,
 * with its log and questions. The replay tests make moves, reset the battle, play the written
 * messages back and compare checksums. Answers to message boxes and file dialogs are scripted
 * before the call that asks for them.
 */
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "AiWindowFixture.h"
#include "net/BattleChecksum.h"
#include "net/PbemGame.h"
#include "shell/game/NetworkPlay.h"
#include "shell/wx/FileDialogs.h"

namespace {

// A session whose queue the test fills.
class FakeSession : public PlaySession {
public:
    // Sender and text of each waiting message, oldest at the front.
    std::deque<std::pair<std::uint32_t, std::string>> queue;
    std::vector<std::string> sent;
    int receives = 0;

    // Takes one message off the front per call. On an empty queue it returns false and leaves both
    // arguments as they were, so a caller can loop until false.
    bool Receive(std::uint32_t& sender, std::string& text) override {
        ++receives;
        if (queue.empty())
            return false;
        sender = queue.front().first;
        text = std::move(queue.front().second);
        queue.pop_front();
        return true;
    }
    // Reports success for every text and only keeps it; the second argument is ignored.
    bool Send(const std::string& text, std::uint32_t) override {
        sent.push_back(text);
        return true;
    }
};

// Adds a temporary folder for the log and replay files to the window fixture, so that the tests
// write no log into the working directory.
class ModeFrameTest : public AiWindowTest {
protected:
    // The base runs first because the frame is needed at the end. The process id in the folder's
    // name keeps test programs running at the same time apart.
    void SetUp() override {
        AiWindowTest::SetUp();
        folder_ =
            std::filesystem::temp_directory_path() / ("kv-mode-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        logPath_ = (folder_ / ModeFrame::kEmailLog).string();
        frame->SetLogPath(logPath_);
    }
    // The folder goes last, after the base has been torn down. The error_code form of remove_all
    // does not throw, so a failed removal does not fail the test.
    void TearDown() override {
        AiWindowTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // The frame takes ownership; the returned pointer is for filling the queue and is valid only
    // while the frame keeps this session.
    FakeSession* GiveSession() {
        auto s = std::make_unique<FakeSession>();
        FakeSession* raw = s.get();
        frame->SetSession(std::move(s));
        return raw;
    }

    std::filesystem::path folder_;
    std::string logPath_;
};

TEST_F(ModeFrameTest, TheModeItemsStartCheckAndEndTheirModes) {
    EXPECT_EQ(frame->Mode(), GameMode::kNone);
    Command(ModeFrame::kHotSeat);
    EXPECT_EQ(frame->Mode(), GameMode::kHotSeat);
    EXPECT_TRUE(frame->LogOpen());
    EXPECT_TRUE(std::filesystem::exists(logPath_));
    // CheckedEnabled gives a pair: first tells whether the item is checked, second whether it is
    // enabled.
    EXPECT_TRUE(CheckedEnabled(ModeFrame::kHotSeat).first);
    EXPECT_FALSE(CheckedEnabled(ModeFrame::kPlayByEmail).first);
    // E-mail from hot-seat: the hot-seat ends (its log closed), the e-mail starts.
    Command(ModeFrame::kPlayByEmail);
    EXPECT_EQ(frame->Mode(), GameMode::kEmail);
    EXPECT_TRUE(frame->LogOpen());
    EXPECT_EQ(frame->LocalSide(), 0);
    // Chosen again, the checked item ends its mode.
    Command(ModeFrame::kPlayByEmail);
    EXPECT_EQ(frame->Mode(), GameMode::kNone);
    EXPECT_FALSE(frame->LogOpen());
    // The battle is unmodified, so none of these changes of mode asked about saving.
    EXPECT_TRUE(prompts.Messages().empty());
    // Host and caller are offered in plain play.
    EXPECT_TRUE(CheckedEnabled(ModeFrame::kDirectPlayHost).second);
    EXPECT_TRUE(CheckedEnabled(ModeFrame::kDirectPlayCaller).second);
    EXPECT_TRUE(CheckedEnabled(ModeFrame::kResync).second);
    // Record and Restart Replay are offered in every mode (elsewhere they refuse).
    EXPECT_TRUE(CheckedEnabled(ModeFrame::kRecordBattle).second);
    EXPECT_TRUE(CheckedEnabled(ModeFrame::kRestartReplay).second);
    // Set directly, without the start that opens a log. It is put back below before the test goes
    // on.
    frame->TestModes().mode = GameMode::kHotSeat;
    EXPECT_TRUE(CheckedEnabled(ModeFrame::kRecordBattle).second);
    frame->TestModes().mode = GameMode::kNone;

    const bool scroll = frame->ScrollToEnemy();
    EXPECT_TRUE(scroll);
    EXPECT_TRUE(CheckedEnabled(ModeFrame::kScrollToEnemy).first);
    Command(ModeFrame::kScrollToEnemy);
    EXPECT_FALSE(frame->ScrollToEnemy());
    EXPECT_FALSE(CheckedEnabled(ModeFrame::kScrollToEnemy).first);
}

// No item of the Mode menu is ever greyed, in any mode; Host and Caller in a session of
// the other kind are offered too.
TEST_F(ModeFrameTest, NoModeItemIsEverDisabled) {
    for (const GameMode mode : {GameMode::kNone, GameMode::kHost, GameMode::kCaller,
                                GameMode::kEmail, GameMode::kRecord, GameMode::kHotSeat}) {
        frame->TestModes().mode = mode;
        // Relies on the menu's ids being consecutive, with Host as the lowest and Scroll To Enemy
        // as the highest. An item given an id outside that range would not be checked.
        for (int id = ModeFrame::kDirectPlayHost; id <= ModeFrame::kScrollToEnemy; ++id)
            EXPECT_TRUE(CheckedEnabled(id).second)
                << "item " << id << " in mode " << static_cast<int>(mode);
    }
    frame->TestModes().mode = GameMode::kNone;
}

// The e-mail start restarts the turn timer: the turn icon shows whose turn it is at once,
// not only after the first battle is loaded.
TEST_F(ModeFrameTest, TheEmailStartShowsTheTurnIconAtOnce) {
    ASSERT_EQ(frame->Network().Icon(), TurnIcon::kNone);
    // The e-mail start makes side 0 the local one, so with side 0 to move the icon must be the one
    // for a player who may act.
    frame->Battle().turn.side = 0;
    Command(ModeFrame::kPlayByEmail);
    ASSERT_EQ(frame->Mode(), GameMode::kEmail);
    EXPECT_EQ(frame->Network().Icon(), TurnIcon::kMayAct);
    Command(ModeFrame::kPlayByEmail);
    EXPECT_EQ(frame->Mode(), GameMode::kNone);
}

TEST_F(ModeFrameTest, ARefusedSaveKeepsTheMode) {
    Command(ModeFrame::kHotSeat);
    ASSERT_EQ(frame->Mode(), GameMode::kHotSeat);
    // Only a modified battle raises the question about saving. Cancel then refuses the change of
    // mode, and the mode, its log and the modified mark must all stay.
    frame->SetModified(true);
    prompts.Script(MessageResult::Cancel);
    Command(ModeFrame::kHotSeat);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Do you want to save the current file?");
    EXPECT_EQ(frame->Mode(), GameMode::kHotSeat);
    EXPECT_TRUE(frame->LogOpen());
    EXPECT_TRUE(frame->IsModified());
    // The same refusal keeps it against the e-mail start.
    prompts.Script(MessageResult::Cancel);
    Command(ModeFrame::kPlayByEmail);
    EXPECT_EQ(frame->Mode(), GameMode::kHotSeat);
}

TEST_F(ModeFrameTest, ALogThatCannotBeOpenedRefusesTheEmailStart) {
    // A folder cannot be opened as a file for writing, which makes the log's opening fail. The box
    // names the file without its path.
    std::filesystem::create_directories(logPath_); // a folder of the log's name
    Command(ModeFrame::kPlayByEmail);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Error opening log file: pbemail.yyy");
    EXPECT_EQ(prompts.Messages()[0].caption, "Modem Error");
    EXPECT_EQ(frame->Mode(), GameMode::kNone);
    EXPECT_FALSE(frame->LogOpen());
}

TEST_F(ModeFrameTest, RecordInAnotherSpecialModeGivesItsBox) {
    for (const GameMode mode :
         {GameMode::kHost, GameMode::kCaller, GameMode::kEmail, GameMode::kHotSeat}) {
        frame->TestModes().mode = mode;
        // The messages pile up over the loop, so each round compares with the count taken before
        // its own command.
        const std::size_t before = prompts.Messages().size();
        Command(ModeFrame::kRecordBattle);
        ASSERT_EQ(prompts.Messages().size(), before + 1) << static_cast<int>(mode);
        EXPECT_EQ(prompts.Messages().back().text,
                  "Must toggle special modes off before starting Record");
        EXPECT_EQ(prompts.Messages().back().caption, "Modem State Error");
        EXPECT_EQ(frame->Mode(), mode);
    }
    // Chosen while recording, it ends the recording.
    frame->TestModes().mode = GameMode::kRecord;
    Command(ModeFrame::kRecordBattle);
    EXPECT_EQ(frame->Mode(), GameMode::kNone);
}

TEST_F(ModeFrameTest, TheMenuRefusalsGoToTheMessageLine) {
    // Each item stays enabled in plain play and answers with a text in the message line. The last
    // check of the test makes sure that no box was shown for any of them.
    const std::pair<int, const char*> plain[] = {
        {ModeFrame::kNewEncryptionKey, "Encryption keys are only used with modem callers"},
        {ModeFrame::kResync, "Resync only applies when using modem"},
        {ModeFrame::kCommDialog, "Comm dialog only available when modem is being used"},
        {ModeFrame::kSetTimer, "Timer can only be established under network play"},
        {ModeFrame::kMultiPlayerDialog, "Multi-Player dialog only available under network play"},
        {ModeFrame::kRestartReplay, "No replay file is currently open"},
    };
    for (const auto& [id, text] : plain) {
        Command(id);
        EXPECT_EQ(MessageLine(), text) << id;
    }
    frame->TestModes().mode = GameMode::kHotSeat;
    // One minus the side to move is the other side (0 gives 1, 1 gives 0), so the local player
    // does not have control and Resync is refused for that reason.
    frame->TestModes().localSide = 1 - frame->Battle().turn.side;
    Command(ModeFrame::kResync);
    EXPECT_EQ(MessageLine(), "Resync can only be performed under local control");
    Command(ModeFrame::kRestartReplay);
    EXPECT_EQ(MessageLine(), "Restart cannot be used when special mode is on");
    // With a session present the timer command gets past the refusal for lack of network play. The
    // mode is still hot-seat, not host, so the next refusal is reached.
    GiveSession();
    Command(ModeFrame::kSetTimer);
    EXPECT_EQ(MessageLine(), "Only the host can establish timer");
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(ModeFrameTest, ResyncWritesTheStateIntoTheLog) {
    Command(ModeFrame::kHotSeat);
    // Makes the local side the one to move; otherwise Resync would be refused as not under local
    // control.
    frame->TestModes().localSide = frame->Battle().turn.side;
    Command(ModeFrame::kResync);
    Command(ModeFrame::kHotSeat); // ends the mode, closing the log
    // Read in binary so that line ends are compared exactly as written. For local side 0 the log
    // must begin with "s0" and a newline, and its last message must end with "|" and a newline.
    std::ifstream in(logPath_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    // Guards the reads below: on a shorter log, size() - 2 could wrap round and make substr throw.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.substr(0, 3), "s" + std::to_string(frame->LocalSide()) + "\n");
    EXPECT_EQ(log.substr(log.size() - 2), "|\n");
}

TEST_F(ModeFrameTest, StatusTextCarriesTheModesSuffix) {
    const std::int32_t toMove = frame->Battle().turn.side;
    std::string text;
    frame->GetStatusText(text);
    EXPECT_EQ(text.find("Control)"), std::string::npos);
    frame->TestModes().mode = GameMode::kHotSeat;
    // The local side is the one not to move, which the status text shows as remote control.
    frame->TestModes().localSide = 1 - toMove;
    frame->GetStatusText(text);
    EXPECT_NE(text.find(" (Remote Control)"), std::string::npos) << text;
    frame->TestModes().mode = GameMode::kEmail;
    // The finished turn has its own suffix. localSide still names the side that is not to move.
    frame->TestModes().completed = true;
    frame->GetStatusText(text);
    EXPECT_NE(text.find(" (Completed)"), std::string::npos) << text;
    EXPECT_FALSE(frame->LocalSideMayAct());
}

TEST_F(ModeFrameTest, BroadcastsAreSilentInPlainPlayAndHandedOnOtherwise) {
    // The sink notes what reaches it, and the same five broadcasts are made twice: in plain play
    // nothing may arrive, while in record mode all five must arrive in order.
    RecordingSink sink;
    frame->SetBroadcastSink(&sink);
    const HexPos h(1, 1);
    frame->BroadcastMove(h, h);
    frame->BroadcastHexView(h);
    frame->BroadcastCombatSounds();
    frame->BroadcastAdvancePhase();
    AiChange c;
    c.kind = AiChange::Kind::kMineExplosion;
    frame->BroadcastChange(c);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_TRUE(sink.changes.empty());

    frame->TestModes().mode = GameMode::kRecord;
    frame->BroadcastMove(h, h);
    frame->BroadcastHexView(h);
    frame->BroadcastCombatSounds();
    frame->BroadcastAdvancePhase();
    frame->BroadcastChange(c);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"move", "hex view", "combat sounds",
                                                    "advance phase", "mine"}));
    // The end of a phase is not sent again while a replay plays it back.
    frame->TestModes().replaying = true;
    frame->BroadcastAdvancePhase();
    // The last entry is still the mine, so no second "advance phase" was added behind it.
    EXPECT_EQ(sink.calls.back(), "mine");
    // The sink is a local of this test and the frame outlives it, so it must be taken out before
    // the test returns.
    frame->SetBroadcastSink(nullptr);
}

TEST_F(ModeFrameTest, TheDrainTakesEveryQueuedMessageOnce) {
    FakeSession* session = GiveSession();
    frame->OnSessionMessages(); // an empty queue does nothing
    EXPECT_TRUE(frame->received.empty());
    EXPECT_TRUE(frame->notices.empty());

    // The first message's receiver shows a modal box, which runs the notice again.
    session->queue = {
        {7, "abc"}, {PlaySession::kSystemSender, "joined"}, {7, std::string("x\0y", 3)}};
    // Every delivered text starts the drain again from inside the first one. A message must
    // therefore be off the queue before it is handed on, or "abc" would be delivered twice.
    frame->onMessage = [&](const std::string&) { frame->OnSessionMessages(); };
    frame->NotifySessionMessages();
    // The notice may be handled later from the event loop, so the test runs events until the queue
    // is empty.
    ASSERT_TRUE(RunEventsUntil([&] { return session->queue.empty(); }));
    frame->onMessage = nullptr;
    // Texts from kSystemSender go to notices and the others to received, in queue order. The text
    // with a zero byte is built with its length, 3, because a plain literal would end at "x"; it
    // must arrive whole.
    EXPECT_EQ(frame->received, (std::vector<std::string>{"abc", std::string("x\0y", 3)}));
    EXPECT_EQ(frame->notices, (std::vector<std::string>{"joined"}));
}

TEST_F(ModeFrameTest, AnEmailModeEndsBeforeASessionStarts) {
    Command(ModeFrame::kPlayByEmail);
    ASSERT_TRUE(frame->LogOpen());
    // The running e-mail mode need not be ended by hand: entering the session mode ends it and
    // closes its log.
    ASSERT_TRUE(frame->EnterSessionMode(GameMode::kHost, 0, true));
    EXPECT_EQ(frame->Mode(), GameMode::kHost);
    EXPECT_FALSE(frame->LogOpen());
    EXPECT_TRUE(CheckedEnabled(ModeFrame::kDirectPlayHost).first);
    EXPECT_TRUE(CheckedEnabled(ModeFrame::kDirectPlayHost).second);
    // A caller's changes are the host's: nothing to save here.
    frame->TestModes().mode = GameMode::kCaller;
    // In caller mode the mark has no effect: IsModified stays false, and SaveModified lets the
    // mode end.
    frame->SetModified(true);
    EXPECT_FALSE(frame->IsModified());
    EXPECT_TRUE(frame->SaveModified());
    Command(ModeFrame::kDirectPlayCaller);
    EXPECT_EQ(frame->Mode(), GameMode::kNone);
}

} // namespace

// ---- E-mail files, recording and replay in the frame ----------------------------------------

namespace {

// Adds replay control to the mode fixture. The frame's requests for its replay timer are only
// noted in `delays`, so no step runs by itself and a test decides when to call ReplayStep. File
// dialogs are answered from a script.
class ModeFrameReplayTest : public ModeFrameTest {
protected:
    void SetUp() override {
        ModeFrameTest::SetUp();
        frame->SetReplayTimer([this](unsigned delay) { delays.push_back(delay); });
        FileDialogs::Install(&dialogs);
    }
    // The installed dialogs are a member of this fixture, so they are taken out before the fixture
    // goes.
    void TearDown() override {
        FileDialogs::Install(nullptr);
        ModeFrameTest::TearDown();
    }
    // Runs the replay's steps as the timer would, until it ends.
    void RunReplay() {
        // An entry in `delays` stands for a timer that was started. With none, the replay has
        // ended or is waiting for something else, so the loop stops. The limit of 1000 keeps a
        // replay that never ends from hanging the test.
        for (int i = 0; i < 1000 && (frame->IsReplaying() || !delays.empty()); ++i) {
            if (delays.empty())
                break;
            // Cleared before the step, so that whatever is found afterwards was asked for by this
            // step.
            delays.clear();
            frame->ReplayStep();
        }
    }
    // Looks for the exact text among all boxes shown since the test began, not just the newest.
    bool Asked(const std::string& text) const {
        for (const auto& m : prompts.Messages())
            if (m.text == text)
                return true;
        return false;
    }
    // Moves the first unit of the side that has an empty neighbour there, broadcast.
    HexPos MoveAUnitOfSide(std::int32_t side) {
        AiControl& b = frame->Battle();
        // The neighbours are tried in this order for each hex, column by column, so the same
        // battle always gives the same move. From 3,3 the first hex tried is 3,2.
        const HexPos steps[] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
        for (std::int32_t x = 0; x < b.Width(); ++x)
            for (std::int32_t y = 0; y < b.Height(); ++y)
                for (const HexPos& d : steps) {
                    const HexPos to(x + d.x, y + d.y);
                    // The order matters: the target must be known to lie on the map before it is
                    // asked for units.
                    if (!b.HexHasUnits(x, y) || b.HexOwnerSide(x, y) != side ||
                        !b.OnMap(to.x, to.y) || b.HexHasUnits(to.x, to.y))
                        continue;
                    std::int32_t positions[] = {1};
                    // MoveUnits changes the battle and BroadcastMove hands the move to the log or
                    // recording. Both are needed, or the replay would not end in the same state as
                    // the battle.
                    b.MoveUnits(x, y, to.x, to.y, positions, 1, false);
                    frame->BroadcastMove({x, y}, to);
                    return to;
                }
        // No unit could move; a caller can tell by IsNone on the result.
        return {};
    }

    std::vector<unsigned> delays;
    ScriptedFileDialogs dialogs;
};

TEST_F(ModeFrameReplayTest, AnEmailFileIsReadItsTurnReplayedAndTheNewTurnResumed) {
    Command(ModeFrame::kPlayByEmail);
    ASSERT_EQ(frame->Mode(), GameMode::kEmail);
    // The mode's start reset the view: the scenario is started again, as File > New would.
    const AiSideControl sides[2] = {};
    ASSERT_TRUE(frame->Battle().StartScenarioFile("demo.scn", sides, 0));
    // The state goes into the log before the move, so that the replay has a battle to start from.
    frame->SendState();
    const HexPos moved = MoveAUnitOfSide(0);
    ASSERT_FALSE(moved.IsNone());
    // Taken after the move. The replayed battle must give the same value at the end.
    const std::uint64_t sent = BattleChecksum(frame->Battle());
    // The local player's part is over: the file goes to side 1.
    frame->SetCompleted(true);
    std::ostringstream file;
    ASSERT_TRUE(frame->WritePbemFile(file));
    EXPECT_TRUE(Asked("Battle file is ready to be E-Mailed to your opponent"));

    // The battle is wiped so that a matching checksum can come only from what the file holds.
    frame->Battle().Reset();
    prompts.Script(MessageResult::Yes); // see the replay
    std::istringstream in(file.str());
    ASSERT_TRUE(frame->ReadPbemFile(in)) << frame->Pbem().Refusal();
    // The file was written by side 0, so its reader plays side 1.
    EXPECT_EQ(frame->LocalSide(), 1);
    EXPECT_TRUE(frame->IsReplaying());
    EXPECT_FALSE(frame->LocalSideMayAct());
    // Reading the file asks for exactly one timer, with no delay; the steps themselves have not
    // run yet.
    ASSERT_EQ(delays, std::vector<unsigned>{0});
    RunReplay();
    EXPECT_FALSE(frame->IsReplaying());
    EXPECT_TRUE(Asked("End of Battle Replay"));
    EXPECT_EQ(BattleChecksum(frame->Battle()), sent);
    EXPECT_TRUE(frame->Battle().HexHasUnits(moved.x, moved.y));
    // The new turn: the log starts again with the state.
    EXPECT_TRUE(frame->LogOpen());
    // The log is read while the frame still has it open. Its first line is the state as written by
    // side 1, the new local side.
    std::ifstream log(logPath_);
    std::string first;
    std::getline(log, first);
    EXPECT_EQ(first, "s1");
}

TEST_F(ModeFrameReplayTest, ARecordingIsReplayedPausedByEscAndContinued) {
    const std::string path = (folder_ / "battle.btr").string();
    dialogs.Script(path);
    Command(ModeFrame::kRecordBattle);
    ASSERT_EQ(frame->Mode(), GameMode::kRecord);
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].type.defaultName, "battle.btr");
    MoveAUnitOfSide(0);
    frame->BroadcastRally({1, 1}, 0); // a message that asks for a pause
    MoveAUnitOfSide(1);
    // Covers both moves, one before the pause and one after it, so a replay that stopped at the
    // rally would not match.
    const std::uint64_t recorded = BattleChecksum(frame->Battle());
    Command(ModeFrame::kRecordBattle);
    EXPECT_EQ(frame->Mode(), GameMode::kNone);

    frame->Battle().Reset();
    ASSERT_TRUE(frame->StartReplay(path));
    // Drops the request made by StartReplay, so the check below sees only the one from the step.
    delays.clear();
    frame->ReplayStep(); // up to the rally's pause
    EXPECT_TRUE(frame->IsReplaying());
    EXPECT_EQ(delays, std::vector<unsigned>{500});
    EXPECT_EQ(prompts.BusyDepth(), 1) << "the wait cursor during the pause";
    frame->StartFrameTimer(ModeFrame::kReplayTimer, 60000); // as the frame's own timer 5
    PressKey(WXK_ESCAPE);
    EXPECT_FALSE(frame->FrameTimerRunning(ModeFrame::kReplayTimer));
    EXPECT_TRUE(frame->IsReplaying()) << "Esc only pauses a replay in plain play";
    EXPECT_EQ(prompts.BusyDepth(), 0);
    // Old requests are dropped, since RunReplay gets going only if the restart asks for the timer
    // anew.
    delays.clear();
    Command(ModeFrame::kRestartReplay);
    RunReplay();
    EXPECT_FALSE(frame->IsReplaying());
    EXPECT_TRUE(Asked("End of Battle Replay"));
    EXPECT_EQ(BattleChecksum(frame->Battle()), recorded);
}

// A recording whose file cannot take what is written says so at the first lost message,
// once; a recording that writes says nothing.
TEST_F(ModeFrameReplayTest, ARecordingThatCannotBeWrittenSaysSoOnce) {
    // On Linux /dev/full can be opened, but writes to it fail as on a full disk. The recording
    // therefore starts normally and fails only when it writes.
    const struct {
        const char* what;
        std::string path;
        int boxes;
    } cases[] = {
        {"a full device", "/dev/full", 1},
        {"a file", (folder_ / "ok.btr").string(), 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Boxes from the row before must not be counted, so the count below begins here.
        const std::size_t before = prompts.Messages().size();
        dialogs.Script(row.path);
        Command(ModeFrame::kRecordBattle);
        ASSERT_EQ(frame->Mode(), GameMode::kRecord);
        // Two moves give more than one message to lose, yet only one box may appear.
        MoveAUnitOfSide(0);
        MoveAUnitOfSide(1);
        Command(ModeFrame::kRecordBattle);
        EXPECT_EQ(frame->Mode(), GameMode::kNone);
        int boxes = 0;
        for (std::size_t i = before; i < prompts.Messages().size(); ++i) {
            const auto& m = prompts.Messages()[i];
            if (m.text == "Error writing replay file") {
                ++boxes;
                EXPECT_EQ(m.caption, "Replay Error");
            }
        }
        EXPECT_EQ(boxes, row.boxes);
    }
}

TEST_F(ModeFrameReplayTest, ABadReplayEndsWithItsError) {
    const std::string path = (folder_ / "bad.btr").string();
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before StartReplay opens it.
    std::ofstream(path) << "x999 999 0\n999 999 0|\n";
    // A file with bad contents still opens; the error comes only when a step reads the message. A
    // missing file, tried at the end, makes StartReplay itself return false with a different box.
    ASSERT_TRUE(frame->StartReplay(path));
    RunReplay();
    // The box gives the reason of the message that failed.
    EXPECT_TRUE(Asked("Error reading from replay file: hex off the map"));
    EXPECT_TRUE(Asked("End of Battle Replay"));
    EXPECT_FALSE(frame->IsReplaying());
    EXPECT_FALSE(frame->StartReplay((folder_ / "none.btr").string()));
    EXPECT_TRUE(Asked("Error opening replay file"));
}

} // namespace
