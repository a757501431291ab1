#include "net/PbemGame.h"

#include <sstream>

#include "ai/AiControl.h"
#include "common/GameTables.h"
#include "common/Random.h"
#include "common/RegularFile.h"
#include "common/SafeFile.h"
#include "net/ModeState.h"
#include "net/PasswordHasher.h"
#include "net/PbemFile.h"
#include "net/ScratchBattle.h"
#include "net/TurnLog.h"

namespace {

const char* const kPbemCaption = "PBEM Message";

std::string NameOfSide(std::int32_t side) {
    String name;
    SideName(name, side);
    return name.str();
}

bool WriteWhole(const std::string& path, const std::string& text) {
    return SaveFileReplacing(path, [&text](std::ostream& out) {
        out << text;
        return static_cast<bool>(out);
    });
}

bool ReadWhole(const std::string& path, std::string& text) {
    std::ifstream in = OpenRegularFile(path, std::ios::in | std::ios::binary);
    return in && PbemFile::ReadAll(in, text);
}

} // namespace

PbemGame::PbemGame(AiControl& battle, ModeState& modes, TurnLog& log, PasswordHasher& hasher,
                   Host& host)
    : battle_(battle), modes_(modes), log_(log), hasher_(hasher), host_(host) {}

PbemGame::~PbemGame() = default;

std::string PbemGame::StatePath() const {
    return folder_ + "/" + kStateFile;
}

std::string PbemGame::LogPath() const {
    return folder_ + "/" + kLogFile;
}

bool PbemGame::IsEncrypted(bool option) const {
    return modes_.mode == GameMode::kEmail && (option || modes_.loadedEnciphered);
}

bool PbemGame::Refuse(std::string why) {
    refusal_ = std::move(why);
    return false;
}

// ---- Writing ---------------------------------------------------------------------------------

bool PbemGame::Write(std::ostream& out, bool encryptOption) {
    refusal_.clear();
    // A log that lost a message would give the opponent a replay and a state that differ.
    if (log_.Failed())
        return Refuse("the turn's log lost a message");
    PbemFile::Content content;
    content.enciphered = IsEncrypted(encryptOption);
    const std::int32_t local = modes_.localSide & 1;
    if (content.enciphered) {
        // A password that cannot be hashed (the hash's memory cannot be had) is never
        // dropped from the file: nothing is written.
        std::string typed;
        if (sideKeys_[local].empty() && host_.AskPassword(local, typed) && !typed.empty()) {
            std::string hash = hasher_.Hash(typed);
            if (hash.empty())
                return Refuse(kUnhashable);
            sideKeys_[local] = std::move(hash);
        }
        // Passwords of an older file, stored as typed, go out hashed.
        for (std::string& key : sideKeys_)
            if (!key.empty() && !hasher_.IsHash(key)) {
                std::string hash = hasher_.Hash(key);
                if (hash.empty())
                    return Refuse(kUnhashable);
                key = std::move(hash);
            }
        content.passwords[0] = sideKeys_[0];
        content.passwords[1] = sideKeys_[1];
    }
    const bool mayAct = modes_.LocalSideMayAct(battle_.turn.side);
    content.replayFlag = mayAct ? 0 : 1;
    content.side = mayAct ? local : 1 - local;
    std::ostringstream battle;
    if (!battle_.WriteBattle(battle))
        return Refuse("the battle could not be written");
    content.battle = std::move(battle).str();
    // Each message is flushed as it is logged, so the file holds the whole log: it is read
    // as it stands, the log staying open. A log closed (a turn read but not yet resumed) is
    // opened again for appending afterwards, as the turn goes on.
    const bool logWasOpen = log_.IsOpen();
    if (!ReadWhole(LogPath(), content.log))
        return Refuse("the turn's log could not be read");
    const bool ok = PbemFile::Write(out, std::move(content), keyWord_);
    if (!logWasOpen && !log_.Open(LogPath(), true))
        return Refuse("the turn's log could not be opened again");
    if (modes_.mode == GameMode::kEmail) {
        if (modes_.completed && battle_.turn.side != local)
            host_.ShowMessage("End of Play-by-Email game", kPbemCaption);
        else if (ok && !mayAct)
            host_.ShowMessage("Battle file is ready to be E-Mailed to your opponent", kPbemCaption);
    }
    return ok;
}

// ---- Reading ---------------------------------------------------------------------------------

bool PbemGame::CheckPassword(std::int32_t side, const std::string& stored) {
    if (stored.empty())
        return true;
    const bool hashed = hasher_.IsHash(stored);
    // Checked before asking: a crafted hash could ask for gigabytes or hours.
    if (hashed && !hasher_.IsAcceptable(stored))
        return Refuse("a password hash beyond the program's cost");
    std::string typed;
    if (!host_.AskPassword(side, typed))
        return Refuse("no password given");
    const bool match = hashed ? hasher_.Verify(stored, typed) == PasswordHasher::Check::kMatch
                              : hasher_.PlainEqual(stored, typed);
    return match || Refuse("wrong password");
}

