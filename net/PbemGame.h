#pragma once
// The turn cycle of play by e-mail and hot-seat, without a window: writing the battle file
// of a turn (state, log and, enciphered, both sides' passwords), reading one (the whole
// file checked before anything is applied), and resuming the game from the turn's state.
//
// The working files "pbemail.xxx" (the battle text of the last file read) and
// "pbemail.yyy" (the turn's log) live in the folder given, a private folder of the run.
// What the cycle asks of the user and of the window goes to the host.

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

class AiControl;
class ModeState;
class PasswordHasher;
class ScratchBattle;
class TurnLog;

class PbemGame {
public:
    static constexpr const char* kStateFile = "pbemail.xxx";
    static constexpr const char* kLogFile = "pbemail.yyy";
    // The writer's refusal when a password cannot be hashed.
    static constexpr const char* kUnhashable =
        "the password could not be hashed (not enough memory); the file was not written";

    enum class ReplayAnswer { kYes, kNo, kCancel };

    class Host {
    public:
        virtual ~Host() = default;
        // The password of a side; false when cancelled.
        virtual bool AskPassword(std::int32_t side, std::string& typed) = 0;
        virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
        virtual ReplayAnswer AskReplay(const std::string& text) = 0;
        virtual void Beep() {}
        // The battle is reset and shown empty (a file that could not be read).
        virtual void ResetView() {}
        // The file is good and its password right: the battle on the screen is about to be
        // replaced (what points into it goes now, not before the password was asked).
        virtual void ReplacingBattle() {}
        // Starts the replay of the turn's log; its end resumes the new turn without
        // re-centring. False when the log could not be opened.
        virtual bool StartReplay(const std::string& path) = 0;
        virtual void PlayBackgroundMusic() {}
        // The new turn's battle is in place: re-centred on its units, or redrawn whole.
        virtual void ShowNewTurn(bool /*recentre*/) {}
        virtual bool BeginPhase() { return true; }
        virtual bool OnBattleLoaded() { return true; }
    };

    PbemGame(AiControl& battle, ModeState& modes, TurnLog& log, PasswordHasher& hasher, Host& host);
    ~PbemGame();

    // The folder of the working files.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    std::string StatePath() const;
    std::string LogPath() const;
    // The cipher's key word (both players need the same).
    void SetKeyWord(std::string key) { keyWord_ = std::move(key); }
    const std::string& KeyWord() const { return keyWord_; }

    // Whether files are written enciphered: play by e-mail, with the option on or the last
    // file read enciphered. Hot-seat files never are.
    bool IsEncrypted(bool option) const;
    // The stored password of a side: empty, a hash string, or a plain one of an older file
    // until the next write.
    const std::string& SideKey(std::int32_t side) const { return sideKeys_[side & 1]; }

    // The battle file of the turn; false when the log failed or the stream went bad.
    bool Write(std::ostream& out, bool encryptOption);
    // Reads a battle file; false, applying nothing, when it is bad or refused. The reason
    // of the last refusal is kept. A damaged file resets the view; a password that was
    // wrong or not given leaves the battle on the screen, and this machine's part in it,
    // as they were.
    bool Read(std::istream& in);
    const std::string& Refusal() const { return refusal_; }
    // Whether the last failed read left the battle as it was (its password was refused).
    bool RefusalLeftBattle() const { return refusalLeftBattle_; }
    // Continues from the turn's state: a new turn (the log starts again with the state and
    // the view turns to the new player) or the same turn going on.
    bool Resume(bool newTurn, bool recentre);
    // After a new scenario: no passwords, not completed, the log started again.
    void ResetState();

private:
    bool Refuse(std::string why);
    bool CheckPassword(std::int32_t side, const std::string& stored);
    // The 's' message of the battle as it stands, into the log.
    void LogState();
    // Whether the text reads as a battle with safe data paths, in the scratch battle.
    bool CheckInScratch(const std::string& text);
    // The turn's state into the battle: taken over from the scratch battle when it holds
    // that text just read, else read.
    bool LoadState(const std::string& text);

    AiControl& battle_;
    ModeState& modes_;
    TurnLog& log_;
    PasswordHasher& hasher_;
    Host& host_;
    std::string folder_ = ".";
    std::string keyWord_;
    std::string sideKeys_[2];
    std::string refusal_;
    bool refusalLeftBattle_ = false;
    std::unique_ptr<ScratchBattle> scratch_;
    // The last state text that passed the scratch check; the scratch battle holds it as
    // read while scratchHoldsChecked_.
    std::string checkedState_;
    bool scratchHoldsChecked_ = false;
};
