// The texts and choices of the unit-command dialogs: load rows with their marks, support
// rows with their suffixes and the support button's states and presses, the targetting
// dialog's weapon and load lists, and the choices that must not reach the rules as -1.

#include <gtest/gtest.h>

#include "common/SupportEntry.h"
#include "shell/UnitCommandRows.h"
#include "tests/rules/RulesFixture.h"

namespace {

// Sets just the name and flags; the other fields keep their defaults.
LoadRecord MakeLoad(const char* name, std::uint32_t flags) {
    LoadRecord l;
    l.name = name;
    l.flags = flags;
    return l;
}

// Smoke comes before indirect fire, and indirect fire before vehicle only. The X depends on the
// number passed for the load's own kind: a smoke load with 0 smoke and 5 illumination is still
// marked.
TEST(LoadRowText, TheFirstFlagThatAppliesGivesTheMarkAndSuffix) {
    struct Case {
        std::uint32_t flags;
        int smoke, illumination;
        const char* row;
    } cases[] = {
        {0, 0, 0, "HE"},
        {LoadFlags::kSmoke, 2, 0, "HE (Smoke)"},
        {LoadFlags::kSmoke, 0, 5, "X HE (Smoke)"},
        {LoadFlags::kSmoke | LoadFlags::kIndirectFire, 0, 0, "X HE (Smoke)"},
        {LoadFlags::kIllumination, 3, 0, "X HE (Illumination)"},
        {LoadFlags::kIllumination, 0, 1, "HE (Illumination)"},
        {LoadFlags::kIndirectFire, 0, 0, "HE (Indirect Fire)"},
        {LoadFlags::kIndirectFire | LoadFlags::kVehicleTargetsOnly, 0, 0, "HE (Indirect Fire)"},
        {LoadFlags::kVehicleTargetsOnly, 0, 0, "HE (Vehicle Only)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(LoadRowText(MakeLoad("HE", c.flags), c.smoke, c.illumination), c.row);
    }
}

// The arguments are the chosen row, the current load and the number of loads, so with 3 loads row
// 3 is already outside. SupportRow instead turns "no row" into the first row.
TEST(ChosenLoad, NoRowOrARowOutsideTheLoadsKeepsTheCurrentLoad) {
    EXPECT_EQ(ChosenLoad(2, 0, 3), 2);
    EXPECT_EQ(ChosenLoad(-1, 1, 3), 1);
    EXPECT_EQ(ChosenLoad(3, 1, 3), 1);
    EXPECT_EQ(SupportRow(-1), 0);
    EXPECT_EQ(SupportRow(2), 2);
}

class SupportRowsTest : public RulesFixture {
protected:
    SupportRowsTest() {
        NewMap(8, 8);
        b.turn.turn = 3;
        b.turn.side = 0;
        squad[0]->SetName("Battery");
        // An available turn of -1 means the support has not been called.
        Add(squad[0].get(), 2, 1, 3, 2, -1);
        Add(squad[1].get(), 1, 1, 1, 1, 3); // the other side: not listed
        // Available in the current turn 3 but without missions, to show that the turn alone does
        // not enable the button.
        Add(leader[0].get(), 1, 1, 2, 0, 3);
    }
    void Add(const UnitNode* type, int number, int minDelay, int maxDelay, int missions, int turn) {
        SupportEntry e;
        e.type = type;
        e.number = number;
        e.minimumDelay = minDelay;
        e.maximumDelay = maxDelay;
        e.missions = missions;
        e.availableTurn = turn;
        b.support.Append(e);
    }
};

TEST_F(SupportRowsTest, RowsOfTheSideToMoveWithTheirStateAndButton) {
    // The rows are pointers to the entries, so each press below shows in the next text and button
    // state.
    std::vector<SupportEntry*> rows = SupportEntriesOfSideToMove(b);
    ASSERT_EQ(rows.size(), 2u);
    const std::string nation = NationName(kAmerican);
    EXPECT_EQ(SupportRowText(b, *rows[0]),
              nation + " (x2) Battery, Min Delay = 1, Max Delay = 3, Missions = 2");
    // Available this turn but no missions left: no suffix, the button disabled.
    EXPECT_EQ(SupportRowText(b, *rows[1]),
              nation + " (x1) Leader, Min Delay = 1, Max Delay = 2, Missions = 0");
    const SupportButton none = SupportButtonFor(b, rows[1]);
    EXPECT_FALSE(none.enabled);
    EXPECT_STREQ(none.label, "Call");
    // A press on the disabled button does nothing, and the available turn stays as it was.
    EXPECT_EQ(PressSupportButton(b, *rows[1]), SupportAction::None);
    EXPECT_EQ(rows[1]->availableTurn, 3);
    EXPECT_FALSE(SupportButtonFor(b, nullptr).enabled);

    // Call: the arrival turn rolls into the future, "CALLED", the button cancels.
    ScriptedRandom draws({0.99});
    ScopedGlobalRandom scope(draws);
    EXPECT_STREQ(SupportButtonFor(b, rows[0]).label, "Call");
    EXPECT_EQ(PressSupportButton(b, *rows[0]), SupportAction::Call);
    EXPECT_EQ(rows[0]->availableTurn, 6);
    // The last 8 characters are exactly ", CALLED", so nothing may follow the suffix.
    EXPECT_EQ(SupportRowText(b, *rows[0]).substr(SupportRowText(b, *rows[0]).size() - 8),
              ", CALLED");
    const SupportButton cancel = SupportButtonFor(b, rows[0]);
    EXPECT_TRUE(cancel.enabled);
    EXPECT_STREQ(cancel.label, "Cancel");
    EXPECT_EQ(PressSupportButton(b, *rows[0]), SupportAction::Cancel);
    EXPECT_EQ(rows[0]->availableTurn, -1);
    EXPECT_STREQ(SupportButtonFor(b, rows[0]).label, "Call");

    // Arrived: "AVAILABLE", Target spends a mission.
    rows[0]->availableTurn = 3;
    // Still two missions: neither calling nor cancelling has used one up.
    EXPECT_NE(SupportRowText(b, *rows[0]).find(", Missions = 2, AVAILABLE"), std::string::npos);
    EXPECT_STREQ(SupportButtonFor(b, rows[0]).label, "Target");
    EXPECT_EQ(PressSupportButton(b, *rows[0]), SupportAction::Target);
    EXPECT_EQ(rows[0]->missions, 1);
    // Targeting moves the entry on to turn 4, so it cannot be targeted again in this turn.
    EXPECT_EQ(rows[0]->availableTurn, 4);
}

class TargettingRowsTest : public RulesFixture {
protected:
    TargettingRowsTest() {
        // The fixture's own record is changed, since the ground support test expects these three
        // loads from the fixture's mortar as well.
        mortarRecord.loads.Clear();
        mortarRecord.loads.Append(MakeLoad("HE", LoadFlags::kIndirectFire));
        mortarRecord.loads.Append(MakeLoad("AP", 0));
        mortarRecord.loads.Append(MakeLoad("WP", LoadFlags::kSmoke));
        heliRecord = truckRecord;
        // Replaces the flags copied from the truck instead of adding to them.
        heliRecord.flags = VehicleFlags::kHelicopter;
        heliRecord.weapons.Append(mortarRecord);
        heliRecord.weapons.Append(mgRecord);
        heli = MakeVehicle(kAmerican, heliRecord);
    }
    // Declared before heli, so the record outlives the vehicle made from it.
    VehicleRecord heliRecord;
    std::unique_ptr<VehicleNode> heli;
};

TEST_F(TargettingRowsTest, HelicoptersOfferTheirMountedWeaponsWithoutMarks) {
    const std::vector<const WeaponRecord*> weapons = SupportWeapons(*heli);
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(weapons[0]->name, "Mortar");
    EXPECT_EQ(weapons[1]->name, "MG");
    EXPECT_TRUE(IsHelicopterSupport(*heli));
    std::vector<std::string> rows;
    for (const LoadRecord& l : weapons[0]->loads)
        rows.push_back(TargettingLoadRowText(*heli, l, 0, 0));
    // HE and AP appear bare, with or without indirect fire. Smoke still follows the number left,
    // so WP gets its X at 0.
    EXPECT_EQ(rows, (std::vector<std::string>{"HE", "AP", "X WP (Smoke)"}));
}

TEST_F(TargettingRowsTest, GroundSupportMarksLoadsWithoutIndirectFire) {
    const std::vector<const WeaponRecord*> weapons = SupportWeapons(*mortar);
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_FALSE(IsHelicopterSupport(*mortar));
    std::vector<std::string> rows;
    for (const LoadRecord& l : weapons[0]->loads)
        rows.push_back(TargettingLoadRowText(*mortar, l, 1, 0));
    // AP is marked because it lacks indirect fire. WP lacks it too, but as a smoke load it goes by
    // the number passed, here 1.
    EXPECT_EQ(rows, (std::vector<std::string>{"HE", "X AP", "WP (Smoke)"}));
    // A squad has no weapon of its own: no rows.
    EXPECT_TRUE(SupportWeapons(*squad[0]).empty());
}

TEST_F(TargettingRowsTest, TheBackdropCellIsANonNegativeRemainder) {
    heli->SetId(7);
    // Id and both coordinates are added and taken modulo 6: 7 + 2 + 3 = 12 gives cell 0.
    EXPECT_EQ(BackdropCell(*heli, 2, 3), 0);
    EXPECT_EQ(BackdropCell(*heli, 0, 0), 1);
    heli->SetId(-20);
    EXPECT_EQ(BackdropCell(*heli, 0, 1), 5); // -19 gives cell 5, not -1
    // The sums here run from -22 to -10. As unsigned, a negative cell becomes a huge number, so
    // one comparison checks both ends of the range 0 to 5.
    for (int x = -1; x < 12; ++x)
        EXPECT_LT(static_cast<unsigned>(BackdropCell(*heli, x, -1)), 6u);
}

} // namespace
