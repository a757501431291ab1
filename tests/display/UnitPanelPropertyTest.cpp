// Random stacks of every kind and status, with picture numbers and loads out of range,
// drawn, clicked and scrolled: the panel keeps its layout and selection consistent and
// never reads outside its stack, sheets or buffer (run under the sanitizers too).
#include <random>

#include "tests/display/UnitPanelFixture.h"

namespace panel_test {
namespace {

// The constructor builds a pool of unit types, usual and extreme, RandomStack fills a hex from it,
// and CheckConsistent is called after each step of the test.
class PanelProperty : public PanelFixture {
protected:
    PanelProperty() {
        const std::uint32_t weaponFlags[] = {
            0,
            WeaponFlags::kNotCrewedGun,
            WeaponFlags::kTowedGun,
            WeaponFlags::kFixedGun | WeaponFlags::kNotCrewedGun,
            WeaponFlags::kOnVehicle,
            WeaponFlags::kSingleUse | WeaponFlags::kSniper,
            WeaponFlags::kSuicide | WeaponFlags::kGuidedMissile | 0x10000,
            WeaponFlags::kIndirectFire | WeaponFlags::kMotivator | WeaponFlags::kInLine,
        };
        for (std::uint32_t f : weaponFlags)
            for (int crew : {1, 3}) {
                // The records are held by pointer, so their addresses stay the same while the
                // vector grows.
                auto& r = records.emplace_back(std::make_unique<WeaponRecord>(mgRecord));
                r->flags = f;
                r->crew = crew;
                // The size already counts the new record, so the numbers run from 1 * 7 - 20 = -13
                // to 16 * 7 - 20 = 92: below zero, inside and far beyond the 20 cells of the
                // weapon sheets.
                r->picture = static_cast<std::int32_t>(records.size()) * 7 - 20;
                r->assault = crew;
                // The copied MG record has one load, so weapons with a crew of 3 end up with two,
                // the second with a minimum range and an explosion radius.
                if (crew == 3) {
                    LoadRecord second = lethal;
                    second.minimumRange = 2;
                    second.explosionRadius = 1;
                    r->loads.Append(second);
                }
            }
        // Each side gets 26 types: 16 weapons with a record, one without, three squads, three
        // leaders and three vehicles.
        for (int side = 0; side < 2; ++side) {
            const std::int32_t nation = side == 0 ? kSide0Nation : kSide1Nation;
            for (const auto& r : records)
                types.push_back(rules_test::MakeWeapon(nation, *r));
            types.push_back(std::make_unique<WeaponNode>(nation, nullptr)); // no record
            // The units sheet has 20 cells, so just picture 3 lies on it. The negative picture
            // also brings a squad of strength 0 and a leader of quality -1.
            for (int picture : {-4, 3, 999}) {
                auto s = std::make_unique<SquadNode>(nation, nullptr);
                s->SetStrength(picture > 0 ? 5 : 0);
                s->SetPicture(picture);
                types.push_back(std::move(s));
                auto l = std::make_unique<LeaderNode>(nation, nullptr);
                l->SetPicture(picture);
                l->SetQuality(picture > 0 ? 9 : -1);
                types.push_back(std::move(l));
            }
            // The vehicle sheet has 8 cells: picture 2 is on it, -1 and 500 are not.
            for (int picture : {-1, 2, 500}) {
                auto& v = vehicleRecords.emplace_back(std::make_unique<VehicleRecord>(truckRecord));
                v->picture = picture;
                v->flags = picture == 2 ? VehicleFlags::kDiving : VehicleFlags::kHelicopter;
                types.push_back(rules_test::MakeVehicle(nation, *v));
            }
        }
    }

    // The hex must be on the map, since the stack is looked up directly. It is cleared first, and
    // drawing 0 units leaves it empty.
    void RandomStack(std::mt19937& rng, std::int32_t x, std::int32_t y) {
        b.StackAt(x, y).Clear();
        const int n = std::uniform_int_distribution<int>(0, 30)(rng);
        for (int i = 0; i < n; ++i) {
            const UnitNode* t = types[rng() % types.size()].get();
            PlacedUnit u = PlacedUnit::PlacedUnitOfType(t);
            u.status = static_cast<std::uint32_t>(rng()) & 0x1fffff;
            // Runs from -1 to 10; condition below runs from -10 to 119 and movement used from -2
            // to 17, so values under zero and above the usual range both occur.
            u.strength = static_cast<std::int32_t>(rng() % 12) - 1;
            u.condition = static_cast<std::int32_t>(rng() % 130) - 10;
            u.movementUsed = static_cast<std::int32_t>(rng() % 20) - 2;
            // Values up to 79 go past the 63 that six hexsides can make.
            u.facing = HexsideSet(static_cast<std::int32_t>(rng() % 80));
            b.StackAt(x, y).Append(u);
        }
    }

