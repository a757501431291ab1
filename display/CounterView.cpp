/*
 * Draws what stands in the hexes of the 2D map (counters, feature markers, objectives, smoke and
 * light) and adds marks to the jump map. PaintRect lets MouseView paint first, turns the rectangle
 * into a range of hexes and draws their contents over the result. DrawHexRange is virtual, so a
 * derived view can replace that step and still use the helpers. What a hex shows is asked of the
 * battle at each paint, while the display options and the highlight state are kept in the view.
 * The highlight lists and highlightOrg point into the battle, so they have to be dropped when it
 * is replaced.
 */
#include "display/CounterView.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/MapTables.h"
#include "common/NearestAssignedOrg.h"
#include "common/VehicleRecord.h"
#include "common/WeaponRecord.h"

namespace {

constexpr std::uint32_t kGunFlags = WeaponFlags::kTowedGun | WeaponFlags::kFixedGun;
// Any of these three works can link up with a neighbouring one of the same owner.
constexpr std::uint32_t kFortifications =
    HexFeature::kTrench | HexFeature::kBunker | HexFeature::kPillbox;
constexpr int kSymbol = TerrainView::kSymbolCell;

} // namespace

CounterView::CounterView(FireCheck& b) : MouseView(b.map), battle(b) {}

CounterView::~CounterView() = default;

int CounterView::OnCreate() {
    if (MouseView::OnCreate() < 0)
        return -1;
    for (int n = 0; n < kNationCount; ++n)
        if (FindArtFile(NationKeyword(n)))
            LoadNationSheet(n);
    const struct {
        SpriteSheetPair* pair;
        const char* base;
    } sheets[] = {{&units2D, "Map/2DUnits"},     {&unitsAlt2D, "Map/2DUnitsAlt"},
                  {&weapons2D, "Map/2DWeapons"}, {&heavyWeapons2D, "Map/2DHvyWeapons"},
                  {&guns2D, "Map/2DGuns"},       {&vehicles2D, "Map/2DVehicles"},
                  {&misc2D, "Map/2DMisc"}};
    for (const auto& s : sheets) {
        s.pair->full = LoadArtSurface(std::string(s.base) + "100.bmp");
        s.pair->half = LoadArtSurface(std::string(s.base) + "50.bmp");
    }
    return 0;
}

void CounterView::LoadNationSheet(int nation) {
    const std::string keyword = NationKeyword(nation);
    nationSheets[nation].full = LoadArtSurface(keyword + "/2DSymbols100.bmp");
    nationSheets[nation].half = LoadArtSurface(keyword + "/2DSymbols50.bmp");
}

bool CounterView::UsesAltTerrainArt(int x, int y) const {
    return OnMap(x, y) && battle.HexHasFeature(x, y, HexFeature::kDestroyed);
}

bool CounterView::HasHexOverlay(int x, int y) const {
    return OnMap(x, y) && battle.HexHasFeature(x, y, HexFeature::kCratered);
}

void CounterView::ResetView() {
    // The pointers go first, so nothing that the base class does during its reset can reach units
    // of the old battle through them.
    DropBattleReferences();
    MouseView::ResetView();
}

void CounterView::ForgetBattle() {
    DropBattleReferences();
    Redraw(false);
}

void CounterView::DropBattleReferences() {
    // Kind 2 means nothing without its formation, so it is switched off. The other kinds stay
    // selected; kind 4 then finds an empty list and highlights no unit.
    if (highlightKind == 2)
        highlightKind = -1;
    highlightOrg = nullptr;
    // The lists point into the battle that is being replaced.
    localOrgs.Clear();
    otherOrgs.Clear();
    firingUnits.Clear();
    firingHex = HexPos();
}

// ---- Options and highlights ----

