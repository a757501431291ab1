/*
 * Plays one side of a network battle with the computer player and no display, reporting events as
 * text lines. Host or Join comes first; then Run repeats Step, which drains the session's messages
 * and lets the computer act while MayPlay holds. The computer's changes pass through StepView to
 * the session's sink. A phase end, its own or one from another machine, prints a checksum first
 * and moves the battle on afterwards. Notices from the session only wake the waiting loop; the
 * work itself is done in Run.
 */
#include "tools/netpeer/HeadlessPeer.h"

#include <chrono>
#include <cstdio>
#include <sstream>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "net/BattleChecksum.h"
#include "net/ScratchBattle.h"

// The computer's view: its changes go to the session, its phase end to the peer.
class HeadlessPeer::StepView : public AiStepView {
public:
    explicit StepView(HeadlessPeer& peer) : peer_(peer) {}
    void Broadcast(const AiChange& change) override {
        // The session may have no sink; the change then stays on this machine.
        if (MessageBroadcastSink* sink = peer_.session_.Sink())
            sink->BroadcastChange(change);
    }
    void AdvancePhase() override { peer_.EndOwnPhase(); }

private:
    HeadlessPeer& peer_;
};

HeadlessPeer::HeadlessPeer(std::string folder, std::ostream& out)
    : folder_(std::move(folder)), out_(out), dataFolderSet_(UseDataFolder(folder_)),
      session_(battle_, modes_, roster_, *this) {
    battle_.SetDataFolder(folder_);
    battle_.SetScenarioFolder(folder_);
    stepView_ = std::make_unique<StepView>(*this);
    loop_ = std::make_unique<AiStepLoop>(battle_, *stepView_);
    loop_->Speed().Fastest();
    session_.SetNotice([this] {
        // The counter changes under the same mutex the waits use, so a notice cannot slip in
        // between a wait's check and its sleep.
        std::lock_guard lock(mutex_);
        ++notices_;
        wake_.notify_all();
    });
    session_.SetPhaseAdvance([this] { Advance(); });
    // Setting ended_ stops Run, which then returns the mode set here.
    session_.SetEnded([this] {
        ended_ = true;
        modes_.mode = GameMode::kNone;
        session_.Close();
        out_ << "mode 0" << std::endl;
    });
}

// Returns a value only so that it can run in the constructor's initialiser list, ahead of the
// constructor's body.
bool HeadlessPeer::UseDataFolder(const std::string& folder) {
    ProgramSettings::Current().dataFolder = folder.c_str();
    return true;
}

HeadlessPeer::~HeadlessPeer() {
    // The session's callbacks hold this object, so it is closed while the members they use still
    // exist.
    session_.Close();
}

bool HeadlessPeer::Host(const std::string& scenario, const std::string& address, std::uint16_t port,
                        std::int32_t side) {
    // Anything but 1 counts as side 0, which keeps the index into sides valid.
    side = side == 1 ? 1 : 0;
    AiSideControl sides[2] = {{0, 0}, {0, 0}};
    sides[side] = {1, 0};
    if (!battle_.StartScenarioFile(folder_ + "/" + scenario, sides, 0))
        return false;
    modes_.mode = GameMode::kHost;
    modes_.localSide = side;
    modes_.hostSide = true;
    if (!session_.Host("Host", address, port))
        return false;
    // Set only once both the battle and the session have started; until then CommandsSideToMove
    // stays false.
    loaded_ = true;
    out_ << "port " << session_.Port() << std::endl;
    return true;
}

// Success means that the request to join was sent. The battle is not here yet: loaded_ stays
// false, and the computer idle, until OnBattleLoaded.
bool HeadlessPeer::Join(const std::string& address, std::uint16_t port, bool sameSideAsHost) {
    if (!session_.Join("Caller", address, port))
        return false;
    modes_.mode = GameMode::kCaller;
    modes_.localSide = sameSideAsHost ? 0 : 1;
    modes_.hostSide = sameSideAsHost;
    session_.SendJoin();
    out_ << "joined " << session_.LocalId() << std::endl;
    return true;
}

bool HeadlessPeer::CommandsSideToMove() const {
    return loaded_ && !ended_ && battle_.turn.side == modes_.localSide &&
           roster_.IsCommander(session_.LocalId(), modes_.localSide);
}

bool HeadlessPeer::MayPlay() const {
    // A host plays only while a caller is there to take its moves: a caller that joins takes
    // the battle as it stands before the host's next action, so a seed plays one game
    // however soon the caller comes.
    const bool host = session_.Peer() && session_.Peer()->IsHost();
    return CommandsSideToMove() && !battleOver_ &&
           (!host || !roster_.Side(OtherSide(modes_.localSide)).empty());
}

void HeadlessPeer::PrintChecksum() {
    // Numbers the phases in order, two per turn: turn 3, side 1 gives 7.
    const std::uint32_t phase = static_cast<std::uint32_t>(battle_.turn.turn) * 2u +
                                static_cast<std::uint32_t>(battle_.turn.side & 1);
    out_ << "checksum " << ChecksumText(phase, BattleChecksum(battle_)) << std::endl;
    ++phaseEnds_;
    if (session_.Peer() && session_.Peer()->IsHost()) {
        // The referee's battle must stay one its own reader takes.
        std::stringstream text;
        battle_.WriteBattle(text);
        std::string why;
        // A failed reread is counted and printed, but play goes on.
        if (!ScratchBattle::Check(battle_, text, false, &why)) {
            ++rereadFailures_;
            out_ << "reread failed " << why << std::endl;
        }
    }
}

