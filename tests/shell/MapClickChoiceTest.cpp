// The order a right click or a drag's end gives, on a small battle: the precedence of
// remote control, a pending support mission, an empty selection and fire mode over the
// assault of an adjacent enemy combat hex and the move.

#include <gtest/gtest.h>

#include "shell/MapClickChoice.h"
#include "tests/rules/RulesFixture.h"

namespace {

class MapClickChoiceTest : public RulesFixture {
protected:
    void SetUp() override {
        NewMap(10, 10);
        Place(4, 4, squad[0].get());
        Place(4, 3, squad[1].get());  // adjacent enemy combat unit
        Place(5, 5, germanMg.get());  // adjacent enemy hex of only a weapon
        Place(4, 6, squad[1].get());  // two hexes away
        Place(3, 4, leader[0].get()); // adjacent, own side
    }
    std::unique_ptr<WeaponNode> germanMg = MakeWeapon(kGerman, mgRecord);

    MapClick Click(HexPos target, bool drag = false) const {
        MapClick c;
        c.drag = drag;
        c.hotSpot = HexPos(4, 4);
        c.target = target;
        return c;
    }
};

TEST_F(MapClickChoiceTest, TheTargetHexDecidesBetweenAssaultAndMove) {
    struct Case {
        HexPos target;
        MapOrder rightClick, drag;
    } cases[] = {
        {{4, 3}, MapOrder::Assault, MapOrder::Assault},      // adjacent enemy squad
        {{4, 6}, MapOrder::Move, MapOrder::MoveAlongPath},   // enemy, not adjacent
        {{3, 4}, MapOrder::Move, MapOrder::MoveAlongPath},   // own side
        {{5, 5}, MapOrder::Move, MapOrder::MoveAlongPath},   // only a weapon
        {{4, 5}, MapOrder::Move, MapOrder::MoveAlongPath},   // empty
        {{20, 20}, MapOrder::Move, MapOrder::MoveAlongPath}, // off the map
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target);
        EXPECT_EQ(ChooseMapOrder(b, Click(c.target)), c.rightClick);
        EXPECT_EQ(ChooseMapOrder(b, Click(c.target, true)), c.drag);
    }
}

TEST_F(MapClickChoiceTest, FromAnEmptyHotSpotNothingIsAssaulted) {
    // An empty hot spot has no owner, so nothing is its enemy.
    MapClick c = Click({4, 3});
    c.hotSpot = HexPos(5, 4);
    EXPECT_EQ(ChooseMapOrder(b, c), MapOrder::Move);
    c.hotSpot = HexPos(-1, -1);
    EXPECT_EQ(ChooseMapOrder(b, c), MapOrder::Move);
}

TEST_F(MapClickChoiceTest, RemoteControlSupportEmptySelectionAndFireModeComeFirst) {
    const HexPos enemy(4, 3);
    MapClick c = Click(enemy);
    c.supportPending = true;
    c.moveMode = false;
    EXPECT_EQ(ChooseMapOrder(b, c), MapOrder::FireSupport);
    c.localSideMayAct = false;
    EXPECT_EQ(ChooseMapOrder(b, c), MapOrder::RemoteControlRefused);

    // A drag ignores a pending mission; with nothing selected it selects the drop hex,
    // even in fire mode; remote control refuses it first.
    MapClick d = Click(enemy, true);
    d.supportPending = true;
    d.moveMode = false;
    EXPECT_EQ(ChooseMapOrder(b, d), MapOrder::Fire);
    d.unitsSelected = false;
    EXPECT_EQ(ChooseMapOrder(b, d), MapOrder::SelectHex);
    d.localSideMayAct = false;
    EXPECT_EQ(ChooseMapOrder(b, d), MapOrder::RemoteControlRefused);

    // Fire mode fires at an adjacent enemy instead of assaulting; a right click ignores
    // the panel's selection.
    MapClick f = Click(enemy);
    f.moveMode = false;
    f.unitsSelected = false;
    EXPECT_EQ(ChooseMapOrder(b, f), MapOrder::Fire);
}

} // namespace
