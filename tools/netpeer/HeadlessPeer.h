#pragma once
// One machine of a network session without a window: the battle, the session over TCP and
// the computer's step core playing this machine's side. The host loads a scenario and
// plays the side it is given; a caller joins and plays the side it chose. Each of the
// computer's actions is one order. Each phase end prints the battle checksum that every
// machine must agree on:
//   checksum PHASE HEX16        (PHASE = turn * 2 + side of the phase that ended)
// and, on the host, writes its battle and reads it back with its own reader ("reread
// failed REASON" when that fails), and the last one "battle over". The program says "mode 0"
// when the session is lost.
// Boxes and chat lines are printed as "message TEXT" and "chat LINE". A host's computer
// plays only while a caller is on the other side.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>

#include "ai/AiControl.h"
#include "ai/AiStepLoop.h"
#include "net/ModeState.h"
#include "net/NetworkSession.h"
#include "net/RemoteView.h"
#include "net/SidePlayerLists.h"

class HeadlessPeer : public RemoteView {
public:
    // `folder` is the run folder (data and scenarios); lines go to `out`.
    HeadlessPeer(std::string folder, std::ostream& out);
    ~HeadlessPeer() override;

    bool Host(const std::string& scenario, const std::string& address, std::uint16_t port,
              std::int32_t side = 0);
    bool Join(const std::string& address, std::uint16_t port, bool sameSideAsHost);
    // Runs until the session ends or `turns` turns were played (0: no limit) and then,
    // on the host, until `linger` more milliseconds passed. The result is the mode at
    // the end (0 after a lost session).
    int Run(std::int32_t turns, int lingerMs);
    // One round: waits at most `waitMs` for frames, takes them and, when this machine
    // commands the side to move, lets its computer make one action.
    void Step(int waitMs);

    std::uint16_t Port() const { return session_.Port(); }
    AiControl& Battle() { return battle_; }
    const ModeState& Modes() const { return modes_; }
    const SidePlayerLists& Roster() const { return roster_; }
    NetworkSession& Session() { return session_; }
    bool Loaded() const { return loaded_; }
    bool Ended() const { return ended_; }
    int PhaseEnds() const { return phaseEnds_; }
    // Host: the phase ends whose battle could not be read back.
    int RereadFailures() const { return rereadFailures_; }
    bool BattleOver() const { return battleOver_; }

    // ---- RemoteView --------------------------------------------------------------------
    bool AdvancePhase(bool announce) override;
    bool OnBattleLoaded() override;
    void EndSession() override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    void AskForKey() override;
    void ShowChat(bool sideOnly, bool hostSide, const std::string& line) override;
    void Transmit(const std::string& text, std::uint32_t to) override;

private:
    class StepView;

    void PrintChecksum();
    // This machine ends its computer's phase: 'p' goes out, then the phase advances.
    void EndOwnPhase();
    // The phase advances; the commander of the new phase begins it.
    void Advance();
    bool CommandsSideToMove() const;
    // Whether this machine's computer makes its next action now.
    bool MayPlay() const;

    // The unit database is read from the data folder when the battle object is made.
    static bool UseDataFolder(const std::string& folder);

    std::string folder_;
    std::ostream& out_;
    bool dataFolderSet_;
    AiControl battle_;
    ModeState modes_;
    SidePlayerLists roster_;
    NetworkSession session_;
    std::unique_ptr<StepView> stepView_;
    std::unique_ptr<AiStepLoop> loop_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::uint64_t notices_ = 0;
    bool loaded_ = false;
    bool ended_ = false;
    bool battleOver_ = false;
    int phaseEnds_ = 0;
    int rereadFailures_ = 0;
};
