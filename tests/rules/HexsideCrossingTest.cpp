// The hexside layers a step crosses, asked all at once, against asking the map one layer at
// a time: on the demo and the large battle of the run folder, every hex, every direction
// and every ground condition must give the same layers; and the layers kept from earlier
// questions must follow every change of the map and of the ground conditions.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/HexGeometry.h"
#include "common/ParameterData.h"
#include "common/ProgramSettings.h"
#include "common/Random.h"
#include "rules/MovePath.h"
#include "rules/UnitTraits.h"

namespace {

const std::string kRunDir = std::string(KV_BUILD_DIR) + "/run";

class HexsideCrossing : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ProgramSettings::Current().dataFolder = kRunDir.c_str();
        b = std::make_unique<MovePath>();
        b->SetDataFolder(kRunDir);
        ASSERT_TRUE(b->StartScenarioFile(kRunDir + "/" + GetParam(), 0))
            << "cannot read " << GetParam() << " from " << kRunDir;
    }
    void TearDown() override { ProgramSettings::Reset(); }

    std::unique_ptr<MovePath> b;
};

TEST_P(HexsideCrossing, AllLayersAtOnceAnswerAsEachLayer) {
    const HexMap& map = b->map;
    // Steps that cross some layer, per layer: the maps must exercise the layers.
    int crossings[kHexsideLayerCount] = {};
    for (std::int32_t g = 0; g < Param::kConditionCount; ++g) {
        b->groundConditions = g;
        for (std::int32_t x = 0; x < map.Width(); ++x)
            for (std::int32_t y = 0; y < map.Height(); ++y) {
                // The single sides, the whole set and no direction at all.
                for (const HexsideSet sides : {1, 2, 4, 8, 16, 32, 63, 64}) {
                    std::uint32_t plain = 0;
                    for (int layer = 0; layer < kHexsideLayerCount; ++layer)
                        if (map.HexsideMaskUnderConditions(x, y, layer, g).Contains(sides))
                            plain |= 1u << layer;
                    ASSERT_EQ(map.LayersWithSides(x, y, sides, g), plain)
                        << x << "," << y << " sides " << sides << " conditions " << g;
                }
                for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
                    HexPos n;
                    if (!HexNeighbour(d, x, y, n, map.Width(), map.Height()))
                        continue;
                    std::uint32_t plain = 0;
                    for (int layer = 0; layer < kHexsideLayerCount; ++layer)
                        if (b->CrossesHexsideLayer(layer, x, y, n.x, n.y)) {
                            plain |= 1u << layer;
                            ++crossings[layer];
                        }
                    ASSERT_EQ(b->CrossedHexsideLayers(x, y, n.x, n.y), plain)
                        << x << "," << y << " toward " << d << " conditions " << g;
                }
            }
    }
    int crossed = 0;
    for (const int n : crossings)
        crossed += n > 0 ? 1 : 0;
    EXPECT_GE(crossed, 3) << "the map has steps across several kinds of hexside";
}