bool PbemGame::Read(std::istream& in) {
    refusal_.clear();
    refusalLeftBattle_ = false;
    std::string text;
    PbemFile::Content content;
    if (!PbemFile::ReadAll(in, text)) {
        host_.ResetView();
        return Refuse("unreadable, or larger than 16 MiB");
    }
    std::string why = PbemFile::Parse(text, keyWord_, modes_.mode == GameMode::kEmail, content);
    if (why.empty() && !CheckInScratch(content.battle)) {
        const std::string& detail = scratch_->ReadFailure();
        why = detail.empty() ? "battle unreadable or with unsafe data paths"
                             : "battle unreadable: " + detail;
    }
    if (!why.empty()) {
        host_.ResetView();
        return Refuse(why);
    }
    if (content.enciphered && !CheckPassword(content.side, content.passwords[content.side])) {
        // Nothing of the file was taken: the battle on the screen goes on as it was.
        refusalLeftBattle_ = true;
        return false;
    }
    // The whole file is good: only now do the working files and the battle change.
    host_.ReplacingBattle();
    log_.Close();
    if (!WriteWhole(StatePath(), content.battle) || !WriteWhole(LogPath(), content.log)) {
        host_.ResetView();
        return Refuse("the working files could not be written");
    }
    modes_.loadedEnciphered = content.enciphered;
    sideKeys_[0] = content.passwords[0];
    sideKeys_[1] = content.passwords[1];
    modes_.localSide = content.side;
    SeedRandom(content.seed);
    if (modes_.mode == GameMode::kHotSeat) {
        host_.Beep();
        host_.ShowMessage("Ready for " + NameOfSide(content.side) + " player", "Hot-Seat Play");
    }
    if (content.replayFlag == 0)
        return Resume(false, false);
    switch (host_.AskReplay("Do you want to see the " + NameOfSide(1 - content.side) +
                            " battle replay?")) {
    case ReplayAnswer::kYes:
        if (host_.StartReplay(LogPath()))
            return true; // the replay's end resumes the new turn
        break;
    case ReplayAnswer::kNo:
        host_.PlayBackgroundMusic();
        break;
    case ReplayAnswer::kCancel:
        break;
    }
    return Resume(true, true);
}

// ---- Resuming --------------------------------------------------------------------------------

bool PbemGame::Resume(bool newTurn, bool recentre) {
    std::string text;
    if (!ReadWhole(StatePath(), text))
        return Refuse("the turn's state could not be read");
    // The state the reader checked needs no second check; anything else is checked first.
    if (text != checkedState_ && !CheckInScratch(text))
        return Refuse("the turn's state is no battle");
    if (!LoadState(text)) {
        host_.ResetView();
        return Refuse("the turn's state is no battle");
    }
    // In hot-seat the player of the side to move sits at the machine, whichever side the
    // file named.
    if (modes_.mode == GameMode::kHotSeat)
        modes_.localSide = battle_.turn.side;
    if (!newTurn) {
        if (!log_.Open(LogPath(), true))
            return Refuse("the turn's log could not be opened");
        return host_.OnBattleLoaded();
    }
    if (!log_.Open(LogPath(), false))
        return Refuse("the turn's log could not be opened");
    // The view turns to the new player's.
    const AiSideControl side0 = battle_.SideControl(0), side1 = battle_.SideControl(1);
    battle_.SetFogOfWar(0, side1.fog != 0);
    battle_.SetFogOfWar(1, side0.fog != 0);
    modes_.completed = false;
    LogState();
    host_.ShowNewTurn(recentre);
    host_.BeginPhase();
    if (modes_.mode == GameMode::kEmail && battle_.turn.side != modes_.localSide)
        modes_.completed = true;
    return true;
}

bool PbemGame::CheckInScratch(const std::string& text) {
    // One scratch battle serves every check: a new one would read the unit database again.
    if (!scratch_)
        scratch_ = std::make_unique<ScratchBattle>(battle_);
    scratch_->SetScenarioFolder(battle_.ScenarioFolder());
    scratch_->SetDataFolder(battle_.DataFolder());
    std::istringstream in(text);
    scratchHoldsChecked_ = scratch_->ReadBattle(in, true);
    if (scratchHoldsChecked_)
        checkedState_ = text;
    else
        checkedState_.clear();
    return scratchHoldsChecked_;
}

bool PbemGame::LoadState(const std::string& text) {
    // The scratch battle read this very text: what it read becomes the battle's, in place of
    // a second read (the scratch battle takes the battle's former state).
    if (scratchHoldsChecked_ && text == checkedState_ && battle_.AdoptReadBattle(*scratch_, true)) {
        scratchHoldsChecked_ = false;
        return true;
    }
    std::istringstream in(text);
    return battle_.ReadBattle(in, true);
}

void PbemGame::LogState() {
    std::ostringstream out;
    out << 's' << modes_.localSide << '\n';
    battle_.WriteBattle(out);
    log_.Append(out.str());
}

void PbemGame::ResetState() {
    sideKeys_[0].clear();
    sideKeys_[1].clear();
    modes_.completed = false;
    if (modes_.IsFileBasedMode()) {
        log_.Close();
        log_.Open(LogPath(), false);
    }
}
