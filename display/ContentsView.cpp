/*
 * Paints the hex contents of the 3D view modes and passes the 2D modes on to CounterView. The 3D
 * sheets are loaded when the window is created in a 3D mode or at a later switch to one, and a
 * flag keeps them from loading twice. For each hex the battle's state is gathered into a plan
 * input; Marks3DPlan and Units3DPlan choose the cells, and the code here turns those cells into
 * sprites at map positions.
 */
#include "display/ContentsView.h"

#include <string>

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/MapTables.h"
#include "common/WaitCursor.h"
#include "display/Marks3DPlan.h"
#include "display/Terrain3DPlan.h"
#include "display/Units3DPlan.h"
#include "rules/FireCheck.h"

namespace {

constexpr int kSymbol3D = 128, kFigure = 100, kVehicleW = 140, kVehicleH = 108;
constexpr int kObjectW = 200, kObjectH = 125, kLineW = 164, kLineH = 86;

} // namespace

ContentsView::ContentsView(FireCheck& battle) : CounterView(battle) {
    ReadWeaponArtLists();
}

void ContentsView::ReadWeaponArtLists() {
    // A name for which no art file is found reaches the reader as an empty path.
    artLists.Read([](const std::string& name) { return FindArtFile(name).value_or(""); });
}

int ContentsView::OnCreate() {
    if (CounterView::OnCreate() < 0)
        return -1;
    if (Is3D(viewMode))
        Load3DUnitSheets();
    return 0;
}

void ContentsView::SetViewMode(ViewMode mode, bool keepCentre) {
    // Loading comes before the switch so that the sheets are there when the new mode paints.
    // Before the window is created the load returns at once, and OnCreate does it if viewMode is
    // 3D by then.
    if (Is3D(mode))
        Load3DUnitSheets();
    SwitchViewMode(mode, keepCentre);
}

void ContentsView::Load3DUnitSheets() {
    // A call that comes before the window exists leaves loaded3DUnits false, so a later call can
    // still load.
    if (loaded3DUnits || !IsCreated())
        return;
    WaitCursor wait;
    for (int n = 0; n < kNationCount; ++n) {
        if (!FindArtFile(NationKeyword(n)))
            continue;
        const std::string folder = std::string(NationKeyword(n)) + "/";
        baseSheets[n].full = LoadArtSurface(folder + "3DBases100.bmp");
        baseSheets[n].half = LoadArtSurface(folder + "3DBases50.bmp");
        // A nation that borrows another nation's counter art gets base plates of its own but no
        // infantry sheets.
        if (CounterArtNation(n) != n)
            continue;
        for (int letter = 0; letter < kInfantryLetters; ++letter) {
            // The sheets run from a to m: letter 2 loads 3DInfantry100c.bmp and 3DInfantry50c.bmp.
            const char c = static_cast<char>('a' + letter);
            infantrySheets[n][letter].full = LoadArtSurface(folder + "3DInfantry100" + c + ".bmp");
            infantrySheets[n][letter].half = LoadArtSurface(folder + "3DInfantry50" + c + ".bmp");
        }
    }
    LoadPair(symbols3D, "3DSymbols");
    if (FindArtFile("Map/3DVehicles100.bmp")) {
        vehicles3D.full = LoadArtSurface("Map/3DVehicles100.bmp");
        vehicles3D.half = LoadArtSurface("Map/3DVehicles50.bmp");
    }
    loaded3DUnits = true;
}

void ContentsView::DrawHexRange(int firstX, int firstY, int columns, int rows) {
    if (!Is3D(viewMode)) {
        CounterView::DrawHexRange(firstX, firstY, columns, rows);
        return;
    }
    for (const HexPos& h : Terrain3DPlan::PaintOrder(firstX, firstY, columns, rows)) {
        // The range can reach past the map edge, so this test must come before the battle is asked
        // about the hex.
        if (!OnMap(h.x, h.y))
            continue;
        if (HexIsShown(h.x, h.y))
            DrawHexContents3D(h.x, h.y);
        if (battle.HexHasFeature(h.x, h.y, HexFeature::kImpassible))
            DrawHexMark(h.x, h.y, false);
    }
}

void ContentsView::DrawSymbol3D(int cell, Point at) {
    // Twelve cells to a row: cell 29 is column 5 of row 2, so its source corner is (640, 256).
    DrawSprite(symbols3D, at.x, at.y, kSymbol3D, kSymbol3D, kSymbol3D * (cell % 12),
               kSymbol3D * (cell / 12), false);
}