void CounterView::ShowUnits(bool on) {
    showUnits = on;
    Redraw(false);
}
void CounterView::ShowObjectives(bool on) {
    showObjectives = on;
    Redraw(false);
}
void CounterView::ShowCompanyMarkings(bool on) {
    companyMarkings = on;
    Redraw(false);
}
void CounterView::SetSpecialMarkersOnTop(bool on) {
    specialMarkersOnTop = on;
    // The 3D modes do not use this setting, so it is stored without a repaint and takes effect at
    // the next 2D paint.
    if (!Is3D(viewMode))
        Redraw(false);
}
void CounterView::UseNatoSymbols(bool on) {
    useNatoSymbols = on;
    if (!Is3D(viewMode))
        Redraw(false);
}
void CounterView::SetAlternativeHighlighting(bool on) {
    alternativeHighlighting = on;
    if (highlightKind != -1)
        Redraw(false);
}

void CounterView::SetUnitHighlight(int kind) {
    // Choosing the kind that is already active switches it off: 3 followed by 3 gives -1.
    highlightKind = kind == highlightKind ? -1 : kind;
    highlightOrg = nullptr;
    firingUnits.Clear();
    Redraw(false);
}

void CounterView::HighlightOrganization(const OobNode* formation) {
    highlightKind = formation ? 2 : -1;
    if (formation == highlightOrg)
        return;
    highlightOrg = formation;
    Redraw(false);
}

// Starts a new target highlight with an empty list, so it must be called before AddFiringUnit,
// which adds the units one by one. Neither of them redraws; the caller has to do so once the list
// is complete.
void CounterView::SetTargetHighlight(int x, int y) {
    highlightKind = 4;
    firingHex = OnMap(x, y) ? HexPos(x, y) : HexPos();
    firingUnits.Clear();
}

void CounterView::AddFiringUnit(const Node* unit) {
    if (unit)
        firingUnits.Append(unit);
}

void CounterView::SetCommandedOrgs(const PtrList<const OobNode>& local,
                                   const PtrList<const OobNode>& other) {
    highlightKind = 6;
    highlightOrg = nullptr;
    // A caller may pass the view's own list. Clearing it first would then leave nothing to copy,
    // so such a list is left as it is.
    if (&local != &localOrgs) {
        localOrgs.Clear();
        localOrgs.AppendAll(local);
    }
    if (&other != &otherOrgs) {
        otherOrgs.Clear();
        otherOrgs.AppendAll(other);
    }
    Redraw(false);
}

// The more closely assigned formation decides. If the local player has a company and another
// player its battalion, the company lies within the battalion and its units count as local. With
// the assignments swapped they do not.
bool CounterView::IsCommandedByLocalPlayer(const OobNode* type) const {
    const OobNode* a = NearestAssignedOrg(localOrgs, type);
    const OobNode* b = NearestAssignedOrg(otherOrgs, type);
    return a && (!b || a->IsWithin(b));
}

bool CounterView::IsHighlighted(const Node* node, int x, int y) {
    const PlacedUnit& u = node->value;
    // Weapons are not highlighted themselves, whatever the kind.
    if (!u.type || u.type->Kind() == OobKind::kWeapon)
        return false;
    // Kinds 1 and 2 use this so that their highlight does not give away the state or formation of
    // a unit whose side is hidden.
    const bool hidden = SideHidden(battle.SideAt(u.type, x, y));
    switch (highlightKind) {
    case 0:
        // This asks about the hex and not the unit, so all counters in the hex get the same
        // answer.
        return battle.EnemyViewOfHex(x, y) == 2;
    case 1:
        return (u.status & UnitStatus::kFixed) && !hidden;
    case 2:
        return highlightOrg && u.type->IsWithin(highlightOrg) && !hidden;
    case 3:
        return u.movementUsed != 0;
    case 4:
        return IsTargetOfFiringUnits(node, x, y);
    case 5:
        return (u.status & UnitStatus::kBerserk) != 0;
    case 6:
        return IsCommandedByLocalPlayer(u.type);
    default:
        return false;
    }
}

