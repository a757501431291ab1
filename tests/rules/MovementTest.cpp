// Movement orders on small hand-made maps: each refusal in the order the checks run, the
// movement-point costs, selections completed with carriers and cargo, and tunnel moves.

#include <functional>
#include <string>
#include <vector>

#include "BattleScript.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"

namespace battle_script {
namespace {

// Units move from (2, 3) north into (2, 2), unless a case says otherwise.
constexpr int kX = 2, kY = 3, kNx = 2, kNy = 2;

class Movement : public Fixture {
public:
    // Runs one order and returns its result; the moving unit's spent points go to `used`.
    std::string Order(std::vector<int> positions, int& used) {
        // The move frees the source nodes: keep the type, not the node.
        const Node* first = b.StackAt(kX, kY).Head();
        const OobNode* firstType = first ? first->value.type : nullptr;
        const std::string result = drive.Move(kX, kY, kNx, kNy, positions);
        used = -1;
        for (const PlacedUnit& u : b.StackAt(kNx, kNy)) {
            if (firstType && u.type == firstType) {
                used = u.movementUsed;
                break;
            }
        }
        return result;
    }
};

struct RefusalCase {
    const char* name;
    std::function<void(Movement&)> setUp;
    std::vector<int> positions;
    const char* expected;
};

class MovementRefusals : public Movement {
public:
    void Run(const RefusalCase& c) {
        SCOPED_TRACE(c.name);
        c.setUp(*this);
        int used = 0;
        EXPECT_EQ(Order(c.positions, used), c.expected);
    }
};

TEST_F(MovementRefusals, EachCheckGivesItsTextInOrder) {
    auto squadAt = [](Movement& m) { m.Place(kX, kY, m.squad[0].get()); };
    const std::vector<RefusalCase> cases = {
        {"empty selection", squadAt, {}, "No units have been selected to move"},
        {"other side",
         [](Movement& m) { m.Place(kX, kY, m.squad[1].get()); },
         {1},
         "Cannot move units from other side"},
        {"stacking",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get());
             for (int i = 0; i < 4; ++i)
                 m.Place(kNx, kNy, m.squad[0].get(), 9); // 36 of 40
         },
         {1},
         "Movement exceeds maximum stacking limitation"},
        {"impassible",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get());
             m.b.SetHexFeature(kNx, kNy, HexFeature::kImpassible);
         },
         {1},
         "Cannot enter Impassible hex"},
        {"pinned toward the enemy",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get(), -1, UnitStatus::kPinned);
             m.Place(2, 0, m.squad[1].get());
         },
         {1},
         "Pinned or Demoralized units can only move away from enemy"},
        {"fixed",
         [](Movement& m) { m.Place(kX, kY, m.squad[0].get(), -1, UnitStatus::kFixed); },
         {1},
         "Fixed unit cannot move"},
        {"immobile",
         [](Movement& m) { m.Place(kX, kY, m.tank[0].get(), -1, UnitStatus::kImmobile); },
         {1},
         "Immobile unit cannot move"},
        {"water",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get());
             m.b.map.Cell(kNx, kNy).terrain = 1;
         },
         {1},
         "Unit is not amphibious and cannot enter water"},
        {"blocked by terrain",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get());
             m.b.map.Cell(kNx, kNy).terrain = 6;
             m.b.params.SetValue(Param::kInfantryTerrainCost + 6, 0);
         },
         {1},
         "Unit is blocked by terrain"},
        {"blocked by a wall",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get());
             m.b.map.Cell(kX, kY).sides[15] = HexsideSet::N;
             m.b.params.SetValue(Param::kInfantryHexsideCost + 15, -1);
         },
         {1},
         "Unit is blocked by hexside"},
        {"towed gun on its own wheels",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get());
             m.Place(kX, kY, m.atGun.get());
         },
         {2},
         "Towed Guns cannot move unless carried by vehicle"},
        {"allowance spent",
         [](Movement& m) { m.Place(kX, kY, m.squad[0].get())->value.movementUsed = 22; },
         {1},
         "Movement allowance exceeded"},
        {"enemy units",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get());
             m.Place(kNx, kNy, m.squad[1].get(), -1, UnitStatus::kConcealed);
         },
         {1},
         "Cannot move into hex containing enemy units"},
    };
    for (const RefusalCase& c : cases) {
        NewMap(8, 8);
        Run(c);
        if (std::string(c.expected) != "Cannot move into hex containing enemy units") {
            // A refusal changes nothing: the units stay and nothing is recorded for undo.
            EXPECT_FALSE(b.StackAt(kX, kY).IsEmpty()) << c.name;
            EXPECT_FALSE(b.HasUndoRecord()) << c.name;
        }
    }
    // The refused move into an enemy hex reveals the units there.
    EXPECT_FALSE(b.StackAt(kNx, kNy).Head()->value.HasStatus(UnitStatus::kConcealed));
}

