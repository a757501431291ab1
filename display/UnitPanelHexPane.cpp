// The unit panel's hex pane: what the player may know of the shown hex as a grid of text
// entries, or in the detail view a diagram of the hex with its hexside features.

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/MapTables.h"
#include "display/UnitPanel.h"
#include "display/UnitPanelPictures.h"
#include "rules/FireCheck.h"

namespace {

std::string WithUnit(std::int32_t value, const char* unit) {
    return std::to_string(value) + unit;
}

// The terrain's value of a per-terrain parameter block; 0 for a code outside the table.
std::int32_t TerrainParam(const ParameterData& p, int block, std::int32_t terrain) {
    // The bounds check comes before the lookup because `block + terrain` is a plain offset: a code
    // past the end of the table would read whatever parameter follows the block.
    return terrain >= 0 && terrain < Param::kTerrainCount ? p.Value(block + terrain) : 0;
}

} // namespace

// Any value other than these six sides gives an empty string. The suffix carries its own leading
// space, so a caller can append it without testing it.
std::string UnitPanel::FacingSuffix(std::int32_t facing) {
    switch (facing) {
    case HexsideSet::N:
        return " (UP)";
    case HexsideSet::NE:
        return " (UR)";
    case HexsideSet::SE:
        return " (DR)";
    case HexsideSet::S:
        return " (DN)";
    case HexsideSet::SW:
        return " (DL)";
    case HexsideSet::NW:
        return " (UL)";
    default:
        return "";
    }
}

// Letters are gathered in a fixed order, X, I, one of T, V or W, then O, and bracketed only if
// there are some: a destroyed hex with both movement costs 0 that allows indirect fire and isn't
// high gives " (XV)". A terrain code outside the table reads as cost 0 twice and so also gets V.
std::string UnitPanel::TerrainMarkers(std::int32_t terrain) const {
    const ParameterData& p = battle_.params;
    std::string letters;
    if (battle_.HexHasFeature(hexX_, hexY_, HexFeature::kDestroyed))
        letters += "X";
    if (!battle_.AllowsIndirectFire(hexX_, hexY_))
        letters += "I";
    const std::int32_t wheeled = TerrainParam(p, Param::kWheeledTerrainCost, terrain);
    const std::int32_t tracked = TerrainParam(p, Param::kTrackedTerrainCost, terrain);
    // The letter depends on which cost is 0: wheeled 2 and tracked 0 gives T, wheeled 0 and
    // tracked 2 gives W, both 0 gives V. Two nonzero costs add no letter.
    if (wheeled != 0 && tracked == 0)
        letters += "T";
    else if (wheeled == 0 && tracked == 0)
        letters += "V";
    else if (wheeled == 0 && tracked != 0)
        letters += "W";
    if (battle_.IsHighTerrain(hexX_, hexY_) && p.Value(Param::kFlyingHeight) != 0)
        letters += "O";
    return letters.empty() ? letters : " (" + letters + ")";
}

// The running entry number alone fixes the place: half of it is the row, 14 pixels high, and its
// parity the alignment within one shared rectangle. Entry 5 goes to row 2, right-aligned, from 33
// to 47 pixels below the pane's top. The number is advanced here, so callers only ever adjust it
// to skip a cell.
void UnitPanel::PaneEntry(Canvas& dc, const Rect& pane, int& entry, const std::string& text) {
    const int row = entry / 2;
    const Rect r{pane.left + 10, pane.top + 14 * row + 5, pane.left + 114,
                 pane.top + 14 * row + 19};
    const unsigned format =
        (entry % 2 == 0 ? TextFormat::Left : TextFormat::Right) | TextFormat::VCentre;
    dc.SetTextColour(kBlack);
    // The black copy, one pixel right and down, is a shadow and has to be drawn first, or it would
    // cover the coloured text.
    dc.DrawText(text, r.Offset(1, 1), format);
    dc.SetTextColour(paneColour_);
    dc.DrawText(text, r, format);
    ++entry;
}

// With entry 3 coming in, the label moves to 4 and the value takes 5, leaving 6. The entry is
// therefore even on return, ready for the next row.
void UnitPanel::PaneLabelled(Canvas& dc, const Rect& pane, int& entry, const std::string& label,
                             const std::string& value) {
    entry += entry % 2; // a label starts a row
    PaneEntry(dc, pane, entry, label);
    PaneEntry(dc, pane, entry, value);
}

// The background is drawn before the map check, so a hex off the map still gets an empty pane.
// Everything after it is placed relative to `cursor_`, which must already stand at the pane's top
// left corner. A missing picture gives a zero size, and the pane rectangle then shrinks to that
// point.
void UnitPanel::DrawHexPane(Canvas& dc) {
    const Pictures& p = *pictures_;
    const Size size = Pictures::SizeOf(p.hexPane);
    DrawPicture(p.hexPane.get(), cursor_, size, {0, 0});
    // A hex off the map shows nothing more: the battle's grids hold no such hex.
    if (!OnMapHex())
        return;
    const Rect pane = Rect::FromSize(cursor_.x, cursor_.y, size.width, size.height);
    if (detailView_)
        DrawHexDiagram(dc, pane);
    else
        DrawHexPaneText(dc, pane);
}

