// The hexside layers a step crosses, asked all at once, against asking the map one layer at
// a time: on the demo and the large battle of the run folder, every hex, every direction
// and every ground condition must give the same layers.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "common/HexGeometry.h"
#include "common/ParameterData.h"
#include "common/ProgramSettings.h"
#include "rules/MovePath.h"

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

INSTANTIATE_TEST_SUITE_P(RunFolderBattles, HexsideCrossing,
                         ::testing::Values("demo.scn", "bench.scn"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