TEST_F(Movement, ARevealingRefusalNotesItsHexOnceForWhoeverSendsTheChanges) {
    const auto taken = [this] {
        HexList list;
        b.TakeRevealedHexes(list);
        return std::vector<HexPos>(list.begin(), list.end());
    };
    Place(kX, kY, squad[0].get());
    Place(kNx, kNy, squad[1].get(), -1, UnitStatus::kConcealed);
    const std::vector<HexPos> target{HexPos(kNx, kNy)};
    int used = 0;
    // The order and a probe of the same hex after it: the hex once, then nothing left.
    EXPECT_EQ(Order({1}, used), "Cannot move into hex containing enemy units");
    int one[1] = {1};
    EXPECT_FALSE(b.CanMoveUnits(kX, kY, kNx, kNy, one, 1));
    EXPECT_EQ(taken(), target);
    EXPECT_TRUE(taken().empty());
    // Units already seen change nothing, so nothing is noted.
    EXPECT_FALSE(b.CanMoveUnits(kX, kY, kNx, kNy, one, 1));
    EXPECT_TRUE(taken().empty());
    // Concealed again: a computer's probe of its neighbours reveals them as an order does.
    b.StackAt(kNx, kNy).Head()->value.SetStatus(UnitStatus::kConcealed);
    EXPECT_FALSE(b.CanMoveUnits(kX, kY, kNx, kNy, one, 1));
    EXPECT_EQ(taken(), target);
    // Another refusal notes nothing.
    b.StackAt(kNx, kNy).Head()->value.SetStatus(UnitStatus::kConcealed);
    b.StackAt(kX, kY).Head()->value.SetStatus(UnitStatus::kFixed);
    EXPECT_EQ(Order({1}, used), "Fixed unit cannot move");
    EXPECT_TRUE(taken().empty());
    EXPECT_TRUE(b.StackAt(kNx, kNy).Head()->value.HasStatus(UnitStatus::kConcealed));
}

struct CostCase {
    const char* name;
    std::function<void(Movement&)> setUp;
    int expectedUsed;
};

