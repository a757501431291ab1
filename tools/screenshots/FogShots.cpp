// The map view on the demo battle with the computer playing the first side under fog of
// war: that side's minefield, in the hex the hot spot outlines, is hidden; the other side's
// minefield two hexes to its right shows its marker.
#include <cstdio>
#include <memory>

#include "ai/AiControl.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/MapTables.h"
#include "tools/screenshots/MapViewShots.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

// An empty dry hex at or left of (x, y), away from the map's edge and two columns left of
// another, both with nothing else to show within two hexes, so that the two minefields
// are all that marks them.
HexPos QuietPairFrom(const AiControl& b, HexPos from) {
    constexpr int kEdge = 5; // columns kept from the map's left edge: the view centres it
    auto quiet = [&](int x, int y) {
        for (int nx = x - 2; nx <= x + 2; ++nx)
            for (int ny = y - 2; ny <= y + 2; ++ny)
                if (b.OnMap(nx, ny) && HexDistance(x, y, nx, ny) <= 2) {
                    const std::int32_t t = b.map.TerrainAt(nx, ny);
                    if (b.HexHasUnits(nx, ny) || b.HexFeatures(nx, ny) != 0 || t == kTerrainWater ||
                        t == kTerrainShallow)
                        return false;
                }
        return b.OnMap(x, y);
    };
    for (int dy = 0; dy < b.map.Height(); ++dy)
        for (int x = from.x; x >= kEdge; --x) {
            const int y = (from.y + dy) % b.map.Height();
            if (quiet(x, y) && quiet(x + 2, y))
                return HexPos(x, y);
        }
    return from;
}

bool FogPictures(ScreenshotRun& run) {
    auto battle = std::make_unique<AiControl>();
    battle->SetDataFolder(".");
    battle->SetScenarioFolder(".");
    const AiSideControl sides[2] = {};
    if (!battle->StartScenarioFile("demo.scn", sides, 0)) {
        std::fprintf(stderr, "screenshots: cannot start demo.scn in the working folder\n");
        return false;
    }
    battle->SetAutomaticWithFog(0);
    const HexPos hidden = QuietPairFrom(*battle, MiddleOfBothSides(*battle));
    const HexPos shown(hidden.x + 2, hidden.y);
    battle->SetHexFeature(hidden.x, hidden.y, HexFeature::kApMine);
    battle->fortificationOwner.At(hidden.x, hidden.y) = 0;
    battle->SetHexFeature(shown.x, shown.y, HexFeature::kApMine);
    battle->fortificationOwner.At(shown.x, shown.y) = 1;
    return SaveView(run, *battle, "map-fog-minefield.png", [&](MapView& view) {
        // The hot spot's outline marks the hex of the hidden minefield.
        view.MoveHotSpot(hidden.x, hidden.y);
        view.UpdateScrollRanges();
        view.RedrawAll();
    });
}

const ScreenshotRun::Registration registration("map under fog", &FogPictures);

} // namespace
