/*
 * Lets the computer opponent run without a window or data files and keeps what it did for later
 * checks. The fixture fills load, weapon and vehicle records and makes unit types from them; a
 * test then creates a map, places units and waypoints, and passes the battle and a view to a step
 * loop. The loop's requests come back to the view, which appends them to plain lists in the order
 * they arrive. A map must be made before units are placed or sighting is set, since both work on
 * its hexes.
 */
#pragma once
// What the computer-opponent tests share: a view that records what the step loop asks of
// the window, scripted generators, and a small battle built in memory (an open map, a
// handful of unit types, formations with waypoints) on the most derived battle object.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/AiControl.h"
#include "ai/AiStepLoop.h"
#include "ai/AiStepView.h"
#include "common/FormationNode.h"
#include "common/LeaderNode.h"
#include "common/LoadRecord.h"
#include "common/Random.h"
#include "common/SeedSource.h"
#include "common/SquadNode.h"
#include "common/VehicleNode.h"
#include "common/VehicleRecord.h"
#include "common/WeaponNode.h"
#include "common/WeaponRecord.h"
#include "tests/support/ScriptedRandom.h"

namespace ai_test {

// A generator that gives scripted values, then repeats the last one.
using ScriptedRandom = test_support::ScriptedRandom;

// Records every request of the step loop; the phase advance runs the battle's own.
class RecorderView : public AiStepView {
public:
    // Keeps a reference, so the battle must outlive the view.
    explicit RecorderView(AiControl& battle) : battle_(battle) {}

    void Broadcast(const AiChange& c) override { changes.push_back(c); }
    void PlaySound(AiSound s, const HexPos&, std::int32_t) override { sounds.push_back(s); }
    // Goes into the same list as the other sounds, so a test can look for kMovement without
    // knowing which call made it.
    void PlayMovementSound(const HexPos&, const int*, int, bool) override {
        sounds.push_back(AiSound::kMovement);
    }
    void ShowMessage(const String& text) override { messages.push_back(text.str()); }
    void ShowText(const HexPos& h, const String& text) override {
        // Text without a hex is dropped, so texts holds only what would appear on the map.
        if (!h.IsNone())
            texts.push_back(text.str());
    }
    void AnimateFire(const HexPos& from, const HexPos& to, const int*, int) override {
        fires.push_back({from, to});
    }
    void RedrawHexAround(const HexPos& h) override { shown.push_back(h); }
    // Adds up the requested time without waiting, which keeps the tests fast.
    void Pause(std::int32_t ms) override { pauses += ms; }
    // No timer is started. The test plays its part by calling RunAiSteps again.
    void ArmTimer(std::int32_t ms) override {
        ++timers;
        lastDelay = ms;
    }
    void AdvancePhase() override {
        // Counted before the switch is looked at, so tests that hold the battle still can check
        // the end of a phase too.
        ++phaseEnds;
        if (!advance)
            return;
        // A false result means there is no further phase, so BeginPhase must not run after it.
        if (!battle_.AdvancePhase()) {
            ended = true;
            return;
        }
        // BeginPhase needs these to report into; the tests have no use for them and let them go.
        String text;
        std::vector<std::int32_t> arrived, released;
        HexList redraw;
        battle_.BeginPhase(text, arrived, released, redraw);
    }

    // Entry i belongs to changes[i], which lets a test find a kind here and then read the full
    // change.
    std::vector<AiChange::Kind> Kinds() const {
        std::vector<AiChange::Kind> k;
        for (const AiChange& c : changes)
            k.push_back(c.kind);
        return k;
    }

    bool advance = true; // whether the phase advance runs the battle's own
    bool ended = false;  // the battle passed its last turn
    int phaseEnds = 0;
    int timers = 0;
    // -1 means that the timer was never armed, as 0 is a real delay at the fastest speed.
    std::int32_t lastDelay = -1;
    std::int32_t pauses = 0;
    std::vector<AiChange> changes;
    std::vector<AiSound> sounds;
    std::vector<std::string> messages;
    std::vector<std::string> texts;
    std::vector<std::pair<HexPos, HexPos>> fires;
    std::vector<HexPos> shown;

private:
    AiControl& battle_;
};

constexpr std::int32_t kAmerican = 15; // side 0
constexpr std::int32_t kGerman = 0;    // side 1

// A small battle on an open map with unit types made in memory. Each side has one company
// with one platoon; the types below belong to the platoon of their side.
class AiFixture : public ::testing::Test {
protected:
    using Node = UnitStack::Node;

