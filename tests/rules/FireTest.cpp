// Fire validation and resolution: the reason a fire order is refused, hits and losses with
// scripted draws, penetration against a vehicle's protection, one vehicle destroyed per hex and
// impact, explosions along the line, support missions, smoke, illumination, clearing of hex
// features, and spent weapons.

#include <string>
#include <vector>

#include "BattleScript.h"
#include "common/HexFeature.h"

namespace battle_script {
namespace {

using Stack = std::vector<std::string>;

class FireTest : public Fixture {
public:
    FireTest() {
        mgBurst.lethality = 1000;
        mgBurst.penetration = 8;
        mgBurst.effectiveRange = 6;
        mgRecord.crew = 1;
        mgRecord.reliability = 4;
        mgRecord.name = "MG";
        mgRecord.loads.Append(mgBurst);
        mg = MakeWeapon(kAmerican, mgRecord);
        tankShell.lethality = 1000;
        tankGunRecord.loads.Clear();
        tankGunRecord.loads.Append(tankShell);
        charge.lethality = 50;
        charge.penetration = 20;
        charge.reliability = 6;
        chargeRecord.flags = WeaponFlags::kSingleUse;
        chargeRecord.name = "Charge";
        chargeRecord.loads.Append(charge);
        chargeType = MakeWeapon(kAmerican, chargeRecord);
        smokeShell.flags = LoadFlags::kSmoke | LoadFlags::kIndirectFire;
        smokeShell.effectiveRange = 20;
        smokeRecord.flags = WeaponFlags::kIndirectFire;
        smokeRecord.name = "Smoke";
        smokeRecord.loads.Append(smokeShell);
        smokeType = MakeWeapon(kAmerican, smokeRecord);
        barrage.lethality = 500;
        barrage.penetration = 10;
        barrage.explosionLength = 3;
        barrage.flags = LoadFlags::kIndirectFire;
        artilleryRecord.flags = WeaponFlags::kIndirectFire;
        artilleryRecord.name = "Artillery";
        artilleryRecord.loads.Append(barrage);
        artillery = MakeWeapon(kAmerican, artilleryRecord);
    }
    std::string Validate(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         std::vector<int> positions) {
        String result;
        b.ValidateFire(result, positions.data(), static_cast<int>(positions.size()), x1, y1, x2,
                       y2);
        return result.c_str();
    }