// Costs and layers asked again after each change of the map must be those worked out from
// scratch: each round asks about the steps around some hexes (which fills what is kept),
// changes the map or the conditions there, asks again, then makes every kept answer be
// worked out anew (a cell taken for writing) and asks a third time.
TEST_P(HexsideCrossing, KeptLayersFollowEveryChangeOfTheMap) {
    HexMap& map = b->map;
    // One unit of each kind of mover: its costs read the kept layers and roads.
    std::vector<const MovePath::StackNode*> units;
    std::set<std::uint32_t> kinds;
    for (std::int32_t x = 0; x < map.Width(); ++x)
        for (std::int32_t y = 0; y < map.Height(); ++y)
            for (const MovePath::StackNode* n = b->StackAt(x, y).Head(); n; n = n->next) {
                const PlacedUnit& u = n->value;
                if (UnitTraits::IsWeapon(u))
                    continue;
                const VehicleRecord* r = UnitTraits::VehicleRecordOf(u);
                const std::uint32_t kind =
                    static_cast<std::uint32_t>(UnitTraits::KindOf(u)) << 24 | (r ? r->flags : 0);
                if (kinds.insert(kind).second)
                    units.push_back(n);
            }
    ASSERT_GE(units.size(), 2u);

    Random r(4711);
    const std::int32_t w = map.Width(), h = map.Height();
    auto randomHex = [&] {
        return HexPos(static_cast<std::int32_t>(r.Next() * w),
                      static_cast<std::int32_t>(r.Next() * h));
    };
    std::vector<HexPos> hexes;
    // Per step from the hexes: the crossed layers (checked against the layers one at a time)
    // and each unit's cost.
    auto answers = [&] {
        std::vector<std::int32_t> out;
        for (const HexPos& at : hexes)
            for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
                HexPos n;
                if (!map.Contains(at.x, at.y) ||
                    !HexNeighbour(d, at.x, at.y, n, map.Width(), map.Height()))
                    continue;
                std::uint32_t plain = 0;
                for (int layer = 0; layer < kHexsideLayerCount; ++layer)
                    if (b->CrossesHexsideLayer(layer, at.x, at.y, n.x, n.y))
                        plain |= 1u << layer;
                const std::uint32_t crossed = b->CrossedHexsideLayers(at.x, at.y, n.x, n.y);
                EXPECT_EQ(crossed, plain) << at << " toward " << d;
                out.push_back(static_cast<std::int32_t>(crossed));
                for (const MovePath::StackNode* u : units)
                    out.push_back(b->MoveCost(u, at.x, at.y, n.x, n.y, 1, 1, 1.0, false));
            }
        return out;
    };
    const HexMap original = map;
    int changedAnswers = 0;
    for (int round = 0; round < 40; ++round) {
        hexes.clear();
        for (int i = 0; i < 30; ++i)
            hexes.push_back(randomHex());
        const std::vector<std::int32_t> before = answers();
        const HexPos at = hexes[static_cast<std::size_t>(r.Next() * 10)];
        const auto layer = static_cast<int>(r.Next() * kHexsideLayerCount);
        const HexsideSet side = HexsideSet::FromIndex(static_cast<int>(r.Next() * 6));
        SCOPED_TRACE(::testing::Message() << "round " << round << " at " << at);
        switch (round % 6) {
        case 0: // a road or another hexside feature put on or taken off, and mirrored
        case 1:
            for (const HexPos& e : hexes) {
                HexsideSet& mask = map.Cell(e.x, e.y).sides[layer];
                mask = mask.Contains(side) ? HexsideSet(mask.Value() & ~side.Value())
                                           : HexsideSet(mask.Value() | side.Value());
            }
            map.MirrorHexsidesOf(at.x, at.y, side);
            break;
        case 2: // other ground conditions
            b->groundConditions = (b->groundConditions + 1 + round / 6) % Param::kConditionCount;
            break;
        case 3: // every side of every hex around copied from a hex elsewhere
            for (const HexPos& e : hexes)
                map.Cell(e.x, e.y) = map.Cell(at.y % w, at.x % h);
            break;
        case 4: // the map moved by two columns and back: the edge columns are cleared
            map.Shift(2, 1);
            map.Shift(-2, -1);
            break;
        case 5: // the map as it first was, assigned back
            map = original;
            break;
        }
        const std::vector<std::int32_t> kept = answers();
        (void)map.Cell(0, 0); // every kept answer is worked out anew
        const std::vector<std::int32_t> fresh = answers();
        ASSERT_EQ(kept, fresh);
        changedAnswers += kept != before ? 1 : 0;
    }
    EXPECT_GE(changedAnswers, 20) << "the changes must change what the steps cost";
}

INSTANTIATE_TEST_SUITE_P(RunFolderBattles, HexsideCrossing,
                         ::testing::Values("demo.scn", "valley.scn"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
