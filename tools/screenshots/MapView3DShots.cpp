// The map view on the demo battle in the 3D views, full and half size, and in 2D with
// location labels, "Hexes In Range" shading and an organisation highlighted.
#include "common/FormationNode.h"
#include "common/OobNode.h"
#include "tools/screenshots/MapViewShots.h"

namespace {

// The first formation of the order of battle with a unit in the hex, for the highlight.
const OobNode* FormationAt(MovePath& battle, HexPos h) {
    for (const PlacedUnit& u : battle.StackAt(h.x, h.y))
        if (u.type && u.type->Parent())
            return u.type->Parent();
    return nullptr;
}

// A hex of the demo battle with a unit that has a load, and that unit.
bool FirstUnitWithLoad(MovePath& battle, HexPos& hex, PlacedUnit& unit) {
    for (int x = 0; x < battle.map.Width(); ++x)
        for (int y = 0; y < battle.map.Height(); ++y)
            for (const UnitStack::Node* n = battle.StackAt(x, y).Head(); n; n = n->next)
                if (PhaseControl::CurrentLoad(n)) {
                    hex = {x, y};
                    unit = n->value;
                    return true;
                }
    return false;
}

bool MapView3DPictures(ScreenshotRun& run) {
    auto battle = ScreenshotRun::LoadDemoBattle();
    if (!battle)
        return false;
    const HexPos middle = MiddleOfBothSides(*battle);
    auto in3D = [&](ViewMode mode) {
        return [&, mode](MapView& view) {
            view.MoveHotSpot(middle.x, middle.y);
            view.SetViewMode(mode, false);
        };
    };
    bool ok = SaveView(run, *battle, "map-3d.png", in3D(ViewMode::Normal3D));
    ok = SaveView(run, *battle, "map-3d-half.png", in3D(ViewMode::Half3D)) && ok;
    HexPos source;
    PlacedUnit unit;
    const bool hasSource = FirstUnitWithLoad(*battle, source, unit);
    ok = SaveView(run, *battle, "map-2d-shaded.png",
                  [&](MapView& view) {
                      view.MoveHotSpot(hasSource ? source.x : middle.x,
                                       hasSource ? source.y : middle.y);
                      view.UpdateScrollRanges();
                      view.ShowLocationLabels(true);
                      if (hasSource)
                          view.SetRangeSource(unit, source.x, source.y);
                      view.SetShadeMode(MapShading::kHexesInRange);
                      view.HighlightOrganization(FormationAt(*battle, source));
                      view.RedrawAll();
                  }) &&
         hasSource && ok;
    return ok;
}

const ScreenshotRun::Registration registration("map view 3D", &MapView3DPictures);

} // namespace