// One entry counter runs through all the sections, so a section that writes nothing leaves no gap.
// `PaneEntry` takes its colour from `paneColour_`, which is why the colour is switched between
// sections rather than passed along.
void UnitPanel::DrawHexPaneText(Canvas& dc, const Rect& pane) {
    const ParameterData& p = battle_.params;
    const std::int32_t x = hexX_, y = hexY_;
    const HexMap& map = battle_.map;
    // The terrain is the one the ground conditions make of the hex; name, height, protection and
    // the water test below all rest on it.
    const std::int32_t t = map.TerrainUnderConditions(x, y, battle_.groundConditions);
    dc.SetFont(paneFont_);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    paneColour_ = kWhite;
    int entry = 0;
    auto nextRow = [&] { entry += entry % 2; };

    // 1. Terrain.
    if (battle_.HexHasFeature(x, y, HexFeature::kImpassible)) {
        PaneEntry(dc, pane, entry, "IMPASSIBLE");
        nextRow();
    } else {
        std::string name;
        // The first bridge kind that matches replaces the terrain's name and its markers, while
        // the height and protection still come from the terrain beneath.
        if (map.IsRailBridge(x, y))
            name = "RR Bridge";
        else if (map.IsPrimaryBridge(x, y))
            name = "Hvy Bridge";
        else if (map.IsSecondaryBridge(x, y))
            name = "Med Bridge";
        else if (map.IsTrailBridge(x, y))
            name = "Lt Bridge";
        else
            name = std::string(TerrainName(t)) + TerrainMarkers(t);
        PaneLabelled(dc, pane, entry, name,
                     WithUnit(TerrainParam(p, Param::kTerrainHeight, t), "m"));
        const std::int32_t protection = TerrainParam(p, Param::kTerrainProtection, t);
        if (protection != 0)
            PaneLabelled(dc, pane, entry, "Protection", std::to_string(protection));
    }
    // 2, 3. Elevation and visibility.
    PaneLabelled(dc, pane, entry, "Elevation", WithUnit(map.ElevationAt(x, y), "m"));
    PaneLabelled(dc, pane, entry, "Visibility", WithUnit(battle_.visibility, "h"));
    // 4. Objective.
    paneColour_ = kFeatureYellow;
    const ObjectiveCell& objective = battle_.objectives.At(x, y);
    switch (objective.kind) {
    case ObjectiveKind::kNormal:
        PaneLabelled(dc, pane, entry, "Objective", WithUnit(objective.value, "pts"));
        break;
    case ObjectiveKind::kExit:
        PaneLabelled(dc, pane, entry, "Exit",
                     battle_.IsHiddenByFog(NationSide(objective.owner))
                         ? "?"
                         : WithUnit(objective.value, "pts"));
        break;
    case ObjectiveKind::kCapture:
        // The sign of the value selects the form: 25 is shown as "[25]pts" and -25 as "25pts".
        PaneLabelled(dc, pane, entry, "Capture",
                     objective.value >= 0 ? "[" + std::to_string(objective.value) + "]pts"
                                          : WithUnit(-objective.value, "pts"));
        break;
    default:
        break;
    }

    // 5. Features.
    const std::int32_t owner = battle_.fortificationOwner.At(x, y);
    String sideName;
    SideName(sideName, owner);
    // Only the two sides own fortifications; any other value reads as no owner.
    const bool hidden = (owner == 0 || owner == 1) && battle_.IsHiddenByFog(owner);
    const bool special = battle_.HexHasSpecialLoad(x, y);
    const bool wet = t == kTerrainWater || t == kTerrainShallow;
    const auto has = [&](std::uint32_t bit) { return battle_.HexHasFeature(x, y, bit); };
    bool anyWord = false;
    // A feature with its side: the side's name on one row, the word (and a fortification's
    // protection) on the next.
    auto withSide = [&](const std::string& word, const std::string* protection) {
        nextRow();
        PaneEntry(dc, pane, entry, sideName.str());
        nextRow();
        if (protection)
            PaneLabelled(dc, pane, entry, word, *protection);
        else {
            PaneEntry(dc, pane, entry, word);
            nextRow();
        }
        anyWord = true;
    };
    // The side's name is written only if no earlier feature has put it in the pane; otherwise the
    // word gets a row to itself.
    auto word = [&](const std::string& text) {
        if (!anyWord)
            withSide(text, nullptr);
        else {
            nextRow();
            PaneEntry(dc, pane, entry, text);
            nextRow();
        }
    };

    bool tellerWritten = false;
    // These three depend on the other side's sighting of the hex, not on `MayShowHexContents` as
    // the next block does. At most one is named, the first that matches.
    if (!(hidden && battle_.SightingAt(OtherSide(owner), x, y) == 0)) {
        if (has(HexFeature::kObstacles))
            withSide("OBSTACLES", nullptr);
        else if (has(HexFeature::kBarriers))
            withSide("BARRIERS", nullptr);
        else if (has(HexFeature::kTellerMine) && !wet) {
            withSide("TELLER MINE", nullptr);
            tellerWritten = true;
        }
    }
    if (!hidden || battle_.MayShowHexContents(x, y)) {
        // On a hidden hex the mines need the special load as well. The teller mine is the
        // exception: without that load it is still named, provided the hex is not water or
        // shallow.
        const bool minesKnown = !hidden || special;
        if (minesKnown && has(HexFeature::kBoobyTrap))
            withSide("BOOBY TRAP", nullptr);
        else if (minesKnown && has(HexFeature::kApMine))
            withSide("AP MINE", nullptr);
        else if (minesKnown && has(HexFeature::kTankMine))
            withSide("TANK MINE", nullptr);
        else if (has(HexFeature::kTellerMine) && !tellerWritten && !(hidden && !special && wet))
            withSide("TELLER MINE", nullptr);
        else if (has(HexFeature::kFlameMine) && !(hidden && !special))
            withSide("FLAME MINE", nullptr);

        const std::string facing = FacingSuffix(battle_.fortificationFacing.At(x, y).Value());
        auto fort = [&](const std::string& name, int param) {
            const std::string protection = std::to_string(p.Value(param));
            withSide(name, &protection);
        };
        // One fortification at most is shown, in this order. Only bunker, pillbox and cave carry
        // the facing, and a cave shows the pillbox's protection; with a tunnel move cost of 0 it
        // can read "CAVE (NT) (UP)".
        if (has(HexFeature::kImproved))
            fort("IMPROVED", Param::kImprovedProtection);
        else if (has(HexFeature::kTrench))
            fort("TRENCH", Param::kTrenchProtection);
        else if (has(HexFeature::kBunker))
            fort("BUNKER" + facing, Param::kBunkerProtection);
        else if (has(HexFeature::kPillbox))
            fort("PILLBOX" + facing, Param::kPillboxProtection);
        else if (has(HexFeature::kCave))
            fort((p.Value(Param::kTunnelMoveCost) != 0 ? "CAVE" : "CAVE (NT)") + facing,
                 Param::kPillboxProtection);
        if (has(HexFeature::kGrappling))
            word("GRAPPLING");
    }
    // This stands outside the fog tests: whether the hex is of a human side alone decides if a
    // sewer or tunnel is named.
    if (battle_.IsHexOfHumanSide(x, y)) {
        if (has(HexFeature::kSewer))
            word("SEWER");
        else if (has(HexFeature::kTunnel))
            word("TUNNEL");
    }
    paneColour_ = kWhite;
}