bool CounterView::IsTargetOfFiringUnits(const Node* node, int x, int y) {
    if (firingUnits.IsEmpty() || !OnMap(firingHex.x, firingHex.y))
        return false;
    // Hexes with the same owner as the firing hex are no targets; this also rules out the firing
    // hex itself.
    if (battle.HexOwnerSide(x, y) == battle.HexOwnerSide(firingHex.x, firingHex.y))
        return false;
    const UnitStack& firing = battle.StackAt(firingHex.x, firingHex.y);
    // The fire checks below can change the battle's blocked hex, so its value is kept here to be
    // put back after the loop.
    const HexPos blocked = battle.BlockedHex();
    bool target = false;
    for (const Node* unit : firingUnits) {
        // A listed unit counts only while it stands in the firing hex.
        bool there = false;
        for (const Node* n = firing.Head(); n && !there; n = n->next)
            there = n == unit;
        // Besides being able to fire at the hex, a weapon that fires indirectly does not count
        // against a flying unit.
        if (there && battle.WeaponCanFireAt(unit, firingHex.x, firingHex.y, x, y) &&
            (!battle.IsIndirectFire(unit) || !node->value.IsFlying())) {
            target = true;
            // Leaves the loop instead of returning, because the blocked hex must still be
            // restored.
            break;
        }
    }
    // The view asks; it leaves the battle's blocked hex as it found it.
    battle.SetBlockedHex(blocked);
    return target;
}

// ---- Painting ----

void CounterView::PaintRect(const Rect& mapRect, bool renderTerrain) {
    // The base class paints first, since the counters have to lie on top of the terrain.
    MouseView::PaintRect(mapRect, renderTerrain);
    PaintUnits(mapRect);
}

void CounterView::PaintUnits(const Rect& r) {
    int fx = 0, fy = 0, cols = 0, rows = 0;
    PixelRectToHexRange(r.left, r.top, r.Width(), r.Height(), fx, fy, cols, rows);
    DrawHexRange(fx, fy, cols, rows);
}

void CounterView::DrawHexRange(int fx, int fy, int cols, int rows) {
    for (int x = fx; x < fx + cols; ++x)
        for (int y = fy; y < fy + rows; ++y) {
            if (!OnMap(x, y))
                continue;
            if (HexIsShown(x, y))
                DrawHexContents(x, y);
            // The impassible mark is independent of HexIsShown, so a hex with nothing else to show
            // still gets it, and it lies over any contents.
            if (battle.HexHasFeature(x, y, HexFeature::kImpassible))
                DrawHexMark(x, y, false);
        }
}

bool CounterView::ObjectiveShown(int x, int y) const {
    return showObjectives && battle.objectives.At(x, y).kind != ObjectiveKind::kNone;
}

bool CounterView::HexIsShown(int x, int y) {
    return battle.HexShowsUnits(x, y) || ObjectiveShown(x, y) || HasVisibleFeature(x, y) ||
           battle.HexHasFlyingAircraft(x, y) || battle.smoke.At(x, y) != -1 ||
           battle.HasIlluminationAt(x, y);
}

void CounterView::DrawSymbol(int cell, Point at) {
    // Twelve cells to a row: cell 66 is column 6 of row 5.
    DrawSprite(symbols2D, at.x, at.y, kSymbol, kSymbol, kSymbol * (cell % 12),
               kSymbol * (cell / 12), false);
}

// Draws cell n of a sheet with perRow cells to a row; a negative n draws nothing. A rowPitch of 0
// means that rows follow each other at the cell height. For cells of 44 by 36, five to a row, with
// pitch 38 and offset 2, cell 7 has its source at (88, 40).
void CounterView::DrawCell(const SpriteSheetPair& sheet, Point at, int w, int h, int perRow, int n,
                           int rowPitch, int rowOffset) {
    if (n < 0)
        return;
    DrawSprite(sheet, at.x, at.y, w, h, w * (n % perRow),
               (rowPitch ? rowPitch : h) * (n / perRow) + rowOffset, false);
}

void CounterView::DrawHexContents(int x, int y) {
    const Point centre{HexCentreX(x, y), HexCentreY(x, y)};
    // With units switched off an occupied hex gets one plain symbol, and features, objectives,
    // smoke and light are left out as well.
    if (!showUnits) {
        if (battle.HexShowsUnits(x, y) || battle.HexHasFlyingAircraft(x, y))
            DrawSymbol(0, centre);
        return;
    }
    DrawUnitsAndFeatures(x, y);
    DrawObjective(x, y);
    // The position picks one of six smoke pictures, 60 to 65, so neighbouring hexes vary but a hex
    // keeps its picture between paints: hex (3, 4) gets 61.
    if (battle.smoke.At(x, y) != -1)
        DrawSymbol(60 + (x + y) % 6, centre);
    if (battle.HasIlluminationAt(x, y))
        DrawSymbol(57, centre);
}