    void CheckConsistent() {
        const int shown = static_cast<int>(panel.ShownUnits().size());
        EXPECT_GE(panel.FirstShownCard(), 0);
        // With no cards shown the bound is 0 rather than -1, so an empty panel may keep its first
        // card at 0.
        EXPECT_LE(panel.FirstShownCard(), std::max(0, shown - 1));
        // Cards hidden on the right are counted from the first shown one: with 10 units and first
        // card 3, at most 7.
        EXPECT_LE(panel.HiddenOnRight(), shown - panel.FirstShownCard());
        for (int i : Selected())
            EXPECT_LT(i, panel.List().Count());
        // An empty list may belong to a hex off the map, whose stack cannot be looked up, so the
        // counts are compared just when something is listed.
        if (panel.List().Count() > 0) {
            EXPECT_EQ(panel.List().Count(),
                      static_cast<int>(b.StackAt(panel.HexX(), panel.HexY()).Count()));
        }
    }

    std::vector<std::unique_ptr<WeaponRecord>> records;
    std::vector<std::unique_ptr<VehicleRecord>> vehicleRecords;
    std::vector<std::unique_ptr<UnitNode>> types;
};

TEST_F(PanelProperty, RandomStacksDrawClickAndScrollSafely) {
    // A fixed seed repeats the same run with the same standard library. The distribution in
    // RandomStack may give other numbers with another library, so a failing round can differ
    // between platforms.
    std::mt19937 rng(1234);
    Create(900);
    for (int round = 0; round < 60; ++round) {
        b.fog[0] = rng() % 4 == 0;
        b.fog[1] = rng() % 3 == 0;
        panel.SetSelectSingleUse(rng() % 2 == 0);
        // x runs from -1 to 6 and y from 0 to 4 on a map of 6 by 4, so -1 and 6 across and 4 down
        // miss it. Such a hex is not filled but is still shown.
        const std::int32_t x = static_cast<std::int32_t>(rng() % 8) - 1; // some off the map
        const std::int32_t y = static_cast<std::int32_t>(rng() % 5);
        if (b.ScenarioState::OnMap(x, y)) {
            RandomStack(rng, x, y);
            MapCell& cell = b.map.Cell(x, y);
            cell.terrain = static_cast<std::int32_t>(rng() % 22);
            cell.level = static_cast<std::int32_t>(rng() % 14);
            // About half the layers are left without any side, so bare hexes occur as well as
            // crowded ones.
            for (HexsideSet& side : cell.sides)
                side = HexsideSet(static_cast<std::int32_t>(rng() % 64) & (rng() % 2 ? 63 : 0));
            b.features.At(x, y) = static_cast<std::uint32_t>(rng()) & 0x7ffff;
            b.fortificationOwner.At(x, y) = static_cast<std::int32_t>(rng() % 4) - 1;
            b.fortificationFacing.At(x, y) = HexsideSet(static_cast<std::int32_t>(rng() % 70));
            ObjectiveCell& o = b.objectives.At(x, y);
            o.kind = static_cast<std::int32_t>(rng() % 4) - 1;
            o.value = static_cast<std::int32_t>(rng() % 21) - 10;
            o.owner = static_cast<std::int32_t>(rng() % 42) - 1;
        }
        std::vector<int> indexes;
        // Up to four indexes from -5 to 34, with repeats possible. A stack has at most 30 units,
        // so some point before or past its end.
        for (int k = static_cast<int>(rng() % 5); k > 0; --k)
            indexes.push_back(static_cast<int>(rng() % 40) - 5);
        panel.ShowHexSelection(x, y, indexes.data(), static_cast<int>(indexes.size()));
        CheckConsistent();
        for (int step = 0; step < 25; ++step) {
            // x runs from -50 to 949 for a client 900 wide and y from -20 to 139 for a height of
            // 125, so events also land outside the panel.
            const int px = static_cast<int>(rng() % 1000) - 50;
            const int py = static_cast<int>(rng() % 160) - 20;
            switch (rng() % 7) {
            case 0:
                Click(px, py);
                break;
            case 1:
                Click(RightShift().x, RightShift().y);
                break;
            case 2:
                Mouse(MouseAction::LeftDown, LeftShift().x, LeftShift().y);
                // Fires the repeat timer while the button is still down; the release then comes at
                // a random point, often away from the button.
                host.FireTimer(UnitPanel::kShiftTimer);
                Mouse(MouseAction::LeftUp, px, py);
                break;
            case 3:
                Mouse(MouseAction::RightDown, px, py);
                Mouse(MouseAction::RightUp, px, py);
                break;
            case 4:
                Mouse(MouseAction::LeftDouble, px, py);
                // The capture is taken away after the double click with no button release in
                // between.
                Mouse(MouseAction::CaptureLost, px, py);
                break;
            case 5: {
                // Feeds the panel its own selection, possibly an empty one.
                panel.SelectUnits(panel.SelectedSerials());
                break;
            }
            default:
                panel.SelectAllUnits();
                break;
            }
            CheckConsistent();
        }
    }
}

} // namespace
} // namespace panel_test
