// Off-map support as the editor makes it: which units qualify, the add dialog's defaults,
// the entry from its texts, the rows and the View/Delete list's Delete, Increase and
// Decrease.

#include <gtest/gtest.h>

#include "common/GameTables.h"
#include "common/VehicleNode.h"
#include "common/WeaponNode.h"
#include "scened/SupportDefaults.h"
#include "scened/SupportListModel.h"

namespace {

class SupportTest : public ::testing::Test {
protected:
    SupportTest() {
        indirect.flags = WeaponFlags::kIndirectFire;
        indirect.name = "Mortar";
        direct.name = "Gun";
        aircraft.flags = VehicleFlags::kAircraft;
        helicopter.flags = VehicleFlags::kHelicopter;
        both.flags = VehicleFlags::kAircraft | VehicleFlags::kHelicopter;
        mortarCarrier.weapons.Append(indirect);
        mortarCarrier.weapons.Append(direct);
        tank.weapons.Append(direct);
        tank.weapons.Append(indirect);
    }
    std::unique_ptr<VehicleNode> Vehicle(const VehicleRecord& r, const char* name = "Vehicle") {
        auto v = std::make_unique<VehicleNode>(0, nullptr);
        v->SetVehicleRecord(&r);
        v->SetName(name);
        return v;
    }
    std::unique_ptr<WeaponNode> Weapon(const WeaponRecord* r, std::int32_t strength) {
        auto w = std::make_unique<WeaponNode>(0, nullptr);
        w->SetWeaponRecord(r);
        w->SetStrength(strength);
        return w;
    }