void CounterView::DrawUnitsAndFeatures(int x, int y) {
    const bool f = HasVisibleFeature(x, y);
    const bool u = battle.HexShowsUnits(x, y) || battle.HexHasFlyingAircraft(x, y);
    // With this option a feature marker replaces the counters of its hex; without it the counters
    // are drawn over the marker.
    if (specialMarkersOnTop && f) {
        DrawFeatureMarkers(x, y);
        return;
    }
    if (f)
        DrawFeatureMarkers(x, y);
    if (u)
        DrawCounters(x, y);
}

bool CounterView::IsGun(const PlacedUnit& unit) const {
    const WeaponRecord* w = unit.type ? unit.type->WeaponRecord() : nullptr;
    return w && (w->flags & kGunFlags) && !(w->flags & WeaponFlags::kNotCrewedGun);
}

// Draws up to four counters as a diagonal stack rising to the right. Three counters without a
// visible stack give d = 4, so they sit at -4, 0 and +4 from the centre; with a visible stack d is
// 2. At half size both the start offset and the step are halved.
void CounterView::DrawCounters(int x, int y) {
    const int n = std::min(battle.ShownCounterCount(x, y), 4);
    if (n <= 0)
        return;
    const bool v = battle.HexHasVisibleStack(x, y);
    int d = 2 * (n - 1 - (v && n > 1 ? 1 : 0)), e = 4;
    if (HalfSize()) {
        d /= 2;
        e = 2;
    }
    const Point centre{HexCentreX(x, y), HexCentreY(x, y)};
    Point p{centre.x - d, centre.y + d};
    // Counting down makes counter 1 the last one drawn, so it ends up on top.
    for (int k = n; k >= 1; --k) {
        const Node* node = battle.ShownCounterAt(x, y, k);
        if (!node || !node->value.type)
            continue;
        const PlacedUnit& u = node->value;
        const bool vehicle = u.type->Kind() == OobKind::kVehicle;
        DrawCounter(node, p, centre, x, y);
        if (u.status & UnitStatus::kOnGround)
            DrawSymbol(vehicle ? 2 : 1, p);
        if (vehicle) {
            DrawFacing(u, p);
            // A loaded transport shows its mark to everyone, while the wider loaded state shows
            // only if the unit's side is not hidden.
            if (battle.IsLoadedTransport(node) ||
                (battle.IsLoaded(node) && !SideHidden(battle.SideAt(u.type, x, y))))
                DrawSymbol(72, p);
        }
        // A unit that is both pinned and demoralized shows just the pinned symbol.
        if (u.status & UnitStatus::kPinned)
            DrawSymbol(28, p);
        else if (u.status & UnitStatus::kDemoralized)
            DrawSymbol(29, p);
        // Vehicles and guns sit on the hex centre, so they take no step in the stack.
        if (!vehicle && !IsGun(u)) {
            p.x += e;
            p.y -= e;
        }
    }
}

void CounterView::DrawCounter(const Node* node, Point p, Point centre, int x, int y) {
    const PlacedUnit& u = node->value;
    const int nation = u.type->Nation();
    const bool vehicle = u.type->Kind() == OobKind::kVehicle;
    const bool bigCounter = vehicle || IsGun(u);
    Point at = p;
    // A destroyed unit gets the wreck symbol at the centre in place of a nation counter, and its
    // picture stays at its place in the stack.
    if (u.status & UnitStatus::kDestroyed) {
        DrawSymbol(40, centre);
    } else {
        at = bigCounter ? centre : p;
        // Small counters start at cell 0 and big ones at 3. Highlighting adds 1, or 2 in the
        // alternative style, so a gun highlighted that way uses cell 5.
        int cell = bigCounter ? 3 : 0;
        if (IsHighlighted(node, x, y))
            cell += alternativeHighlighting ? 2 : 1;
        if (nation >= 0 && nation < kNationCount)
            DrawCell(nationSheets[nation], at, kSymbol, kSymbol, 12, cell);
        // The company colour goes on after the counter and before the picture, which would
        // otherwise be painted over.
        DrawCompanyMarking(node, p, x, y);
    }
    switch (u.type->Kind()) {
    case OobKind::kVehicle:
        DrawCell(vehicles2D, at, 50, 24, 4, u.type->Picture());
        break;
    case OobKind::kSquad:
    case OobKind::kLeader:
        DrawManSymbol(node, at);
        break;
    case OobKind::kWeapon:
        DrawWeaponSymbol(u, at);
        break;
    default:
        break;
    }
}