TEST_F(Movement, CostsOfOneHex) {
    const std::vector<CostCase> cases = {
        {"clear", [](Movement& m) { m.Place(kX, kY, m.squad[0].get()); }, 4},
        {"primary road ignores the ground conditions",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get());
             m.b.map.Cell(kX, kY).sides[2] = HexsideSet::N;
             m.b.map.Cell(kNx, kNy).sides[2] = HexsideSet::S;
             m.b.params.SetValue(Param::kInfantryHexsideCost + 2, 1);
             m.b.params.SetValue(Param::kInfantryConditions + 0, 50);
         },
         1},
        {"trail at half speed in soft ground",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get());
             m.b.map.Cell(kX, kY).sides[0] = HexsideSet::N;
             m.b.params.SetValue(Param::kInfantryHexsideCost + 0, 4);
             m.b.params.SetValue(Param::kInfantryConditions + 1, 50);
             m.b.groundConditions = 1;
         },
         2},
        {"trees",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get());
             m.b.map.Cell(kNx, kNy).terrain = 6;
             m.b.params.SetValue(Param::kInfantryTerrainCost + 6, 8);
         },
         8},
        {"climbing ten metres",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get());
             m.b.map.SetLevelHeight(1, 10);
             m.b.map.Cell(kNx, kNy).level = 1;
             m.b.params.SetValue(Param::kElevationCost, 2);
         },
         6},
        {"snow with skis",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get());
             m.Place(kX, kY, m.skis.get(), 6);
             m.b.groundConditions = 3;
         },
         1},
        {"overloaded",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get());
             m.Place(kX, kY, m.mortar.get(), 4); // 8 of weight on 6 men
         },
         5},
        {"disrupted",
         [](Movement& m) { m.Place(kX, kY, m.squad[0].get(), -1, UnitStatus::kDisrupted); }, 8},
        {"on the ground", [](Movement& m) { m.Place(kX, kY, m.squad[0].get(), -1, 1); }, 8},
        {"never more than two thirds on the level",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get());
             m.b.map.Cell(kNx, kNy).terrain = 13;
             m.b.params.SetValue(Param::kInfantryTerrainCost + 13, 20);
         },
         16},
        {"the first hex of a phase is never refused for points",
         [](Movement& m) {
             m.Place(kX, kY, m.squad[0].get());
             m.b.map.Cell(kNx, kNy).level = 1; // 50 m up: 4 + 60
         },
         24},
        {"tank forward", [](Movement& m) { m.Place(kX, kY, m.tank[0].get()); }, 2},
        {"tank backing up",
         [](Movement& m) { m.Place(kX, kY, m.tank[0].get())->value.facing = HexsideSet::S; }, 4},
    };
    for (const CostCase& c : cases) {
        NewMap(8, 8);
        c.setUp(*this);
        int used = 0;
        EXPECT_EQ(Order({1}, used), "") << c.name;
        EXPECT_EQ(used, c.expectedUsed) << c.name;
    }
}

TEST_F(Movement, SnowFactorRoundsDownToNothingAndIsChargedOne) {
    Place(kX, kY, squad[0].get());
    Place(kX, kY, skis.get(), 6);
    b.groundConditions = 3;
    b.params.SetValue(Param::kInfantryTerrainCost + 0, 2); // 2 × 0.33334 = 0
    int used = 0;
    EXPECT_EQ(Order({1}, used), "");
    EXPECT_EQ(used, 1);
}

TEST_F(Movement, SecondHexMustFitTheAllowance) {
    Node* s = Place(kX, kY, squad[0].get());
    s->value.movementUsed = 20;
    int used = 0;
    EXPECT_EQ(Order({1}, used), ""); // 20 + 4 = 24 fits exactly
    EXPECT_EQ(used, 24);
}

TEST_F(Movement, MovedUnitsFaceTheMoveSpotTheHexAndLeaveTheirCargoInOrder) {
    Place(kX, kY, truck[0].get());
    Place(kX, kY, squad[0].get());
    Place(kX, kY, mortar.get(), 2);
    Place(kX, kY, squad[0].get(), 4); // a second squad aboard, not selected
    // Selecting the first passenger brings its truck and its mortar along.
    EXPECT_EQ(drive.Move(kX, kY, kNx, kNy, {2}), "");
    EXPECT_EQ(Contents(kNx, kNy), (std::vector<std::string>{"Truck:2", "Squad:6", "Mortar:2"}));
    EXPECT_EQ(Contents(kX, kY), (std::vector<std::string>{"Squad:4"}));
    EXPECT_EQ(b.SightingAt(0, kNx, kNy), 2);
    EXPECT_EQ(b.StackAt(kNx, kNy).Head()->value.movementUsed, 2);
    // The squad riding has used the same share of its allowance as the truck: 2 of 12.
    EXPECT_EQ(b.StackAt(kNx, kNy).Head()->next->value.movementUsed, 4);
    // The driver dropped the undo record after the move.
    EXPECT_FALSE(b.HasUndoRecord());
}

TEST_F(Movement, ExpandSelectionDropsBadPositionsAndCrewlessWeapons) {
    Place(kX, kY, mortar.get());       // 1: nobody mans it
    Place(kX, kY, squad[0].get());     // 2
    Place(kX, kY, rifleType[0].get()); // 3
    Place(kX, kY, squad[0].get(), 3);  // 4
    int positions[8] = {4, 2, 2, 9, -1, 0};
    int count = 6;
    b.ExpandSelection(kX, kY, positions, count, false);
    // 0 is the last unit (4); repeats and positions outside the stack are gone; the rifle
    // goes with the squad that carries it.
    EXPECT_EQ(std::vector<int>(positions, positions + count), (std::vector<int>{2, 3, 4}));
    int withCrewless[8] = {1};
    count = 1;
    b.ExpandSelection(kX, kY, withCrewless, count, false);
    EXPECT_EQ(count, 0);
    withCrewless[0] = 1;
    count = 1;
    b.ExpandSelection(kX, kY, withCrewless, count, true);
    EXPECT_EQ(count, 1);
}