void UnitPanel::DrawHexDiagram(Canvas& dc, const Rect& pane) {
    const int cx = (pane.left + pane.right) / 2, cy = (pane.top + pane.bottom) / 2;
    dc.SetPen(Pen{PenStyle::Solid, 2, kBlack});
    // The first corner is repeated at the end to close the outline.
    dc.Polyline({{cx - 17, cy - 30},
                 {cx + 17, cy - 30},
                 {cx + 35, cy},
                 {cx + 17, cy + 30},
                 {cx - 17, cy + 30},
                 {cx - 35, cy},
                 {cx - 17, cy - 30}});
    dc.SetFont(diagramFont_);
    dc.SetTextColour(kWhite);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    // Both tables are indexed like `HexsideSet::FromIndex`, so their order must stay in step with
    // it. The entries are offsets from the pane's centre, because the text is centred in a pane
    // shifted by that amount.
    static constexpr Point kOuter[6] = {{0, -48}, {29, -24}, {29, 24},
                                        {0, 48},  {-29, 24}, {-29, -24}};
    static constexpr Point kInner[6] = {{0, -36}, {19, -12}, {19, 12},
                                        {0, 36},  {-19, 12}, {-19, -12}};
    const unsigned centred = TextFormat::Centre | TextFormat::VCentre;
    for (int layer = 0; layer < kHexsideLayerCount; ++layer) {
        const HexsideSet sides = battle_.map.HexsideMask(hexX_, hexY_, layer);
        // Two rings keep a rail or hedge row label apart from an inner layer's label on the same
        // hexside.
        const bool outer = layer <= kLayerRail || layer == kLayerHedgeRow;
        for (int d = 0; d < 6; ++d)
            if (sides.Value() & HexsideSet::FromIndex(d).Value()) {
                const Point o = outer ? kOuter[d] : kInner[d];
                dc.DrawText(HexsideFeatureName(layer), pane.Offset(o.x, o.y), centred);
            }
    }
    // The stack points go in the middle only when the units show and their side isn't hidden by
    // fog. A stack of 12 beyond road stacking reads "12X".
    if (battle_.HexShowsUnits(hexX_, hexY_) &&
        !battle_.IsHiddenByFog(NationSide(battle_.HexOwnerNation(hexX_, hexY_)))) {
        const std::int32_t points = battle_.StackPoints(hexX_, hexY_);
        dc.DrawText(std::to_string(points) + (battle_.WithinRoadStacking(hexX_, hexY_) ? "" : "X"),
                    pane, centred);
    }
}