void CounterView::DrawManSymbol(const Node* node, Point p) {
    const PlacedUnit& u = node->value;
    const bool leader = u.type->Kind() == OobKind::kLeader;
    if (useNatoSymbols) {
        if (leader) {
            const OobNode* parent = u.type->Parent();
            // The leader's symbol follows the level of the parent formation, held to cells 48 to
            // 53: level 2 gives 50. A leader without a parent gets 53.
            DrawSymbol(parent ? 48 + std::clamp(static_cast<int>(parent->Level()), 0, 5) : 53, p);
        } else {
            DrawSymbol(battle.CarriesHeavyWeapon(node) ? 55 : 54, p);
        }
        return;
    }
    // The gas mask pictures are used if at least one size of their sheet was loaded; otherwise the
    // unit keeps its normal picture.
    const bool gasMask = (u.status & UnitStatus::kGasMask) && (unitsAlt2D.full || unitsAlt2D.half);
    DrawCell(gasMask ? unitsAlt2D : units2D, p, 44, 36, 5, u.type->Picture(), 38, 2);
    if (leader)
        DrawSymbol(66, p);
}

void CounterView::DrawWeaponSymbol(const PlacedUnit& unit, Point p) {
    const WeaponRecord* w = unit.type->WeaponRecord();
    const std::uint32_t f = w ? w->flags : 0;
    const int crew = w ? w->crew : 0;
    const int picture = unit.type->Picture();
    // The order of these tests matters: a weapon with kNotCrewedGun may carry a gun flag too and
    // must not reach the gun sheet. A unit without a weapon record has no flags and no crew, and
    // falls through to the small weapons sheet.
    if (f & WeaponFlags::kNotCrewedGun)
        DrawCell(misc2D, p, 34, 34, 5, picture);
    else if (f & kGunFlags)
        DrawCell(guns2D, p, 56, 26, 2, picture);
    else if (crew > 1 && !(f & WeaponFlags::kOnVehicle))
        DrawCell(heavyWeapons2D, p, 34, 20, 3, picture);
    else
        DrawCell(weapons2D, p, 10, 34, 10, picture);
}

void CounterView::DrawFacing(const PlacedUnit& vehicle, Point p) {
    const int i = vehicle.facing.IndexOf();
    if (i < 0 || i > 5)
        return;
    const bool destroyed = (vehicle.status & UnitStatus::kDestroyed) != 0;
    // Immobile is tested first, so a vehicle that is both immobile and destroyed still shows its
    // direction.
    if (vehicle.status & UnitStatus::kImmobile)
        DrawSymbol(78 + i, p);
    else if (destroyed)
        DrawSymbol(41, p);
    else
        DrawSymbol(30 + i, p);
    const VehicleRecord* r = vehicle.type->VehicleRecord();
    // A bridge vehicle gets a second arrow in the opposite direction: facing 1 adds cell 34.
    if (r && r->HasFlag(VehicleFlags::kBridge) && !destroyed)
        DrawSymbol(30 + (i + 3) % 6, p);
}

// Mixes each byte with the one after it, or with 0 at the end, so the order of letters counts.
// "AB" gives 2701 xor 330 = 3015. The bytes are taken as unsigned, so the result cannot be
// negative and OrgColour can use it with %.
int CounterView::NameHash(const String& name) {
    const std::string& s = name.str();
    int h = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const int c = static_cast<unsigned char>(s[i]);
        const int n = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
        h ^= 5 * c + 36 * n;
    }
    return h;
}

