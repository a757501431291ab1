#pragma once
// A machine of play by e-mail or hot-seat without a window, for the e-mail and replay
// tests: the demo battle, its mode state and turn log, the e-mail turn cycle in a folder
// of its own, and a receiver that plays the turn's log again.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "net/BattleChecksum.h"
#include "net/MessageBroadcastSink.h"
#include "net/PbemGame.h"
#include "net/RemoteReceiver.h"
#include "net/ReplayPlayer.h"
#include "net/SodiumPasswordHasher.h"
#include "net/TextCipher.h"
#include "net/TurnLog.h"
#include "tests/net/SessionTestSupport.h"

namespace session_test {

// A private folder for one test, removed after it.
class TestFolder {
public:
    explicit TestFolder(const std::string& name) {
        path_ = std::filesystem::temp_directory_path() /
                ("kv-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(count_++));
        std::filesystem::create_directories(path_);
    }
    ~TestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string Path() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    static inline int count_ = 0;
    std::filesystem::path path_;
};

// The replay's view: a received 'p' ends the phase on this machine's battle.
class PhaseView : public RemoteView {
public:
    explicit PhaseView(AiControl& battle) : battle_(battle) {}
    bool AdvancePhase(bool) override {
        ++phaseEnds;
        battle_.AdvancePhase();
        if (onPhaseEnd)
            onPhaseEnd();
        return true;
    }
    std::function<void()> onPhaseEnd;
    int phaseEnds = 0;

private:
    AiControl& battle_;
};

// The program's hasher, which can be told that the memory for a hash cannot be had.
class FailingHasher : public SodiumPasswordHasher {
public:
    std::string Hash(const std::string& password) override {
        return fail ? std::string() : SodiumPasswordHasher::Hash(password);
    }
    bool fail = false;
};

class PbemMachine : public PbemGame::Host {
public:
    explicit PbemMachine(const std::string& name, GameMode mode = GameMode::kEmail,
                         const std::string& scenario = "demo.scn")
        : folder(name) {
        battle.SetDataFolder(kRunDir);
        battle.SetScenarioFolder(kRunDir);
        std::ifstream in(kRunDir + "/" + scenario);
        const AiSideControl sides[2] = {};
        loaded = in && battle.StartScenario(in, sides, 0);
        game.SetFolder(folder.Path());
        game.SetKeyWord(TextCipher::kDefaultKey);
        modes.mode = mode;
        // A new scenario in a file-based mode: the log starts with the state.
        log.Open(game.LogPath(), false);
        game.ResetState();
        LogState();
    }

    // ---- The host ----------------------------------------------------------------------
    bool AskPassword(std::int32_t side, std::string& typed) override {
        asked.push_back(side);
        if (passwords.empty())
            return false;
        typed = passwords.front();
        passwords.pop_front();
        return true;
    }
    void ShowMessage(const std::string& text, const std::string&) override {
        messages.push_back(text);
    }
    PbemGame::ReplayAnswer AskReplay(const std::string& text) override {
        questions.push_back(text);
        return answer;
    }
    void ResetView() override { ++resets; }
    void ReplacingBattle() override { ++replacings; }
    bool StartReplay(const std::string& path) override {
        replayPath = path;
        return true;
    }
    bool BeginPhase() override {
        ++phaseBegins;
        return true;
    }

    // ---- What the tests do -------------------------------------------------------------
    void LogState() {
        std::ostringstream s;
        s << 's' << modes.localSide << '\n';
        battle.WriteBattle(s);
        log.Append(s.str());
    }
    // The local player moves a unit of the side to move one hex and ends the side's phases,
    // every change logged.
    void PlayTurn() {
        const std::int32_t side = battle.turn.side;
        EXPECT_TRUE(MoveAUnit(side));
        while (battle.turn.side == side) {
            battle.AdvancePhase();
            sink.BroadcastAdvancePhase();
        }
    }
    // Moves the first unit of the side that has an empty neighbour there, broadcast.
    bool MoveAUnit(std::int32_t side) {
        const HexPos steps[] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
        for (std::int32_t x = 0; x < battle.Width(); ++x)
            for (std::int32_t y = 0; y < battle.Height(); ++y)
                for (const HexPos& d : steps) {
                    const HexPos to(x + d.x, y + d.y);
                    if (!battle.HexHasUnits(x, y) || battle.HexOwnerSide(x, y) != side ||
                        !battle.OnMap(to.x, to.y) || battle.HexHasUnits(to.x, to.y))
                        continue;
                    std::int32_t positions[] = {1};
                    battle.MoveUnits(x, y, to.x, to.y, positions, 1, false);
                    sink.BroadcastMove({x, y}, to);
                    return true;
                }
        return false;
    }
    std::string WriteFile(bool encrypt) {
        std::ostringstream out;
        EXPECT_TRUE(game.Write(out, encrypt)) << game.Refusal();
        return out.str();
    }
    bool ReadFile(const std::string& text) {
        std::istringstream in(text);
        return game.Read(in);
    }
    // Plays the turn's log that the read started; false when a message failed.
    bool WatchReplay() {
        ReplayPlayer player(modes);
        if (!player.Open(replayPath))
            return false;
        std::int32_t pause = 0;
        std::string why;
        ReplayPlayer::Outcome outcome;
        while ((outcome = player.Run([this](const std::string& t) { return receiver.Execute(t); },
                                     pause, why)) == ReplayPlayer::Outcome::kPause) {
        }
        replayed = player.Executed();
        player.Close();
        EXPECT_EQ(outcome, ReplayPlayer::Outcome::kEnded) << why;
        return outcome == ReplayPlayer::Outcome::kEnded;
    }

    TestFolder folder;
    bool runFolder = UseRunFolder();
    AiControl battle;
    ModeState modes;
    TurnLog log;
    FailingHasher hasher;
    PbemGame game{battle, modes, log, hasher, *this};
    SidePlayerLists roster;
    PhaseView view{battle};
    RemoteReceiver receiver{battle, modes, roster, view};
    MessageBroadcastSink sink{battle, [this](const std::string& t) { log.Append(t); }};
    bool loaded = false;

    std::deque<std::string> passwords;
    PbemGame::ReplayAnswer answer = PbemGame::ReplayAnswer::kYes;
    std::vector<std::int32_t> asked;
    std::vector<std::string> messages, questions;
    std::string replayPath;
    std::size_t replayed = 0;
    int resets = 0;
    int replacings = 0;
    int phaseBegins = 0;
};

} // namespace session_test