    // The seeds come first in the member order, so they are in force before the battle, the last
    // member, is constructed.
    AiFixture() : seeds_(ScopedSeedProvider::Counting(11)), global_(12345), globalScope_(global_) {
        lethal.lethality = 10;
        lethal.effectiveRange = 8;
        lethal.name = "HE";
        smokeLoad.flags = LoadFlags::kSmoke;
        smokeLoad.effectiveRange = 8;
        smokeLoad.name = "Smoke";
        mgRecord.crew = 1;
        mgRecord.name = "MG";
        mgRecord.loads.Append(lethal);
        truckRecord.crew = 2;
        truckRecord.speed = 12;
        truckRecord.capacity = 12;
        truckRecord.stacking = 2;
        truckRecord.name = "Truck";
        // Copied once the truck is complete, so the helicopter and the glider share its crew of 2,
        // capacity of 12 and stacking of 2 and differ only in flags, speed and name.
        heliRecord = truckRecord;
        heliRecord.flags = VehicleFlags::kHelicopter;
        heliRecord.speed = 30;
        heliRecord.name = "Helicopter";
        gliderRecord = truckRecord;
        gliderRecord.flags = VehicleFlags::kGlider;
        gliderRecord.speed = 30;
        gliderRecord.name = "Glider";
        for (int side = 0; side < 2; ++side) {
            const std::int32_t nation = side == 0 ? kAmerican : kGerman;
            company[side] = std::make_unique<FormationNode>(nation, nullptr, OobLevel::kCompany);
            platoon[side] =
                std::make_unique<FormationNode>(nation, company[side].get(), OobLevel::kPlatoon);
            squad[side] = std::make_unique<SquadNode>(nation, platoon[side].get());
            squad[side]->SetStrength(6);
            squad[side]->SetName(side == 0 ? "Rifles" : "Grenadiers");
            leader[side] = std::make_unique<LeaderNode>(nation, platoon[side].get());
            leader[side]->SetName("Leader");
            mg[side] = MakeWeapon(nation, mgRecord);
            mg[side]->SetParent(platoon[side].get());
            truck[side] = MakeVehicle(nation, truckRecord);
            truck[side]->SetParent(platoon[side].get());
        }
        mortarLoad.lethality = 10;
        mortarLoad.effectiveRange = 10;
        mortarLoad.minimumRange = 2;
        mortarLoad.flags = LoadFlags::kIndirectFire;
        mortarLoad.name = "Mortar HE";
        mortarRecord.crew = 2;
        mortarRecord.flags = WeaponFlags::kIndirectFire;
        mortarRecord.loads.Append(mortarLoad);
        mortarRecord.name = "Mortar";
        // No parent is set, so the mortar stands outside the platoon and the waypoints made by
        // Waypoint are not its own.
        mortar = MakeWeapon(kAmerican, mortarRecord);
        heli = MakeVehicle(kAmerican, heliRecord);
        heli->SetParent(platoon[0].get());
        glider = MakeVehicle(kAmerican, gliderRecord);
        glider->SetParent(platoon[0].get());
    }

    void NewMap(std::int32_t width, std::int32_t height) {
        // The map may round its width up, so loops over the hexes use b.Width() and not the number
        // passed in.
        b.map = HexMap(width, height);
        // A failed assertion returns from NewMap only. The turn is then left unset and the calling
        // test goes on.
        ASSERT_TRUE(b.LoadData());
        b.turn.side = 0;
        b.turn.turn = 1;
        b.turn.lastTurn = b.turn.finalTurn = 10;
    }

    // Returns the node at the tail of the stack, where the new unit is expected, so a test can
    // still change its status or used movement. Calling it twice with one type makes two units
    // that share that type.
    Node* Place(std::int32_t x, std::int32_t y, const UnitNode* type, std::uint32_t status = 0) {
        PlacedUnit u = PlacedUnit::PlacedUnitOfType(type);
        u.status = status;
        b.PlaceUnit(u, x, y);
        return b.StackAt(x, y).Tail();
    }

