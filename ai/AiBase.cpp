/*
 * Gives the later computer layers their shared walking order, enemy distances and fog answers. The
 * scan cursor and the distance grid both depend on the map's size, so each chain method lets the
 * rules layer load or reset first and then fits them to the result. The grid is only resized or
 * cleared there; its distances come from RebuildDistanceGrid and hold for the side to move at that
 * moment. RequestSupport relies on the control flags being set before it runs.
 */
#include "ai/AiBase.h"

#include <utility>

#include "common/GameTables.h"
#include "common/ParameterData.h"
#include "common/SupportEntry.h"
#include "common/UnitNode.h"

AiBase::AiBase() {
    SizeDistanceGrid();
    NewRandomScanOrder();
}

AiBase::~AiBase() = default;

Random& AiBase::ScanRandom() {
    if (!scanRandom_)
        scanRandom_ = std::make_unique<Random>();
    return *scanRandom_;
}

RandomHolder& AiBase::TieBreak() {
    if (!tieBreak_)
        tieBreak_ = std::make_unique<RandomHolder>();
    // There is one holder for all choices, and each call restarts it. A caller must finish one
    // choice before anything else asks for TieBreak, or the candidates counted so far are
    // forgotten.
    tieBreak_->Restart();
    return *tieBreak_;
}

void AiBase::SizeDistanceGrid() {
    distanceGrid.Resize(Width(), Height());
}

// ---- Shared virtual operations ----------------------------------------------------------

bool AiBase::LoadData() {
    const bool ok = MovePath::LoadData();
    SizeDistanceGrid();
    distanceGrid.Clear();
    // New data may bring a smaller map. A cursor left outside it goes to (-1, -1), where
    // SkipUnmarkedHexes also puts it at the end of a walk.
    if (!OnMap(scanCursor.x, scanCursor.y))
        scanCursor.MoveTo(-1, -1);
    return ok;
}

bool AiBase::IsHiddenByFog(std::int32_t side) const {
    // The range test comes first, so a side such as -1 is answered with false and never indexes
    // the array.
    return (side == 0 || side == 1) && fogOfWar[side] != 0;
}

bool AiBase::IsAiSide(std::int32_t side) const {
    return ComputerControls(side);
}

bool AiBase::HexShowsUnits(std::int32_t x, std::int32_t y) const {
    if (!OnMap(x, y) || !HexHasUnits(x, y))
        return false;
    const std::int32_t s = HexOwnerSide(x, y);
    const std::int32_t o = OtherSide(s);
    // A hidden owner's hex needs both a sighting by the opposing side and a known unit in it. An
    // owner without an opposing side stays unshown.
    if (IsHiddenByFog(s)) {
        if (o < 0 || SightingAt(o, x, y) == 0)
            return false;
        return HexHasKnownUnit(x, y);
    }
    if (HexHasCombatUnits(x, y) || HexHasDestroyed(x, y))
        return true;
    return HexHasKnownUnit(x, y);
}

// ---- Chains -------------------------------------------------------------------------------

void AiBase::Reset() {
    MovePath::Reset();
    SizeDistanceGrid();
    distanceGrid.Clear();
    NewRandomScanOrder();
}

bool AiBase::StartScenario(std::istream& in, std::uint32_t options) {
    const bool ok = MovePath::StartScenario(in, options);
    SizeDistanceGrid();
    NewRandomScanOrder();
    if (ok)
        RequestSupport();
    return ok;
}

bool AiBase::ReadBattle(std::istream& in, bool raiseVersion) {
    // RequestSupport is not called here, unlike at a scenario's start or a phase's begin, so this
    // layer rolls no new support delay when a battle is read.
    const bool ok = MovePath::ReadBattle(in, raiseVersion);
    SizeDistanceGrid();
    NewRandomScanOrder();
    return ok;
}

void AiBase::BeginPhase(String& out, std::vector<std::int32_t>& arrived,
                        std::vector<std::int32_t>& released, HexList& redraw) {
    MovePath::BeginPhase(out, arrived, released, redraw);
    NewRandomScanOrder();
    PruneWaypoints();
    RequestSupport();
}

// ---- Scan cursor --------------------------------------------------------------------------

void AiBase::NewRandomScanOrder() {
    // Truncation turns a draw from [0, 1) into an order from 0 to 7: 0.4 * 8 = 3.2 gives order 3.
    const auto order = static_cast<std::int32_t>(ScanRandom().Next() * ScanCursor::kOrderCount);
    SetScanOrder(order);
}

void AiBase::SetScanOrder(std::int32_t order) {
    scanCursor.Start(order, Width(), Height());
}

void AiBase::AdvanceScanCursor() {
    scanCursor.Advance(Width(), Height());
}

void AiBase::SkipEmptyHexes() {
    // The quick walks index the stack grid by the map's coordinates, so they need both to have the
    // same size. Otherwise the loop at the end asks hex by hex.
    if (stacks.Width() == Width() && stacks.Height() == Height()) {
        if (scanCursor.WalksRows()) {
            SkipUnmarkedHexes();
            return;
        }
        const auto cells = std::as_const(stacks).begin();
        scanCursor.AdvanceWhile(Width(), Height(), [cells](std::size_t i) {
            return cells[static_cast<std::ptrdiff_t>(i)].IsEmpty();
        });
        return;
    }
    while (!scanCursor.Done() && OnMap(scanCursor.x, scanCursor.y) &&
           !HexHasUnits(scanCursor.x, scanCursor.y))
        scanCursor.Advance(Width(), Height());
}