TEST_F(Movement, IntoAHexOfEnemyWrecksAndGunsCapturesTheGuns) {
    Place(kX, kY, squad[0].get());
    PlacedUnit wreck = PlacedUnit::PlacedUnitOfType(truck[1].get());
    wreck.status = UnitStatus::kDestroyed | UnitStatus::kConcealed;
    b.PlaceUnit(wreck, kNx, kNy);
    auto enemyGun = MakeWeapon(kGerman, atGunRecord);
    Place(kNx, kNy, enemyGun.get());
    EXPECT_EQ(drive.Move(kX, kY, kNx, kNy, {1}), "");
    bool gunDestroyed = false;
    for (const PlacedUnit& u : b.StackAt(kNx, kNy)) {
        EXPECT_FALSE(u.HasStatus(UnitStatus::kConcealed));
        if (u.type == enemyGun.get())
            gunDestroyed = u.HasStatus(UnitStatus::kDestroyed);
    }
    EXPECT_TRUE(gunDestroyed);
    EXPECT_EQ(b.lossCounts[ScenarioState::kWeaponLoss * 2 + 1], 1);
}

TEST_F(Movement, TunnelMovesPayByDistanceAndRefuseBerserkUnits) {
    b.params.SetValue(Param::kTunnelMoveCost, 3);
    for (HexPos h : {HexPos(1, 1), HexPos(4, 2)}) {
        b.SetHexFeature(h.x, h.y, HexFeature::kTunnel);
        b.fortificationOwner.At(h.x, h.y) = 0;
    }
    Node* s = Place(1, 1, squad[0].get(), -1, UnitStatus::kPinned | UnitStatus::kOnGround);
    (void)s;
    Place(1, 1, leader[0].get(), -1, UnitStatus::kBerserk);
    int positions[8] = {1, 2};
    int count = 2;
    EXPECT_FALSE(b.TunnelMove(1, 1, 4, 2, positions, count));
    EXPECT_EQ(Contents(1, 1).size(), 2u);
    positions[0] = 1;
    count = 1;
    ASSERT_TRUE(b.TunnelMove(1, 1, 4, 2, positions, count));
    const PlacedUnit& moved = b.StackAt(4, 2).Head()->value;
    EXPECT_EQ(moved.movementUsed, 3 * HexDistance(1, 1, 4, 2));
    EXPECT_TRUE(moved.HasStatus(UnitStatus::kDemoralized));
    EXPECT_FALSE(moved.HasStatus(UnitStatus::kPinned | UnitStatus::kOnGround));
    EXPECT_FALSE(b.HasUndoRecord());
}

TEST_F(Movement, HedgeRowCrossingMakesAVehicleVulnerableAndSpendsItsAllowance) {
    Place(kX, kY, tank[0].get());
    b.map.Cell(kX, kY).sides[6] = HexsideSet::N;
    EXPECT_EQ(drive.Move(kX, kY, kNx, kNy, {1}), "");
    const PlacedUnit& t = b.StackAt(kNx, kNy).Head()->value;
    EXPECT_TRUE(t.HasStatus(UnitStatus::kVulnerable));
    EXPECT_EQ(t.movementUsed, b.MoveAllowance(b.StackAt(kNx, kNy).Head()));
}