void ContentsView::DrawHexContents3D(int x, int y) {
    Marks3DPlan::Hex hex;
    hex.x = x;
    hex.y = y;
    hex.features = battle.HexFeatures(x, y);
    hex.mapTerrain = battle.map.TerrainAt(x, y);
    const WorksFog fog = WorksFogAt(x, y);
    hex.hidden = fog.hidden;
    hex.seen = fog.seen;
    hex.special = battle.HexHasSpecialLoad(x, y);
    hex.mayShowContents = battle.MayShowHexContents(x, y);
    hex.humanSide = battle.IsHexOfHumanSide(x, y);
    hex.trenchSheet = Has2DTrenchSheet();
    hex.trenchMask = FortificationMask(x, y);
    hex.smoke = battle.smoke.At(x, y) != -1;
    hex.illuminated = battle.HasIlluminationAt(x, y);

    const Point centre{HexCentreX(x, y), HexCentreY(x, y)};
    const auto draw = [&](const Marks3DPlan::Mark& m) {
        switch (m.kind) {
        case Marks3DPlan::Mark::Kind::Symbol:
            DrawSymbol3D(m.a, centre);
            break;
        case Marks3DPlan::Mark::Kind::Terrain:
            DrawSprite(terrain3D, centre.x, centre.y - ObjectOffset3D(), kObjectW, kObjectH,
                       kObjectW * m.a, kObjectH * m.b, false);
            break;
        case Marks3DPlan::Mark::Kind::Trench:
            // Six trench pictures to a row: picture 14 is column 2 of row 2, at (328, 172).
            DrawSprite(trench3D, centre.x, centre.y, kLineW, kLineH, kLineW * (m.a % 6),
                       kLineH * (m.a / 6), false);
            break;
        }
    };
    for (const auto& m : Marks3DPlan::BelowUnits(hex))
        draw(m);
    if (battle.HexShowsUnits(x, y))
        DrawUnits3D(x, y);
    for (const auto& m : Marks3DPlan::AboveUnits(hex))
        draw(m);
    DrawObjective(x, y);
}

bool ContentsView::HasRaisedSouthNeighbour(int x, int y) const {
    const int level = Level(x, y);
    for (const HexsideSet side : {HexsideSet::SW, HexsideSet::S, HexsideSet::SE}) {
        int nx = 0, ny = 0;
        if (hexMap->Neighbour(side, x, y, nx, ny) && Level(nx, ny) > level)
            return true;
    }
    return false;
}

void ContentsView::DrawUnits3D(int x, int y) {
    const std::vector<Units3DPlan::Figure> figures =
        Units3DPlan::Figures(battle.StackAt(x, y), artLists);
    if (figures.empty())
        return;
    const std::array<Point, 6> anchors = HexsideAnchors(x, y);
    const bool clip = HasRaisedSouthNeighbour(x, y);
    // Bases first, then the figures, both back to front; a higher hex in front covers
    // everything but the north anchor.
    for (int pass = 0; pass < 2; ++pass) {
        // The clip region goes on at the first figure that is not on side 0 and stays for the rest
        // of the pass. Figures on side 0 therefore have to come first in the list to escape it.
        bool clipped = false;
        for (const Units3DPlan::Figure& f : figures) {
            if (clip && !clipped && f.side != 0) {
                PushClipRegion(UnitClipRegion3D(x, y), false);
                clipped = true;
            }
            const Point a = anchors[static_cast<std::size_t>(f.side)];
            const int nation = f.node->value.type->Nation();
            if (pass == 0) {
                // A highlighted unit takes the base plate in the sheet's second column, 128 pixels
                // along.
                if (f.basePlate && nation >= 0 && nation < kNationCount)
                    DrawSprite(baseSheets[nation], a.x, a.y, kSymbol3D, kSymbol3D,
                               IsHighlighted(f.node, x, y) ? kSymbol3D : 0, 0, false);
                continue;
            }
            if (f.kind == Units3DPlan::Kind::Vehicle) {
                DrawSprite(vehicles3D, a.x, a.y, kVehicleW, kVehicleH, kVehicleW * f.column,
                           kVehicleH * f.row, false);
                if (f.wreck)
                    DrawSymbol3D(5, {a.x + SpriteScale(32), a.y - SpriteScale(16)});
                continue;
            }
            if (f.nation >= 0 && f.nation < kNationCount)
                DrawSprite(infantrySheets[f.nation][f.sheet], a.x, a.y - SpriteScale(16), kFigure,
                           kFigure, kFigure * f.column, kFigure * f.row, false);
            // This symbol comes from the 2D symbol sheet, unlike the wreck mark; a negative number
            // means none.
            if (f.statusSymbol >= 0)
                DrawSymbol(f.statusSymbol, a);
        }
        // The region has to be reset before the next pass, whose side 0 bases or figures are drawn
        // unclipped.
        if (clipped)
            PushClipRegion(nullptr, false);
    }
}