void HeadlessPeer::EndOwnPhase() {
    // The checksum must come before the broadcast and Advance, so that it describes the state in
    // which this side left its phase. AdvancePhase takes it at the same point for a phase ended
    // elsewhere.
    PrintChecksum();
    if (MessageBroadcastSink* sink = session_.Sink())
        sink->BroadcastAdvancePhase();
    Advance();
}

void HeadlessPeer::Advance() {
    // A false result means there is no next phase; battleOver_ then keeps MayPlay false and lets
    // Run start its linger time.
    if (!battle_.AdvancePhase()) {
        battleOver_ = true;
        out_ << "battle over" << std::endl;
        return;
    }
    // The battle has already moved on, so this asks about the side whose phase is beginning.
    if (!CommandsSideToMove()) {
        // No message takes a side's illumination away: every machine does it itself.
        battle_.RemoveOwnIllumination();
        return;
    }
    // As the frame's phase start: only the side's commander begins it, and sends what
    // changed.
    String text;
    std::vector<std::int32_t> arrived, withdrawn;
    HexList hexes;
    // Runs even without a sink; the lists it fills are what the broadcasts below send.
    battle_.BeginPhase(text, arrived, withdrawn, hexes);
    if (MessageBroadcastSink* sink = session_.Sink()) {
        std::vector<HexPos> list;
        for (const HexPos& h : hexes)
            list.push_back(h);
        sink->BroadcastHexStacks(list);
        sink->BroadcastReinforcements(arrived);
        sink->BroadcastWithdrawals(withdrawn);
    }
    session_.EndOrder();
}

void HeadlessPeer::Step(int waitMs) {
    {
        // Waits for a new notice or waitMs at most. A notice from before the count was read does
        // not cut the wait short, but Drain runs either way, so its message is only delayed. The
        // block releases the mutex before Drain, leaving it free for the notice callback.
        std::unique_lock lock(mutex_);
        const std::uint64_t seen = notices_;
        wake_.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return notices_ != seen; });
    }
    session_.Drain();
    // Asked after Drain, since the messages just handled may have changed the side to move or
    // ended the session.
    if (MayPlay()) {
        loop_->RunAiSteps();
        session_.EndOrder();
    }
}

// With turns at 0 or below there is no turn limit; with 3, play stops once turn 4 begins. The
// largest time point marks a linger time not yet started, so the deadline is set once and not
// pushed back.
int HeadlessPeer::Run(std::int32_t turns, int lingerMs) {
    using Clock = std::chrono::steady_clock;
    auto lingerEnd = Clock::time_point::max();
    while (!ended_) {
        const bool done = battleOver_ || (turns > 0 && battle_.turn.turn > turns);
        if (done && lingerEnd == Clock::time_point::max())
            lingerEnd = Clock::now() + std::chrono::milliseconds(lingerMs);
        if (done && Clock::now() >= lingerEnd)
            break;
        // Past the last turn this machine only answers the others.
        if (done) {
            std::unique_lock lock(mutex_);
            const std::uint64_t seen = notices_;
            wake_.wait_for(lock, std::chrono::milliseconds(20), [&] { return notices_ != seen; });
            lock.unlock();
            session_.Drain();
        } else {
            // No waiting while the computer has moves to make; otherwise 20 ms at a time, so that
            // Run keeps checking its end conditions.
            Step(MayPlay() ? 0 : 20);
        }
    }
    out_ << "mismatches " << (session_.Peer() ? session_.Peer()->ChecksumMismatches() : 0)
         << std::endl;
    out_ << "refusals " << (session_.Peer() ? session_.Peer()->Refusals().size() : 0) << std::endl;
    return static_cast<int>(modes_.mode);
}

// ---- RemoteView ----------------------------------------------------------------------------

bool HeadlessPeer::AdvancePhase(bool) {
    // The state as the sender left its phase, before this machine moves on.
    PrintChecksum();
    // Advance is not called directly here: the request goes to the session, which holds Advance as
    // its phase callback from the constructor.
    session_.RequestPhaseAdvance();
    return true;
}

bool HeadlessPeer::OnBattleLoaded() {
    // From here on CommandsSideToMove can be true for a machine that joined.
    loaded_ = true;
    // This machine's computer plays its own side.
    battle_.SetAutomatic(modes_.localSide, false);
    loop_->OnBattleLoaded();
    out_ << "loaded turn " << battle_.turn.turn << " side " << battle_.turn.side << std::endl;
    return true;
}

void HeadlessPeer::EndSession() {
    // Only a request: Run goes on until the ended callback sets ended_.
    session_.RequestEnd();
}

void HeadlessPeer::ShowMessage(const std::string& text, const std::string&) {
    out_ << "message " << text << std::endl;
}

void HeadlessPeer::AskForKey() {
    session_.SendKey("");
}

void HeadlessPeer::ShowChat(bool sideOnly, bool hostSide, const std::string& line) {
    if (modes_.ShowsChat(sideOnly, hostSide))
        out_ << "chat " << line << std::endl;
}

void HeadlessPeer::Transmit(const std::string& text, std::uint32_t to) {
    session_.Transmit(text, to);
}