void AiBase::SkipUnmarkedHexes() {
    const std::int32_t w = Width(), h = Height();
    std::int32_t x = scanCursor.x, y = scanCursor.y;
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    // Along the rows the stacks lie a column apart: the grid's marks (a superset of the
    // hexes with units) pass over the unmarked hexes a word at a time, and a marked hex
    // found empty loses its mark.
    stacks.Settle();
    // The sign of each step tells which way the rows are walked and in which order they follow.
    const std::int32_t dx = scanCursor.StepX(), dy = scanCursor.StepY();
    for (;;) {
        x = stacks.NextMarkedInRow(x, y, dx);
        if (x >= 0) {
            if (!std::as_const(stacks).At(x, y).IsEmpty()) {
                scanCursor.MoveTo(x, y);
                return;
            }
            // The search resumes one column on. In a map 10 wide walked to the right, an empty
            // marked hex at x = 9 makes x 10, which falls through to the next row.
            stacks.Unmark(x, y);
            x += dx;
            if (x >= 0 && x < w)
                continue;
        }
        y += dy;
        if (y < 0 || y >= h) {
            scanCursor.MoveTo(-1, -1);
            return;
        }
        // Each new row is entered at the edge where the walk begins: column 0 going right, or
        // column 9 of a map 10 wide going left.
        x = dx > 0 ? 0 : w - 1;
    }
}

// ---- Distance grid ------------------------------------------------------------------------

void AiBase::RebuildDistanceGrid() {
    SizeDistanceGrid();
    const std::int32_t enemy = EnemySide();
    std::vector<HexPos> seeds;
    for (std::int32_t x = 0; x < Width(); ++x) {
        for (std::int32_t y = 0; y < Height(); ++y) {
            if (!HexHasUnits(x, y) || NationSide(HexOwnerNation(x, y)) != enemy)
                continue;
            // Hexes that hold only other enemy units give no seed, so they do not count as a near
            // enemy.
            if (HexHasCombatUnits(x, y))
                seeds.emplace_back(x, y);
        }
    }
    // Where the enemy's reinforcements will enter, unless the enemy plays hidden.
    if (!IsHiddenByFog(enemy)) {
        for (const ReinforcementEntry& r : reinforcements)
            if (r.group.Side() == enemy && OnMap(r.group.entry))
                seeds.push_back(r.group.entry);
    }
    distanceGrid.Compute(seeds, map);
}

// ---- Visibility ---------------------------------------------------------------------------

bool AiBase::IsShownToOpponent(std::int32_t x, std::int32_t y) const {
    const std::int32_t side = SideToMove();
    // A side without fog is shown everywhere, even for coordinates off the map; only a hidden
    // side's action needs a sighting by its opponent.
    if (fogOfWar[side] == 0)
        return true;
    return OnMap(x, y) && SightingAt(1 - side, x, y) != 0;
}

std::int32_t AiBase::TerrainProtection(std::int32_t x, std::int32_t y) const {
    const std::int32_t t = map.TerrainAt(x, y);
    // The code is an offset into the parameter table, so one outside the table must not be used to
    // read it.
    if (t < 0 || t >= Param::kTerrainCount)
        return 0;
    return params[Param::kTerrainProtection + t];
}

// ---- Support ------------------------------------------------------------------------------

void AiBase::RequestSupport() {
    const std::int32_t side = SideToMove();
    if (!ComputerControls(side))
        return;
    HexPos cursor(0, 0);
    int position = 0;
    int found = 0;
    // Without a caller nothing is booked, and the entries keep their turns.
    if (!FindSupportCaller(cursor, position, found))
        return;
    for (SupportEntry& e : support) {
        if (!e.type || NationSide(e.type->Nation()) != side)
            continue;
        // In turn 5 an entry with turn 4 or -1 may be rolled anew, while one with 5 or 7 already
        // has its booking and is passed over.
        if (e.availableTurn >= turn.turn || e.missions == 0)
            continue;
        e.availableTurn = RollSupportDelay(e);
        // At most one entry is booked per call, the first that qualifies in list order.
        break;
    }
}

// ---- Counted questions --------------------------------------------------------------------

bool AiBase::AiSideSees(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        int mode, bool fireOver) {
    // Counts the question, not its answer, so a refused line of sight costs the same as a clear
    // one.
    ++counters_.losTraces;
    return SideSees(x1, y1, x2, y2, mode, fireOver);
}

bool AiBase::AiCanSee(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      int mode) {
    ++counters_.losTraces;
    return CanSee(x1, y1, x2, y2, mode);
}

bool AiBase::AiPathClear(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         int mode) {
    ++counters_.losTraces;
    return PathClear(x1, y1, x2, y2, mode);
}

int AiBase::AiPathToward(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         const int* positions, int count, HexList& path, bool keepGround) {
    ++counters_.pathSearches;
    return PathToward(x1, y1, x2, y2, positions, count, path, keepGround);
}

int AiBase::AiPathTowardWithRetries(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                    std::int32_t y2, const int* positions, int count, HexList& path,
                                    bool keepGround) {
    // One request counts as one search here, whatever number of tries it leads to.
    ++counters_.pathSearches;
    return PathTowardWithRetries(x1, y1, x2, y2, positions, count, path, keepGround);
}

int AiBase::AiPathForUnitType(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                              const UnitNode* type, HexList& path) {
    ++counters_.pathSearches;
    return PathForUnitType(x1, y1, x2, y2, type, path);
}