    WeaponRecord indirect, direct;
    VehicleRecord aircraft, helicopter, both, plain, mortarCarrier, tank;
};

TEST_F(SupportTest, WhichUnitsMayBeSupportAndWhatTheDialogOffers) {
    const auto mortar = Weapon(&indirect, 3);
    const auto gun = Weapon(&direct, 2);
    const auto noRecord = Weapon(nullptr, 1);
    const auto plane = Vehicle(aircraft);
    const auto heli = Vehicle(helicopter);
    const auto planeAndHeli = Vehicle(both);
    const auto truck = Vehicle(plain);           // no mounted weapons, no flags
    const auto carrier = Vehicle(mortarCarrier); // first mounted weapon indirect
    const auto tankNode = Vehicle(tank);         // indirect only as its second weapon
    const struct {
        const char* name;
        const UnitNode* unit;
        bool capable;
        std::int32_t minimum, maximum, number;
    } cases[] = {
        {"a mortar of strength 3", mortar.get(), true, 1, 3, 3},
        {"a direct-fire gun", gun.get(), false, 1, 3, 2},
        {"a weapon without record", noRecord.get(), false, 1, 3, 1},
        {"an aircraft", plane.get(), true, 6, 9, 1},
        {"a helicopter", heli.get(), true, 3, 4, 1},
        {"aircraft and helicopter", planeAndHeli.get(), true, 6, 9, 1},
        {"a vehicle without mounted weapons", truck.get(), false, 1, 3, 1},
        {"a carrier whose first weapon fires indirect", carrier.get(), true, 1, 3, 1},
        {"a tank without an indirect-fire first weapon", tankNode.get(), false, 1, 3, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSupportCapable(c.unit), c.capable) << c.name;
        const SupportDefaults d = SupportDefaults::For(*c.unit);
        EXPECT_EQ(d.minimumDelay, c.minimum) << c.name;
        EXPECT_EQ(d.maximumDelay, c.maximum) << c.name;
        EXPECT_EQ(d.number, c.number) << c.name;
        EXPECT_EQ(d.missions, 1);
        EXPECT_FALSE(d.availableFirstTurn);
    }
    EXPECT_FALSE(IsSupportCapable(nullptr));
    // A helicopter without mounted weapons is decided by its own flags.
    VehicleRecord bare = helicopter;
    EXPECT_TRUE(IsSupportCapable(Vehicle(bare).get()));
}

TEST_F(SupportTest, TheEntryFromTheDialogsTextsAndItsRow) {
    const auto mortar = Weapon(&indirect, 3);
    mortar->SetName("60mm Mortar");
    SupportEntry e = SupportDefaults::Entry(*mortar, {"2", "5", "3", "abc", true});
    EXPECT_EQ(e.type, mortar.get());
    EXPECT_EQ(e.minimumDelay, 2);
    EXPECT_EQ(e.maximumDelay, 5);
    EXPECT_EQ(e.number, 3);
    EXPECT_EQ(e.missions, 0); // letters give 0
    EXPECT_EQ(e.availableTurn, 1);
    EXPECT_EQ(SupportRowText(e), std::string(NationName(0)) +
                                     ", 60mm Mortar (x3) Min Delay = 2, Max Delay = 5, "
                                     "Missions = 0, AVAILABLE");
    e = SupportDefaults::Entry(*mortar, {"99999999999", "-99999999999", "1", "4", false});
    EXPECT_EQ(e.minimumDelay, INT32_MAX);
    EXPECT_EQ(e.maximumDelay, INT32_MIN);
    EXPECT_EQ(e.availableTurn, -1);
    EXPECT_EQ(SupportRowText(e).find("AVAILABLE"), std::string::npos);
}

TEST_F(SupportTest, TheListFindsTheRowAgainByItsEntry) {
    const auto a = Weapon(&indirect, 1);
    a->SetName("A Mortar");
    const auto b = Weapon(&indirect, 1);
    b->SetName("B Mortar");
    SupportList list;
    // Added B first: the rows are sorted by text.
    SupportEntry eb = SupportDefaults::Entry(*b, {"1", "3", "1", "1", false});
    SupportEntry ea = SupportDefaults::Entry(*a, {"1", "3", "9", "1", false});
    list.Append(eb);
    list.Append(ea);
    SupportListModel m(list);
    ASSERT_EQ(m.Rows().size(), 2u);
    EXPECT_EQ(m.Rows()[0].entry->value.type, a.get());
    EXPECT_EQ(m.Selection(), -1);
    // Nothing happens without a selection.
    EXPECT_FALSE(m.Increase());
    EXPECT_FALSE(m.Decrease());
    EXPECT_FALSE(m.Delete());
    EXPECT_FALSE(m.Changed());

    // Rows of one name sort by the number's text: "(x2)" before "(x9)", and "(x10)" before
    // both. Increase moves the row of 9 to the top, and the selection follows its entry.
    const auto a2 = Weapon(&indirect, 1);
    a2->SetName("A Mortar");
    list.Append(SupportDefaults::Entry(*a2, {"1", "3", "2", "1", false}));
    SupportListModel n(list);
    ASSERT_EQ(n.Rows().size(), 3u);
    EXPECT_EQ(n.Rows()[0].entry->value.number, 2);
    n.Select(1);
    const SupportList::Node* nine = n.Rows()[1].entry;
    ASSERT_EQ(nine->value.number, 9);
    ASSERT_TRUE(n.Increase());
    EXPECT_EQ(nine->value.number, 10);
    EXPECT_EQ(n.Selection(), 0);
    EXPECT_EQ(n.Rows()[0].entry, nine);
    EXPECT_NE(n.Rows()[0].text.find("(x10)"), std::string::npos);
    ASSERT_TRUE(n.Decrease());
    EXPECT_EQ(nine->value.number, 9);
    EXPECT_EQ(n.Selection(), 1);
    EXPECT_EQ(n.Rows()[1].entry, nine);
    EXPECT_TRUE(n.Changed());
    // A number of 1 stays.
    n.Select(2);
    ASSERT_EQ(n.Rows()[2].entry->value.number, 1);
    EXPECT_FALSE(n.Decrease());
    EXPECT_EQ(n.Rows()[2].entry->value.number, 1);

    // Deleting the last row selects the new last; deleting the only one selects none.
    EXPECT_TRUE(n.Delete());
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(n.Selection(), 1);
    n.Select(0);
    EXPECT_TRUE(n.Delete());
    EXPECT_EQ(n.Selection(), 0);
    EXPECT_TRUE(n.Delete());
    EXPECT_EQ(n.Selection(), -1);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(n.Rows().empty());
}

} // namespace