Colour CounterView::OrgColour(const OobNode* formation) {
    const int h = NameHash(formation->Name());
    // Takes three base 6 digits of the hash as colour steps: 3015 gives 5, 4 and 3, which becomes
    // Rgb(255, 204, 153).
    int r = (h / 36) % 6, g = (h / 6) % 6, b = h % 6;
    // Dark colours are lifted one step. With a sum of at most 3 no part exceeds 3, so the result
    // stays within the range 0 to 5.
    if (r + g + b <= 3) {
        ++r;
        ++g;
        ++b;
    }
    return Rgb(51 * r, 51 * g, 51 * b);
}

void CounterView::DrawCompanyMarking(const Node* node, Point p, int x, int y) {
    const PlacedUnit& u = node->value;
    if (!companyMarkings || SideHidden(battle.SideAt(u.type, x, y)))
        return;
    // The nearest formation above the unit that has a colour gives the marking; if there is none,
    // the unit's own name is hashed.
    const OobNode* colour = u.type;
    for (const OobNode* a = u.type->Parent(); a; a = a->Parent())
        if (a->IsColourFormation()) {
            colour = a;
            break;
        }
    const int W = HalfSize() ? 32 : 64, H = W;
    MapBufferDC dc(*this, false);
    dc.FillRect(Rect::FromSize(p.x - W / 4, p.y - H / 4 + 2, W / 2, H / 2 - 4),
                {BrushStyle::Solid, OrgColour(colour)});
}

// ---- Features and objectives ----

int CounterView::FortificationMask(int x, int y) const {
    int mask = 0;
    const std::int32_t owner = battle.fortificationOwner.At(x, y);
    for (int d = 0; d < 6; ++d) {
        std::int32_t nx = 0, ny = 0;
        if (battle.map.Neighbour(1 << d, x, y, nx, ny) && OnMap(nx, ny) &&
            battle.HexHasFeature(nx, ny, kFortifications) &&
            battle.fortificationOwner.At(nx, ny) == owner)
            mask |= 1 << d;
    }
    // Works with no linked neighbour still need a shape to draw, so they get three arms.
    return mask ? mask : HexsideSet::N | HexsideSet::SE | HexsideSet::SW;
}

CounterView::WorksFog CounterView::WorksFogAt(int x, int y) const {
    // The owner of a hex's works is a side (0 or 1), not a nation.
    const std::int32_t owner = battle.fortificationOwner.At(x, y);
    const std::int32_t opposing = OtherSide(owner);
    WorksFog fog;
    // An owner of -1 means nobody holds the works, and fog does not hide them.
    fog.hidden = owner != -1 && battle.IsHiddenByFog(owner);
    fog.seen = opposing >= 0 && battle.SightingAt(opposing, x, y) != 0;
    return fog;
}

// Returns the one marker cell of the hex, or -1 for none. The first match wins, so the order of
// the tests is the order of priority, and moving one changes which marker a hex with several
// features shows.
int CounterView::FeatureMarkerCell(int x, int y) const {
    const std::uint32_t f = battle.HexFeatures(x, y);
    const auto [hidden, seen] = WorksFogAt(x, y);
    const bool special = battle.HexHasSpecialLoad(x, y);
    const int terrain = battle.map.TerrainAt(x, y);
    const bool wet = terrain == kTerrainWater || terrain == kTerrainShallow;
    const bool trenchSheet = Has2DTrenchSheet();
    if (!hidden || seen) {
        if (f & HexFeature::kObstacles)
            return 4;
        if (f & HexFeature::kBarriers)
            return wet || terrain == kTerrainSand ? 46 : 47;
        if ((f & HexFeature::kTellerMine) && !wet)
            return 71;
    }
    // With the trench sheet loaded, bunkers and pillboxes show here whatever the fog says; without
    // it they wait for the tests below.
    if (trenchSheet) {
        if (f & HexFeature::kBunker)
            return 10;
        if (f & HexFeature::kPillbox)
            return 11;
    }
    if (!hidden || battle.MayShowHexContents(x, y)) {
        // Being allowed to see the contents of a fogged hex is not enough for these mines; the hex
        // must also have a special load.
        const bool mineShown = !hidden || special;
        if ((f & HexFeature::kBoobyTrap) && mineShown)
            return 5;
        if ((f & HexFeature::kApMine) && mineShown)
            return 6;
        if ((f & HexFeature::kTankMine) && mineShown)
            return 7;
        if ((f & HexFeature::kTellerMine) && (!hidden || special || !wet))
            return 71;
        if ((f & HexFeature::kFlameMine) && mineShown)
            return 68;
        if (f & HexFeature::kImproved)
            return 8;
        // With the trench sheet the trench is drawn as lines, so it needs no marker cell.
        if ((f & HexFeature::kTrench) && !trenchSheet)
            return 9;
        if (f & HexFeature::kBunker)
            return 10;
        if (f & HexFeature::kPillbox)
            return 11;
        if (f & HexFeature::kCave)
            return 59;
        if (f & HexFeature::kGrappling)
            return 58;
    }
    if (battle.IsHexOfHumanSide(x, y)) {
        if (f & HexFeature::kSewer)
            return 70;
        if (f & HexFeature::kTunnel)
            return 69;
    }
    return -1;
}

