#pragma once
// What leaders do: rally pinned and demoralized units, the command test and recovery at the
// start of each phase, calling off-board air or artillery support with the scatter of
// support and indirect fire, and the special charge of the nation that has one.
//
// A leader has movement left while it has used at most two thirds of its allowance. Its
// rating is its type's quality; its formation is its type's parent. A refused command
// leaves its text in LeaderActionError() and returns a copy of it.

#include <cstdint>

#include "common/HexPos.h"
#include "common/IntrusiveList.h"
#include "common/Random.h"
#include "common/String.h"
#include "rules/OpportunityFire.h"

class LeaderActions : public OpportunityFire {
public:
    // A leader of the side to move, as the phase start found it.
    struct LeaderEntry {
        StackNode* unit = nullptr;
        HexPos hex;
    };
    using LeaderList = IntrusiveList<LeaderEntry>;

    LeaderActions();

    const String& LeaderActionError() const { return leaderActionError_; }

    // "Rally Units": the first selected leader with movement left tries to rally the
    // pinned and demoralized units of its hex; `rallied` counts those that recovered.
    void Rally(String& result, std::int32_t x, std::int32_t y, const int* positions, int count,
               int& rallied);
    bool TryRally(std::int32_t x, std::int32_t y, const int* positions, int count, int& rallied);
    // The first selected leader with movement left; null when none.
    StackNode* FindRallyLeader(std::int32_t x, std::int32_t y, const int* positions, int count);
    // The hex has a radio and the leader that would rally is of the given type.
    bool SelectedLeaderIs(std::int32_t x, std::int32_t y, const int* positions, int count,
                          std::int32_t typeId);

    // "Air/Artillery Support": whether the selection may call support (a leader with
    // movement left beside a radio, or a vehicle with a mounted radio); the leader pays.
    void CallSupport(String& result, std::int32_t x, std::int32_t y, const int* positions,
                     int count);
    bool TryCallSupport(std::int32_t x, std::int32_t y, const int* positions, int count);
    bool CanCallSupport(std::int32_t x, std::int32_t y, const int* positions, int count);
    // Scans the map row by row from the cursor for a unit that may call support; `found`
    // becomes 0 after a whole pass without one.
    bool FindSupportCaller(HexPos& cursor, int& position, int& found);

    // Scatter of a target hex by random steps.
    void ScatterSupportTarget(HexPos& target, std::int32_t x, std::int32_t y);
    void ScatterOffboardTarget(HexPos& target, const OobNode* supportType);
    void ScatterIndirectFire(HexPos& target, std::int32_t x, std::int32_t y, const int* positions,
                             int count);
    int OffboardScatterSteps(const OobNode* supportType) const;
    int CallerScatterSteps(std::int32_t x, std::int32_t y, int position) const;
    static int IndirectScatterSteps(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                    std::int32_t y2);
    static int RatingScatterSteps(const OobNode* type);
    // n steps, each to the hex itself or one of its neighbours with equal chance.
    void ScatterSteps(HexPos& target, int steps);

    // "Attempt %s Charge".
    void BerserkCharge(String& result, std::int32_t x, std::int32_t y, const int* positions,
                       int count, HexList& redraw);
    bool TryBerserkCharge(std::int32_t x, std::int32_t y, const int* positions, int count,
                          HexList& redraw);

    // The start of a phase: the command tests of the side to move's leaders and, with
    // `recover`, the recovery of its units; hexes that changed are appended to `redraw`.
    void PhaseRecovery(HexList& redraw, bool recover);

    // How far a leader's command reaches, by the level of its formation.
    static std::int32_t CommandRadius(const OobNode* type);
    // A leader has used at most two thirds of its allowance.
    bool HasMovementLeft(const StackNode* leader) const;

protected:
    bool Fail(const char* text);
    void RallyUnits(StackNode* leader, std::int32_t x, std::int32_t y, int& rallied);
    void BuildLeaderList();
    void CommandTests(int level, HexList& redraw);
    void CommandTest(LeaderEntry& leader);
    bool RecoverHex(std::int32_t x, std::int32_t y);
    bool RecoverUnit(StackNode* unit, std::int32_t x, std::int32_t y);
    bool RecoveryRoll(const StackNode* unit, std::int32_t x, std::int32_t y);
    void ChargeFormation(const StackNode* leader, std::int32_t x, std::int32_t y, HexList& redraw);
    void ScatterLimited(HexPos& target, int steps, std::int32_t fx, std::int32_t fy,
                        int minimumRange);

    LeaderList leaders_;

private:
    // A refusal with the charge's name (and nation) in place of each %s.
    bool FailCharge(const char* text, bool nationFirst);

    String leaderActionError_;
    // The scatters' own generators, apart from the game's.
    RandomHolder scatterChoice_;
    RandomHolder limitedScatterChoice_;
};