TEST_F(Movement, AUnitLeavingItsCarrierIsCheckedAsIfSelected) {
    // A truck carries a squad with its rifle; only the rifle is selected, so the squad
    // walks out of the truck with it and must pass every test of a squad moving alone.
    const std::vector<RefusalCase> cases = {
        {"impassible",
         [](Movement& m) { m.b.SetHexFeature(kNx, kNy, HexFeature::kImpassible); },
         {3},
         "Cannot enter Impassible hex"},
        {"water",
         [](Movement& m) { m.b.map.Cell(kNx, kNy).terrain = 1; },
         {3},
         "Unit is not amphibious and cannot enter water"},
        {"stacking counts the squad leaving",
         [](Movement& m) {
             for (int i = 0; i < 4; ++i)
                 m.Place(kNx, kNy, m.squad[0].get(), 9); // 36 of 40
         },
         {3},
         "Movement exceeds maximum stacking limitation"},
        {"pinned toward the enemy",
         [](Movement& m) {
             m.b.StackAt(kX, kY).Head()->next->value.SetStatus(UnitStatus::kPinned);
             m.Place(2, 0, m.squad[1].get());
         },
         {3},
         "Pinned or Demoralized units can only move away from enemy"},
        {"allowance spent",
         [](Movement& m) { m.b.StackAt(kX, kY).Head()->next->value.movementUsed = 24; },
         {3},
         "Movement allowance exceeded"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap(8, 8);
        Place(kX, kY, truck[0].get());
        Place(kX, kY, squad[0].get());
        Place(kX, kY, rifleType[0].get());
        c.setUp(*this);
        EXPECT_EQ(drive.Move(kX, kY, kNx, kNy, c.positions), c.expected);
        EXPECT_EQ(Contents(kX, kY), (std::vector<std::string>{"Truck:2", "Squad:6", "Rifle:1"}));
    }
    // Into a clear hex the squad walks out with its rifle and pays as if it were selected;
    // the truck stays.
    NewMap(8, 8);
    Place(kX, kY, truck[0].get());
    Place(kX, kY, squad[0].get());
    Place(kX, kY, rifleType[0].get());
    EXPECT_EQ(drive.Move(kX, kY, kNx, kNy, {3}), "");
    EXPECT_EQ(Contents(kX, kY), (std::vector<std::string>{"Truck:2"}));
    EXPECT_EQ(Contents(kNx, kNy), (std::vector<std::string>{"Squad:6", "Rifle:1"}));
    EXPECT_EQ(b.StackAt(kNx, kNy).Head()->value.movementUsed, 4);
    EXPECT_EQ(b.StackAt(kX, kY).Head()->value.movementUsed, 0);
}

TEST_F(Movement, TheBreakdownRollUsesTheCostCharged) {
    // One chance in n per point of cost, times 7 less the reliability (0 here): with
    // n = 100 each point charged adds 0.07. The cost is capped at what is left of the
    // allowance, and the roll takes the capped cost.
    struct Case {
        const char* name;
        std::function<void(Movement&)> setUp;
        int usedBefore;
        double draw; // between the chance of the capped cost and that of the whole cost
    };
    const Case cases[] = {
        // 6 of 12 used; crossing the hedge row costs the whole allowance: 6 are charged
        // (0.42), not 12 (0.84).
        {"hedge row",
         [](Movement& m) {
             m.b.map.Cell(kX, kY).sides[6] = HexsideSet::N;
             m.b.params.SetValue(Param::kTrackedHexsideCost + 6, 2);
         },
         6, 0.6},
        // Nothing used; climbing 50 m costs 2 + 60: 12 are charged (0.84), not 62.
        {"first hex dearer than the allowance",
         [](Movement& m) {
             m.b.map.Cell(kNx, kNy).level = 1;
             m.b.params.SetValue(Param::kElevationCost, 12);
         },
         0, 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap(8, 8);
        b.params.SetValue(Param::kMoveImmobileFactor, 100);
        Node* t = Place(kX, kY, tank[0].get());
        t->value.movementUsed = c.usedBefore;
        c.setUp(*this);
        ASSERT_EQ(b.MoveAllowance(t), 12);
        test_support::ScriptedRandom draws({c.draw});
        ScopedGlobalRandom scoped(draws);
        EXPECT_EQ(drive.Move(kX, kY, kNx, kNy, {1}), "");
        const PlacedUnit& moved = b.StackAt(kNx, kNy).Head()->value;
        EXPECT_EQ(moved.movementUsed, 12);
        EXPECT_FALSE(moved.HasStatus(UnitStatus::kImmobile));
    }
}

} // namespace
} // namespace battle_script