    LoadRecord mgBurst, charge, smokeShell, barrage;
    WeaponRecord mgRecord, chargeRecord, smokeRecord, artilleryRecord;
    std::unique_ptr<WeaponNode> mg, chargeType, smokeType, artillery;
};

TEST_F(FireTest, ValidationReasons) {
    NewMap(12, 12);
    Place(2, 9, squad[0].get());
    Place(2, 9, rifleType[0].get());
    Place(2, 9, rifleType[0].get());
    Place(2, 9, mortar.get());
    Place(6, 6, squad[1].get());
    EXPECT_EQ(Validate(2, 9, 2, 0, {}), "No units have been selected to fire");
    EXPECT_EQ(Validate(6, 6, 2, 9, {1}), "Cannot fire units from other side");
    // One weapon out of range gives its own reason, two give the general one.
    EXPECT_EQ(Validate(2, 9, 2, 0, {1, 2}), "Range exceeds weapon maximum");
    EXPECT_EQ(Validate(2, 9, 2, 0, {2, 3}), "No valid firing units have been selected");
    // The mortar reaches where the rifles do not: the order stands.
    EXPECT_EQ(Validate(2, 9, 2, 0, {2, 3, 4}), "");
    EXPECT_EQ(Validate(2, 9, 2, 8, {4}), "Range is less than weapon minimum");
    // Both rifles blocked by a wood between: the line-of-sight reason, not the general one.
    b.map.Cell(2, 7).terrain = 6;
    b.params.SetValue(Param::kTerrainHeight + 6, 12);
    EXPECT_EQ(Validate(2, 9, 2, 6, {2, 3}), "Line-Of-Sight is blocked by terrain at (2, 7)");
    // A stale blocking hex does not leak into a later order without line-of-sight tests.
    EXPECT_EQ(Validate(2, 9, 2, 0, {2, 3}), "No valid firing units have been selected");
    // Smoke needs an allowance unless the weapon is used once.
    Place(2, 9, smokeType.get());
    b.smokeAllowance[0] = 0;
    EXPECT_EQ(Validate(2, 9, 2, 0, {5}), "Current side has no smoke allowance");
    smokeRecord.flags |= WeaponFlags::kSingleUse;
    EXPECT_EQ(Validate(2, 9, 2, 0, {5}), "");
}

TEST_F(FireTest, AHitOnStandingMenFollowsTheScriptedDraws) {
    Place(2, 5, squad[0].get());
    Node* gun = Place(2, 5, mg.get());
    Node* target = Place(2, 3, squad[1].get());
    // Condition loss 33 (0.5, 0.9), losses 4 (0.5, 0.5), morale passes (0.1), no light
    // piece dropped (0.9), the gun wears to 95 % (0.55).
    DrawScript draws({0.5, 0.9, 0.5, 0.5, 0.1, 0.9, 0.55});
    ScopedGlobalRandom scoped(draws);
    EXPECT_EQ(drive.Fire(2, 5, 2, 3, {2}), "4");
    EXPECT_TRUE(draws.AllUsed());
    EXPECT_EQ(target->value.strength, 2);
    EXPECT_EQ(target->value.condition, 67);
    EXPECT_TRUE(target->value.HasStatus(UnitStatus::kOnGround));
    EXPECT_TRUE(target->value.HasStatus(UnitStatus::kDisrupted));
    EXPECT_EQ(gun->value.condition, 95);
    EXPECT_EQ(gun->value.movementUsed, 1);
    EXPECT_EQ(b.StackAt(2, 5).Head()->value.movementUsed, 8); // a third of the gun's shots
}

TEST_F(FireTest, OneImpactDestroysAtMostOneVehicleOfAHex) {
    Place(2, 5, tank[0].get());
    Place(2, 5, tankGun[0].get());
    Place(2, 3, truck[1].get());
    Place(2, 3, truck[1].get());
    // First truck: condition loss (2 draws), losses 2 (2 draws), not immobilised (0.9).
    // Second truck at factor 0: the two loss draws of each kind and nothing else. Then the
    // gun's wear.
    DrawScript draws({0.5, 0.5, 0.5, 0.9, 0.9, 0.5, 0.5, 0.5, 0.5, 0.5});
    ScopedGlobalRandom scoped(draws);
    EXPECT_EQ(drive.Fire(2, 5, 2, 3, {2}), "2");
    EXPECT_TRUE(draws.AllUsed());
    EXPECT_EQ(Contents(2, 3), (Stack{"Truck:2", "Truck:0"}));
    EXPECT_TRUE(b.StackAt(2, 3).Tail()->value.HasStatus(UnitStatus::kDestroyed));
    EXPECT_FALSE(b.StackAt(2, 3).Head()->value.HasStatus(UnitStatus::kDestroyed));
    EXPECT_TRUE(b.ImpactFlag());
}

TEST_F(FireTest, ExplosionsRunAlongTheFixedDirectionAndStopAtTheMapEdge) {
    // On an 8 × 8 map the fixed direction is SW: from (1, 3) to (0, 3), then off the map.
    ASSERT_EQ(b.FixedScatterDirection(), HexsideSet::SW);
    Node* first = Place(1, 3, squad[1].get());
    Node* second = Place(0, 3, squad[1].get());
    Node* spared = Place(2, 3, squad[1].get());
    Random seeded(5);
    ScopedGlobalRandom scoped(seeded);
    String result;
    b.SupportFire(result, artillery.get(), 0, 0, 1, 3);
    EXPECT_NE(result, "");
    EXPECT_LT(first->value.condition, 100);
    EXPECT_LT(second->value.condition, 100);
    EXPECT_EQ(spared->value.condition, 100);
    EXPECT_EQ(b.SupportEffectRadius(artillery.get(), 0, 0, 1, 3), 3);
    String none;
    b.SupportFire(none, artillery.get(), 0, 5, 1, 3);
    EXPECT_EQ(none, "");
}

// Penetration against a vehicle's protection (here only its armour of 20, on open ground):
// the ratio t = penetration / protection scales the effect. Every loss value is 1 % of its
// base and a vehicle takes the full effect, so the condition loss is half the effect and
// shows the scaling: 20 at full effect (lethality 40).
struct PenetrationCase {
    // Test names show the case, not the bytes of the parameter.
    friend void PrintTo(const PenetrationCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::int32_t penetration;
    bool vehicleTargetsOnly;
    std::int32_t conditionAfter;
};

class PenetrationTest : public FireTest, public ::testing::WithParamInterface<PenetrationCase> {};

TEST_P(PenetrationTest, TheRatioToProtectionScalesTheEffectOnAVehicle) {
    const PenetrationCase& c = GetParam();
    b.params.SetValue(Param::kFireLow, 100);
    b.params.SetValue(Param::kFireHigh, 100);
    b.params.SetValue(Param::kVehicleFireFactor, 100);
    LoadRecord shell;
    shell.lethality = 40;
    shell.penetration = c.penetration;
    shell.effectiveRange = 10; // range 2 is within half of it: no range factor
    shell.flags = c.vehicleTargetsOnly ? LoadFlags::kVehicleTargetsOnly : 0;
    WeaponRecord gunRecord = tankGunRecord;
    gunRecord.loads.Clear();
    gunRecord.loads.Append(shell);
    auto gun = MakeWeapon(kAmerican, gunRecord);
    VehicleRecord carRecord;
    carRecord.armor = 20; // below the hard armour value: the facing does not matter
    carRecord.crew = 2;
    carRecord.speed = 12;
    carRecord.name = "Car";
    auto car = MakeVehicle(kGerman, carRecord);
    Place(2, 5, tank[0].get());
    Place(2, 5, gun.get());
    Node* target = Place(2, 3, car.get());
    ASSERT_EQ(b.Protection(target, HexPos(2, 5), 2, 3, false), 20);

    // Condition loss (the draw within the range, then no rounding up), losses (the same:
    // none), then the gun's wear.
    DrawScript draws({0.5, 0.999, 0.5, 0.999, 0.5});
    ScopedGlobalRandom scoped(draws);
    EXPECT_EQ(drive.Fire(2, 5, 2, 3, {2}), "0");
    EXPECT_TRUE(draws.AllUsed());
    EXPECT_EQ(target->value.condition, c.conditionAfter);
    EXPECT_FALSE(target->value.HasStatus(UnitStatus::kDestroyed));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PenetrationTest,
    ::testing::Values(
        PenetrationCase{"WellBelowHalfDoesNothing", 8, true, 100},
        PenetrationCase{"ExactlyHalfDoesNothing", 10, false, 100},
        PenetrationCase{"ThreeQuartersGivesHalf", 15, false, 90},
        PenetrationCase{"ThreeQuartersVehicleTargetsOnlyGivesHalf", 15, true, 90},
        PenetrationCase{"EqualGivesFull", 20, false, 80},
        PenetrationCase{"EqualVehicleTargetsOnlyGivesFull", 20, true, 80},
        PenetrationCase{"OneAndAHalfTimesGivesFull", 30, false, 80},
        PenetrationCase{"OneAndAHalfTimesVehicleTargetsOnlyGivesFiveQuarters", 30, true, 75},
        PenetrationCase{"TwiceVehicleTargetsOnlyGivesOneAndAHalf", 40, true, 70},
        PenetrationCase{"FourTimesVehicleTargetsOnlyStaysAtOneAndAHalf", 80, true, 70},
        PenetrationCase{"FourTimesGivesFull", 80, false, 80}),
    [](const ::testing::TestParamInfo<PenetrationCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(FireTest, SupportFireCanDestroySeveralVehiclesOfAHex) {
    Place(4, 4, truck[1].get());
    Place(4, 4, truck[1].get());
    barrage.lethality = 5000;
    b.params.SetValue(Param::kImmobileProbability, 0);
    artilleryRecord.loads.Clear();
    artilleryRecord.loads.Append(barrage);
    Random seeded(11);
    ScopedGlobalRandom scoped(seeded);
    String result;
    b.SupportFire(result, artillery.get(), 0, 0, 4, 4);
    EXPECT_EQ(result, "4");
    EXPECT_EQ(Contents(4, 4), (Stack{"Truck:0", "Truck:0"}));
}

TEST_F(FireTest, SmokeIlluminationAndClearing) {
    b.smokeAllowance[0] = 2;
    b.illuminationAllowance[0] = 1;
    b.SmokeAndIllumination(&smokeRecord, &smokeShell, 3, 3, 0);
    EXPECT_EQ(b.smoke.At(3, 3), 0);
    EXPECT_EQ(b.smokeAllowance[0], 1);
    smokeRecord.flags |= WeaponFlags::kSingleUse;
    b.SmokeAndIllumination(&smokeRecord, &smokeShell, 4, 4, 0);
    EXPECT_EQ(b.smoke.At(4, 4), 0);
    EXPECT_EQ(b.smokeAllowance[0], 1); // a single-use weapon spends nothing
    b.map.Cell(5, 5).terrain = 1;
    b.SmokeAndIllumination(&smokeRecord, &smokeShell, 5, 5, 0);
    EXPECT_EQ(b.smoke.At(5, 5), -1); // no smoke on water

    LoadRecord flare;
    flare.flags = LoadFlags::kIllumination;
    flare.explosionRadius = 2;
    flare.reliability = 2; // works 80 % of the time
    {
        DrawScript fails({0.9});
        ScopedGlobalRandom scoped(fails);
        b.SmokeAndIllumination(&rifleRecord, &flare, 3, 3, 0);
    }
    EXPECT_EQ(b.illuminationAllowance[0], 1);
    EXPECT_FALSE(b.IsHexLit(3, 3));
    {
        DrawScript works({0.1});
        ScopedGlobalRandom scoped(works);
        b.SmokeAndIllumination(&rifleRecord, &flare, 3, 3, 0);
    }
    EXPECT_EQ(b.illuminationAllowance[0], 0);
    EXPECT_TRUE(b.IsHexLit(4, 4));

    LoadRecord demolition;
    demolition.flags = LoadFlags::kDemolition;
    demolition.reliability = 6;
    b.SetHexFeature(2, 2, HexFeature::kTellerMine | HexFeature::kBarriers | HexFeature::kBunker);
    {
        DrawScript works({0.5});
        ScopedGlobalRandom scoped(works);
        b.ClearHexFeatures(&demolition, 2, 2);
    }
    EXPECT_EQ(b.HexFeatures(2, 2), HexFeature::kBunker);
}

TEST_F(FireTest, ChargesFiredIntoTheirOwnHexEachFireOnceThoughTheStackShifts) {
    Place(3, 3, chargeType.get());
    Place(3, 3, chargeType.get());
    Node* enemy = Place(3, 3, tank[1].get());
    Place(3, 2, squad[0].get()); // the friendly hex next to it
    EXPECT_EQ(Validate(3, 3, 3, 3, {1, 2}), "");
    Random seeded(3);
    ScopedGlobalRandom scoped(seeded);
    String result;
    const int positions[2] = {1, 2};
    b.Fire(result, 3, 3, 3, 3, positions, 2);
    // Both charges are spent; the tank was fired at (twice).
    for (const PlacedUnit& u : b.StackAt(3, 3))
        EXPECT_NE(u.type, chargeType.get());
    (void)enemy;
}

TEST_F(FireTest, ASuicideWeaponCostsItsOwnerItsCrewAfterItIsSpent) {
    WeaponRecord suicideRecord = chargeRecord;
    suicideRecord.flags = WeaponFlags::kSingleUse | WeaponFlags::kSuicide;
    suicideRecord.crew = 2;
    suicideRecord.loads.Clear();
    LoadRecord bomb = charge;
    bomb.effectiveRange = 2;
    suicideRecord.loads.Append(bomb);
    auto suicide = MakeWeapon(kAmerican, suicideRecord);
    Node* owner = Place(2, 5, squad[0].get());
    Place(2, 5, suicide.get());
    Place(2, 4, squad[1].get());
    Random seeded(9);
    ScopedGlobalRandom scoped(seeded);
    EXPECT_NE(drive.Fire(2, 5, 2, 4, {2}), "");
    EXPECT_EQ(Contents(2, 5), (Stack{"Squad:4"}));
    EXPECT_EQ(owner->value.strength, 4);
}

TEST_F(FireTest, AFlyingGunshipsShotIsChargedToItsPassengers) {
    // A helicopter in the air with a door gun and a squad aboard: the flying owner pays
    // nothing for the shot, the squad riding behind it pays its share.
    VehicleRecord heliRecord = truckRecord;
    heliRecord.flags = VehicleFlags::kHelicopter;
    heliRecord.name = "Helicopter";
    auto heli = MakeVehicle(kAmerican, heliRecord);
    WeaponRecord doorGunRecord = mgRecord;
    doorGunRecord.flags = WeaponFlags::kOnVehicle;
    doorGunRecord.name = "Door Gun";
    auto doorGun = MakeWeapon(kAmerican, doorGunRecord);
    Node* h = Place(2, 5, heli.get());
    Node* gun = Place(2, 5, doorGun.get());
    Node* riders = Place(2, 5, squad[0].get());
    Place(2, 3, squad[1].get());
    ASSERT_TRUE(h->value.IsFlying());
    Random seeded(5);
    ScopedGlobalRandom scoped(seeded);
    EXPECT_EQ(drive.Fire(2, 5, 2, 3, {2}).rfind("refused", 0), std::string::npos);
    EXPECT_EQ(gun->value.movementUsed, 1);
    EXPECT_EQ(h->value.movementUsed, 0);
    EXPECT_EQ(riders->value.movementUsed, 8); // a third of the gun's shots
}

} // namespace
} // namespace battle_script
