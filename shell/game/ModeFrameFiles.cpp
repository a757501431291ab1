// The mode layer's files: the e-mail and hot-seat battle files and their working folder,
// the keyed network battle files, recording and replay.
#include <filesystem>
#include <sstream>

#include "ai/AiControl.h"
#include "net/KeyedBattleFile.h"
#include "net/PbemGame.h"
#include "net/RemoteReceiver.h"
#include "net/ScratchBattle.h"
#include "platform/Prompts.h"
#include "shell/CipherKeySetting.h"
#include "shell/game/KeyDialog.h"
#include "shell/game/ModeFrame.h"
#include "shell/wx/FileDialogs.h"
#include "shell/wx/FileTypeInfo.h"

namespace {

const char* const kReplayError = "Replay Error";

} // namespace

// ---- The working folder ------------------------------------------------------------------

void ModeFrame::SetWorkingFolder(const std::string& folder) {
    // An empty folder undoes an earlier choice: the next WorkingFolder() call then falls back to
    // the run folder.
    workingFolder_ = folder;
    pbem_->SetFolder(folder);
}

// Filled in on first use and handed to pbem_ at the same moment, so code that needs pbem_'s paths
// must come through here first. If the run folder gives no path, the member stays empty and the
// next call asks again.
std::string ModeFrame::WorkingFolder() {
    if (workingFolder_.empty()) {
        workingFolder_ = runFolder_.Path();
        pbem_->SetFolder(workingFolder_);
    }
    return workingFolder_;
}

// Only the directory counts: "/tmp/t/other.log" sets "/tmp/t", and the file name still comes from
// pbem_.
void ModeFrame::SetLogPath(const std::string& path) {
    SetWorkingFolder(std::filesystem::path(path).parent_path().string());
}

std::string ModeFrame::LogPath() {
    // Without a private folder there is no log: never the current folder.
    return WorkingFolder().empty() ? std::string() : pbem_->LogPath();
}

// ---- E-mail and hot-seat -----------------------------------------------------------------

PbemGame& ModeFrame::Pbem() {
    // Called for its effect, so that pbem_ has its folder before a caller uses it. The key word is
    // read again on every call, so a changed setting applies from the next use.
    WorkingFolder();
    bool usable = true;
    pbem_->SetKeyWord(CipherKeySetting::Read(Settings(), usable));
    if (!usable && !badKeyTold_) {
        // Set before the box, because a modal box runs events that may come back here and would
        // show it twice.
        badKeyTold_ = true;
        ::ShowMessage("The PBEM cipher key in the settings is empty or holds characters other "
                      "than printable ASCII; the default key is used",
                      "PBEM Message", MessageButtons::Ok, MessageIcon::Warning);
    }
    return *pbem_;
}

std::string ModeFrame::PbemRefusal() const {
    return pbem_->Refusal();
}

bool ModeFrame::IsPbemEncrypted() {
    // Goes to pbem_ directly, so that merely asking neither sets the folder nor raises the key
    // warning.
    return pbem_->IsEncrypted(RootOptions().encrypt);
}

bool ModeFrame::WritePbemFile(std::ostream& out) {
    const bool ok = Pbem().Write(out, RootOptions().encrypt);
    Update();
    return ok;
}

bool ModeFrame::ReadPbemFile(std::istream& in) {
    const bool ok = Pbem().Read(in);
    // Cleared on success, so that ReadRefusal() doesn't report an earlier failure.
    readRefusal_ = ok ? std::string() : Pbem().Refusal();
    return ok;
}

bool ModeFrame::ResumeFromPbemState(bool newTurn, bool recentre) {
    return Pbem().Resume(newTurn, recentre);
}

void ModeFrame::ResetPbemState() {
    Pbem().ResetState();
}

bool ModeFrame::AskKey(std::int32_t side, std::string& typed) {
    // A given key source replaces the dialog entirely. When the dialog is cancelled, the caller's
    // string stays as it was.
    if (keySource_)
        return keySource_(side, typed);
    KeyDialog dialog(this, side);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    typed = dialog.Key();
    return true;
}

// ---- Keyed network files -----------------------------------------------------------------

bool ModeFrame::WriteKeyedBattle(std::ostream& out) {
    // Written to memory first, so that a battle that fails to write leaves nothing in the output
    // stream.
    std::ostringstream battle;
    if (!Battle().WriteBattle(battle))
        return false;
    return KeyedBattleFile::Write(out, mode_.localSide, battle.str(), sessionKey_);
}