bool CounterView::HasVisibleFeature(int x, int y) const {
    // A hex with nothing but a trench has no marker cell when the trench sheet is loaded, so its
    // lines are tested for separately.
    return FeatureMarkerCell(x, y) != -1 ||
           (battle.HexHasFeature(x, y, HexFeature::kTrench) && Has2DTrenchSheet());
}

void CounterView::DrawFeatureMarkers(int x, int y) {
    // The lines are drawn first so that the marker and the facing arrow lie over them.
    if (battle.HexHasFeature(x, y, HexFeature::kTrench) && Has2DTrenchSheet())
        DrawTrenchLines2D(x, y, FortificationMask(x, y));
    const Point centre{HexCentreX(x, y), HexCentreY(x, y)};
    const int cell = FeatureMarkerCell(x, y);
    if (cell != -1)
        DrawSymbol(cell, centre);
    const HexsideSet facing = battle.fortificationFacing.At(x, y);
    if (facing.IsSingleDirection())
        DrawSymbol(30 + facing.IndexOf(), centre);
}

void CounterView::DrawObjective(int x, int y) {
    if (!ObjectiveShown(x, y))
        return;
    const ObjectiveCell& o = battle.objectives.At(x, y);
    const Point centre{HexCentreX(x, y), HexCentreY(x, y)};
    // An objective nobody holds has no nation sheet: its value stands alone.
    if (o.owner >= 0 && o.owner < kNationCount)
        DrawCell(nationSheets[o.owner], centre, kSymbol, kSymbol, 12, 6);
    if (viewMode != ViewMode::Normal2D && viewMode != ViewMode::Normal3D)
        return;
    // An exit objective held by a hidden side shows a question mark in place of its value.
    const bool unknown =
        o.kind == ObjectiveKind::kExit && o.owner >= 0 && SideHidden(NationSide(o.owner));
    // Capture values lose their sign, so -50 reads 50; other kinds keep it.
    const int value = o.kind == ObjectiveKind::kCapture ? std::abs(o.value) : o.value;
    const std::string text = unknown ? std::string(1, '?') : std::to_string(value);
    MapBufferDC dc(*this, false);
    dc.SetFont(valueFont);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.DrawText(text,
                Rect::FromSize(centre.x - kSymbol / 2, centre.y - kSymbol / 2, kSymbol, kSymbol),
                TextFormat::Centre | TextFormat::VCentre);
}

// ---- Jump map marks ----

Point CounterView::ScaledCentre(int x, int y, int w, int h) const {
    return ScaleToMiniature(HexCentreX(x, y), HexCentreY(x, y), w, h);
}

