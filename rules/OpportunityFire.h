#pragma once
// What may strike units of the side to move once they have entered a hex: hidden mines and
// booby traps in that hex, and opportunity fire from an enemy unit within 20 hexes. The
// frame asks after every move (the player's and the computer's alike) and then has the
// mine attack and the pending fire resolved, so that it can animate and report each.
//
// The chance that a hex at distance d fires is 1 / (d + 1) / n, where n grows by one after
// every move that drew fire and returns to 1 after a move that drew none: fire becomes
// rarer during a run of moves under fire.

#include <cstdint>

#include "common/HexPos.h"
#include "common/String.h"
#include "rules/Assault.h"

class OpportunityFire : public Assault {
public:
    // The mine features of a hex.
    static constexpr std::uint32_t kMineFeatures = 0x4801C; // booby trap and every mine
    static constexpr std::uint32_t kVehicleMines = 0x8010;  // tank or teller mine
    static constexpr std::uint32_t kHeavyMines = 0x48010;   // tank, teller or flame mine
    static constexpr std::uint32_t kManMines = 0x40008;     // flame or AP mine
    // How far opportunity fire reaches.
    static constexpr std::int32_t kReach = 20;

    OpportunityFire();

    // Draws the firing hex and firer after units entered (x, y); true when fire is pending.
    bool CheckAfterMove(std::int32_t x, std::int32_t y);
    bool HasPendingFire() const { return !firing_.IsNone(); }
    // Fires the pending unit at the target hex; the result is the loss text (empty when
    // nothing was pending), `effectRadius` the size of the explosion to animate.
    void ResolvePendingFire(String& result, int& effectRadius);

    // Whether hidden mines strike the selected units that entered (x, y).
    bool MinesTriggered(const int* positions, int count, std::int32_t x, std::int32_t y);
    // The mine attack on one of them: the decimal losses, empty when no victim was found.
    // The hex has no mines afterwards.
    void ResolveMines(String& result, const int* positions, int count, std::int32_t x,
                      std::int32_t y);
    // Set when the last mine test struck.
    bool MineFlag() const { return mineFlag_; }

    // Radius 0: (x, y) holds combat units of the side; otherwise any hex of the box of that
    // radius around it does (the box, not the hex distance).
    bool SideHasUnitsNear(std::int32_t side, std::int32_t x, std::int32_t y, std::int32_t radius);

    // Whether a unit of hex (hx, hy) may fire at units that entered (tx, ty).
    bool CanOppFire(const StackNode* unit, std::int32_t hx, std::int32_t hy, std::int32_t tx,
                    std::int32_t ty);
    bool HexHasOppFirer(std::int32_t hx, std::int32_t hy, std::int32_t tx, std::int32_t ty);
    // What CanOppFire decides without its draws (the chance of a concealed or a single-use
    // firer): whether the rules could let the unit fire at units that entered (tx, ty), for
    // whoever checks an opportunity fire another machine played out.
    bool MayOppFire(const StackNode* unit, std::int32_t hx, std::int32_t hy, std::int32_t tx,
                    std::int32_t ty);

    // The pending fire and the chance divisor.
    HexPos FiringHex() const { return firing_; }
    HexPos TargetHex() const { return target_; }
    int FirerPosition() const { return firerPosition_; }
    int ChanceDivisor() const { return divisor_; }

protected:
    bool IsEligibleFirer(const StackNode* unit, std::int32_t hx, std::int32_t hy, std::int32_t tx,
                         std::int32_t ty);
    // CanOppFire, with its draws or without them.
    bool OppFireRule(const StackNode* unit, std::int32_t hx, std::int32_t hy, std::int32_t tx,
                     std::int32_t ty, bool draw);
    bool DetectionMayFire(const StackNode* weapon, std::int32_t hx, std::int32_t hy,
                          std::int32_t tx, std::int32_t ty);
    bool ChooseFirer();
    // The selection entry of the unit that the mine strikes (a 1-based position, or 0 for
    // the last unit); kNoVictim when the selection is empty.
    static constexpr int kNoVictim = -1;
    int PickMineVictim(const int* positions, int count, std::int32_t x, std::int32_t y);
    std::int32_t MineHitsUnit(StackNode* unit, std::int32_t x, std::int32_t y);
    std::int32_t MineDestroysVehicle(StackNode* vehicle, std::int32_t x, std::int32_t y);

private:
    bool IsWaterOrShallowHex(std::int32_t x, std::int32_t y) const;

    HexPos firing_;
    HexPos target_;
    int firerPosition_ = 0;
    int divisor_ = 1;
    bool mineFlag_ = false;
};