    // Both sides see everything.
    void SeeAll() {
        for (int side = 0; side < 2; ++side)
            for (std::int32_t x = 0; x < b.Width(); ++x)
                for (std::int32_t y = 0; y < b.Height(); ++y)
                    b.SightingAt(side, x, y) = 2;
    }

    // The waypoint belongs to the side's platoon, so it steers the units whose types have that
    // platoon as parent.
    void Waypoint(int side, std::int32_t x, std::int32_t y, std::int32_t order = 1) {
        b.waypoints.Append(AiWaypoint{platoon[side].get(), order, HexPos(x, y)});
    }

    std::vector<std::string> Contents(std::int32_t x, std::int32_t y) {
        std::vector<std::string> out;
        for (const PlacedUnit& u : b.StackAt(x, y))
            out.push_back(u.type->Name().str());
        return out;
    }

    // The hex that holds a unit of the type; (-1, -1) when none.
    HexPos Where(const UnitNode* type) {
        // Searches column by column and returns the first match. With squads of one type at (1, 0)
        // and (1, 4) the answer is (1, 0).
        for (std::int32_t x = 0; x < b.Width(); ++x)
            for (std::int32_t y = 0; y < b.Height(); ++y)
                for (const PlacedUnit& u : b.StackAt(x, y))
                    if (u.type == type)
                        return HexPos(x, y);
        return HexPos();
    }

    // NextMove until it reports no move, at most n calls; returns the moves made.
    int MoveAll(int n = 200) {
        int moves = 0;
        int positions[AiMovement::kMaxSelection];
        for (int i = 0; i < n; ++i) {
            // All outputs are declared inside the loop, so nothing from one move carries over into
            // the next.
            HexList path, redraw;
            int count = 0;
            bool charge = false, entry = false, tunnel = false;
            std::int32_t rally = -1;
            if (!b.NextMove(path, positions, count, charge, entry, tunnel, rally, redraw))
                return moves;
            ++moves;
            // lastPath holds the latest move only, while paths keeps a copy of each one in order.
            lastPath.clear();
            for (const HexPos& h : path)
                lastPath.push_back(h);
            paths.push_back(lastPath);
        }
        // Reached only when all n calls made a move, so a result equal to n may mean that more
        // moves were left.
        return moves;
    }

    // The record is handed over by address and should outlive the unit. The fixture's records are
    // declared before its units and are therefore destroyed after them. The parent starts as null,
    // and the caller sets it where one is wanted.
    static std::unique_ptr<VehicleNode> MakeVehicle(std::int32_t nation,
                                                    const VehicleRecord& record) {
        auto v = std::make_unique<VehicleNode>(nation, nullptr);
        v->SetVehicleRecord(&record);
        return v;
    }
    static std::unique_ptr<WeaponNode> MakeWeapon(std::int32_t nation, const WeaponRecord& record) {
        auto w = std::make_unique<WeaponNode>(nation, nullptr);
        w->SetWeaponRecord(&record);
        return w;
    }

    // Every test starts from the same seeds: the seed source and the global generator.
    ScopedSeedProvider seeds_;
    Random global_;
    // Declared after global_, which it installs, so it is taken down before that generator is
    // destroyed.
    ScopedGlobalRandom globalScope_;
    LoadRecord lethal, smokeLoad, mortarLoad;
    WeaponRecord mgRecord, mortarRecord;
    VehicleRecord truckRecord, heliRecord, gliderRecord;
    std::unique_ptr<FormationNode> company[2], platoon[2];
    std::unique_ptr<SquadNode> squad[2];
    std::unique_ptr<LeaderNode> leader[2];
    std::unique_ptr<WeaponNode> mg[2];
    std::unique_ptr<WeaponNode> mortar; // indirect fire, range 2 to 10, of side 0
    std::unique_ptr<VehicleNode> truck[2];
    std::unique_ptr<VehicleNode> heli, glider;
    std::vector<HexPos> lastPath;
    std::vector<std::vector<HexPos>> paths;

    // Declared last and so destroyed first: its stacks and waypoints point at the types and
    // formations above, which must still exist until then.
    AiControl b;
};

} // namespace ai_test