void CounterView::DrawTrenchLinks(Canvas& dc, int w, int h) {
    dc.SetPen({PenStyle::Solid, 3, Rgb(85, 50, 30)});
    for (int x = 0; x < battle.Width(); ++x)
        for (int y = 0; y < battle.Height(); ++y) {
            if (!battle.HexHasFeature(x, y, HexFeature::kTrench))
                continue;
            // Three of the six directions are enough for trenches: the hex at the other end covers
            // the opposite three, so a line between two trenches is drawn once.
            for (int d : {HexsideSet::N, HexsideSet::NE, HexsideSet::SE}) {
                std::int32_t nx = 0, ny = 0;
                if (!battle.map.Neighbour(d, x, y, nx, ny) || !OnMap(nx, ny) ||
                    !battle.HexHasFeature(nx, ny, kFortifications) ||
                    battle.fortificationOwner.At(nx, ny) != battle.fortificationOwner.At(x, y))
                    continue;
                const Point a = ScaledCentre(x, y, w, h), b = ScaledCentre(nx, ny, w, h);
                dc.MoveTo(a.x, a.y);
                dc.LineTo(b.x, b.y);
            }
        }
}

void CounterView::DrawObjectiveMarks(Canvas& dc, int w, int h, Size mark) {
    dc.SetPen({PenStyle::Solid, 1, Rgb(255, 255, 0)});
    for (int x = 0; x < battle.Width(); ++x)
        for (int y = 0; y < battle.Height(); ++y)
            if (battle.objectives.At(x, y).kind != ObjectiveKind::kNone) {
                const Point c = ScaledCentre(x, y, w, h);
                dc.Rectangle(Rect::FromSize(c.x - mark.width / 2, c.y - mark.height / 2, mark.width,
                                            mark.height));
            }
}

void CounterView::DrawJumpMap(Canvas& dc, int w, int h) {
    MouseView::DrawJumpMap(dc, w, h);
    if (w <= 0 || h <= 0)
        return;
    if (Has2DTrenchSheet())
        DrawTrenchLinks(dc, w, h);
    const int W = battle.Width(), H = battle.Height();
    // Below five pixels per hex the marks become plain squares of 6 by 6. A map 100 hexes wide
    // gives 4 at a width of 400, so solid marks, and 8 at 800, so outlined marks 9 wide.
    const bool solid = w / W < 5;
    const Size mark = solid ? Size{6, 6} : Size{w / W + 1, h / H + 1};
    // The bounds start inside out, so the first match sets all four, and maxX stays -1 if no unit
    // of the formation is found.
    int minX = W, minY = H, maxX = -1, maxY = -1;
    const bool orgHighlight = highlightKind == 2 && highlightOrg;
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            const int side = NationSide(battle.HexOwnerNation(x, y));
            if ((side != 0 && side != 1) ||
                !(battle.HexShowsUnits(x, y) || battle.HexHasFlyingAircraft(x, y)) ||
                !battle.HexHasCombatUnits(x, y))
                continue;
            const Colour c = side == 0 ? Rgb(0, 0, 255) : Rgb(255, 0, 0);
            const Point p = ScaledCentre(x, y, w, h);
            const Rect r = Rect::FromSize(p.x - mark.width / 2, p.y - mark.height / 2, mark.width,
                                          mark.height);
            if (solid) {
                dc.FillRect(r, {BrushStyle::Solid, c});
            } else {
                dc.SetPen(Pen{});
                dc.SetBrush({BrushStyle::Solid, c});
                dc.Rectangle(r);
            }
            if (orgHighlight && battle.HexHasUnitOf(x, y, highlightOrg)) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    // Without a brush the objective frames and the ellipse leave the marks inside them visible.
    dc.SetBrush({BrushStyle::Null, 0});
    if (showObjectives)
        DrawObjectiveMarks(dc, w, h, mark);
    if (maxX < 0)
        return;
    const Point a = ScaledCentre(minX, minY, w, h), b = ScaledCentre(maxX, maxY, w, h);
    const int dx = maxX - minX, dy = maxY - minY;
    // The margin is a third of the span, in pixels, plus 5 for spans below ten hexes: a span of 6
    // gives 7 and one of 12 gives 4. A formation in a single hex thus still gets a visible ring.
    const int ex = dx / 3 + (dx < 10 ? 5 : 0), ey = dy / 3 + (dy < 10 ? 5 : 0);
    dc.SetPen({PenStyle::Solid, 2, Rgb(0, 0, 0)});
    dc.Ellipse({a.x - ex, a.y - ey, b.x + ex, b.y + ey});
}