bool ModeFrame::ReadKeyedBattle(std::istream& in) {
    std::int32_t side = 0;
    std::string text;
    // The reader returns its reason for refusing; an empty string means success.
    readRefusal_ = KeyedBattleFile::Read(in, sessionKey_, side, text);
    if (!readRefusal_.empty())
        return false; // nothing of the battle was read
    {
        // A battle refused by this check returns before the player lists and the local side change
        // and before ReadBattle runs on the frame's own battle.
        std::istringstream scratch(text);
        if (!ScratchBattle::Check(Battle(), scratch, false, &readRefusal_))
            return false;
    }
    // The file's side becomes this machine's; the session's lists follow it, and the state
    // sent after the read tells the callers (nothing is sent here).
    if (side != mode_.localSide)
        SwapSidePlayers();
    // Assigned directly, since SetLocalSide would also send 'q'. With local side 0, a file of side
    // 1 exchanges the lists and sets 1; a file of side 0 leaves both alone.
    mode_.localSide = side;
    std::istringstream battle(text);
    if (Battle().ReadBattle(battle, false))
        return true;
    readRefusal_ = Battle().ReadFailure();
    return false;
}

// ---- Recording and replay ----------------------------------------------------------------

bool ModeFrame::ChooseRecordFile(std::string& path) {
    FileTypeInfo type;
    type.flags = 14;
    type.SetFilter("Replay Files (*.btr)|*.btr|");
    type.SetDefaultExtension("btr");
    type.SetDefaultName("battle.btr");
    return FileDialogs::Current().RunSave(this, type, path);
}

RemoteReceiver& ModeFrame::Receiver() {
    return *receiver_;
}

bool ModeFrame::StartReplay(const std::string& path) {
    // A replay still waiting for its next step must lose its timer and busy cursor first, or that
    // step would run into the new recording.
    StopFrameTimer(kReplayTimer);
    RestoreReplayCursor();
    replayFailed_ = false;
    if (!replay_.Open(path)) {
        ::ShowMessage("Error opening replay file", kReplayError, MessageButtons::Ok,
                      MessageIcon::Warning);
        return false;
    }
    // The recording's state turns no view: as when recording, this machine is on no host's
    // side.
    if (mode_.mode == GameMode::kNone)
        mode_.hostSide = false;
    ScheduleReplay(0);
    return true;
}

void ModeFrame::ScheduleReplay(unsigned delay) {
    if (replayTimer_)
        replayTimer_(delay);
    else
        StartFrameTimer(kReplayTimer, delay);
}

void ModeFrame::RestoreReplayCursor() {
    // The flag pairs one EndBusy with each BeginBusy, so calling this with no pause under way does
    // nothing.
    if (!replayCursor_)
        return;
    replayCursor_ = false;
    Prompts::Current().EndBusy();
}

void ModeFrame::ReplayStep() {
    RestoreReplayCursor();
    // After a read error the replay is already closed, but replayFailed_ lets one more step
    // through to reach EndReplay.
    if (!replay_.IsOpen() && !replayFailed_)
        return; // nothing plays: a step left over from a replay already ended
    std::int32_t pause = 0;
    std::string why;
    // Run fills pause for kPause and why for kFailed; the other values stay at their defaults.
    switch (replay_.Run([this](const std::string& text) { return receiver_->Execute(text); }, pause,
                        why)) {
    case ReplayPlayer::Outcome::kPause:
        ContinueReplay(pause);
        return;
    case ReplayPlayer::Outcome::kFailed:
        ReplayReadError(why);
        return;
    case ReplayPlayer::Outcome::kEnded:
        EndReplay();
        return;
    }
}

void ModeFrame::ContinueReplay(std::int32_t delay) {
    if (mode_.IsNetworkMode() || !replay_.IsOpen())
        return;
    // A delay of 0 runs the next step inside this call, nested in the step that met the pause. A
    // delay of 500 turns the busy cursor on and leaves the step to the timer.
    if (delay <= 0) {
        ReplayStep();
        return;
    }
    // Without this guard, a second call before the next step would begin a second busy state that
    // the single EndBusy leaves on.
    if (!replayCursor_) {
        replayCursor_ = true;
        Prompts::Current().BeginBusy();
    }
    ScheduleReplay(static_cast<unsigned>(delay));
}

void ModeFrame::ReplayReadError(const std::string& why) {
    if (mode_.IsNetworkMode())
        return;
    replay_.Close();
    // Set before the box and the scheduled step, as ReplayStep would otherwise return early on the
    // closed replay; EndReplay clears it.
    replayFailed_ = true;
    ::ShowMessage(WithReason("Error reading from replay file", why), kReplayError,
                  MessageButtons::Ok, MessageIcon::Error);
    ScheduleReplay(0); // the next step finds the end
}

void ModeFrame::EndReplay() {
    replayFailed_ = false;
    // A minimised frame skips only the box; the replay is still closed and the turn resumed.
    if (!IsIconized())
        ::ShowMessage("End of Battle Replay", "Replay Message", MessageButtons::Ok,
                      MessageIcon::Information);
    Update();
    replay_.Close();
    // In e-mail and hot-seat play the turn goes on from the state in the working folder. The
    // replay is closed first, so that it no longer counts as open while the turn resumes.
    if (mode_.IsFileBasedMode())
        ResumeFromPbemState(true, false);
}
