/*
 * Works out how well each side sees each hex, as 0 for unseen or the level 1 or 2 of an observer,
 * and conceals or reveals units accordingly. RecomputeSpotting rebuilds both sighting grids from
 * observer lists gathered for that one pass. Between recomputes, UpdateSpotted and SpotArea only
 * fill in hexes that are still unseen and note them in changed_. RedrawDiff brings the two
 * together: it keeps the old grids, recomputes, lists every hex that differs or was noted, clears
 * the notes and then updates concealment from the new sighting.
 */
#include "rules/Spotting.h"

#include <algorithm>

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/OobNode.h"

namespace {

// Empty hexes with these features are looked at from every occupied hex: obstacles, booby
// traps, mines, improved positions, trenches, bunkers, pillboxes, barriers and caves.
constexpr std::uint32_t kVisibleFeatures = 0x499FE;

// Calls f for each entry of a column-major list of hexes inside the box, column by column
// and down each column: a column's entries are kept in row order, so its part of the box
// is found by a search rather than by a walk down the whole column (a long front holds
// many stacks in every column).
template <class Entry, class F>
void ForEachInBox(const std::vector<Entry>& entries, const std::vector<std::size_t>& columnStart,
                  std::int32_t xMin, std::int32_t xMax, std::int32_t yMin, std::int32_t yMax,
                  F&& f) {
    const auto byRow = [](const Entry& e, std::int32_t row) { return e.hex.y < row; };
    for (std::int32_t x = xMin; x <= xMax; ++x) {
        const auto first = entries.cbegin();
        // columnStart has one entry more than there are columns, so x + 1 is valid for the last
        // column too.
        const auto columnEnd = first + static_cast<std::ptrdiff_t>(columnStart[x + 1]);
        auto it = first + static_cast<std::ptrdiff_t>(columnStart[x]);
        if (it == columnEnd)
            continue;
        // With entries in rows 2, 5, 9 and 14 and a box from row 4 to 10, the search lands on 5, f
        // gets 5 and 9, and the walk stops at 14. The search is spared when the first entry
        // already lies low enough.
        if (it->hex.y < yMin)
            it = std::lower_bound(it, columnEnd, yMin, byRow);
        for (; it != columnEnd && it->hex.y <= yMax; ++it)
            f(*it);
    }
}

} // namespace

Spotting::Spotting() {
    SizeSpotGrids();
}

Spotting::~Spotting() = default;

bool Spotting::LoadData() {
    for (auto& grid : previousView_)
        grid = HexGrid<std::int32_t>();
    changed_ = HexGrid<std::uint8_t>();
    const bool ok = MoveUndo::LoadData();
    // The grids take their size from the map, so they are shaped after the load, and also when it
    // fails: other methods index them with map coordinates.
    SizeSpotGrids();
    return ok;
}

void Spotting::SizeSpotGrids() {
    for (auto& grid : previousView_) {
        grid.Reshape(map.Width(), map.Height(), 0);
        grid.Fill(0);
    }
    changed_.Reshape(map.Width(), map.Height(), 0);
    changed_.Fill(0);
}

std::int32_t& Spotting::View(std::int32_t side, std::int32_t x, std::int32_t y) {
    return sighting[side].At(x, y);
}

std::int32_t Spotting::SideOfOccupants(std::int32_t x, std::int32_t y) const {
    return NationSide(HexOwnerNation(x, y));
}

int Spotting::ObserverMode(std::int32_t x, std::int32_t y) const {
    return HexHasFlyingAircraft(x, y) ? kTargetAloft : kBothOnGround;
}

// This level is what the sighting grids store for a hex seen from here; 2 outranks 1.
int Spotting::ObserverLevel(std::int32_t x, std::int32_t y) const {
    return HexHasKnownUnit(x, y) ? 2 : 1;
}

bool Spotting::IsSpotChanged(std::int32_t x, std::int32_t y) const {
    return changed_.Contains(x, y) && changed_.At(x, y) != 0;
}

void Spotting::ViewBox(std::int32_t x, std::int32_t y, std::int32_t& xMin, std::int32_t& xMax,
                       std::int32_t& yMin, std::int32_t& yMax) const {
    // A lit hex can be seen from any distance, so observers are sought on the whole map; otherwise
    // only within the visibility. The box merely limits the search, as CanSee is still asked for
    // each pair.
    if (IsHexLit(x, y)) {
        xMin = 0;
        yMin = 0;
        xMax = map.Width() - 1;
        yMax = map.Height() - 1;
        return;
    }
    map.ClampedBox(x, y, visibility, xMin, xMax, yMin, yMax);
}

bool Spotting::HasVisibleFeature(std::int32_t x, std::int32_t y) const {
    return HexHasFeature(x, y, kVisibleFeatures);
}

// ---- Looking at one hex ----

int Spotting::SpotLevel(std::int32_t x, std::int32_t y, std::int32_t side) {
    // The side is compared with that of the occupants below, so a value such as -1 must not get
    // through and match hexes that belong to neither side.
    if (!map.Contains(x, y) || (side != 0 && side != 1))
        return 0;
    std::int32_t xMin, xMax, yMin, yMax;
    ViewBox(x, y, xMin, xMax, yMin, yMax);
    bool seen = false;
    for (std::int32_t kx = xMin; kx <= xMax; ++kx) {
        // The grid keeps a column's hexes one after another; most of them are empty.
        const UnitStack* const top = &StackAt(kx, yMin);
        const UnitStack* const end = top + (yMax - yMin + 1);
        for (const UnitStack* stack = top;; ++stack) {
            // Skips ahead to the next occupied stack, or to `end` when none is left in this
            // column's part of the box. The loop's ++stack then steps past the observer just
            // handled.
            stack = FirstOccupied(stack, end);
            if (stack == end)
                break;
            // The row follows from the distance to the top of the box: with yMin = 5, a stack 3
            // places further on is row 8.
            const std::int32_t ky = yMin + static_cast<std::int32_t>(stack - top);
            if (SideOfOccupants(kx, ky) != side || !HexHasCombatUnits(kx, ky))
                continue;
            const int level = ObserverLevel(kx, ky);
            // Once the hex is seen, only an observer of level 2 can change the answer.
            if (seen && level != 2)
                continue;
            if (!CanSee(kx, ky, x, y, ObserverMode(kx, ky)))
                continue;
            // Nothing ranks above 2, so the search can end here.
            if (level == 2)
                return 2;
            seen = true;
        }
    }
    return seen ? 1 : 0;
}

bool Spotting::IsSpotted(std::int32_t x, std::int32_t y, std::int32_t side) {
    if (!map.Contains(x, y))
        return false;
    // -1 asks for the side opposed to the occupants; where that gives neither 0 nor 1, the answer
    // is false.
    if (side == -1)
        side = OtherSide(SideOfOccupants(x, y));
    if (side != 0 && side != 1)
        return false;
    // The stored value answers first, and hexes are searched for an observer only where it is 0.
    // The result of that search is not stored, unlike in UpdateSpotted.
    if (View(side, x, y) != 0)
        return true;
    return SpotLevel(x, y, side) != 0;
}

void Spotting::UpdateSpotted(std::int32_t x, std::int32_t y, std::int32_t ownerSide) {
    if (!map.Contains(x, y))
        return;
    if (ownerSide == -1)
        ownerSide = SideOfOccupants(x, y);
    const std::int32_t viewer = OtherSide(ownerSide);
    // A hex already seen is left as it is, so a stored 1 does not become 2 here; that waits for a
    // full recompute.
    if (viewer == -1 || View(viewer, x, y) != 0)
        return;
    const int level = SpotLevel(x, y, viewer);
    if (level != 0) {
        View(viewer, x, y) = level;
        // The note is needed because the grid itself is altered now: if the recompute in
        // RedrawDiff arrives at the same value again, comparing old and new would show no change.
        changed_.At(x, y) = 1;
    }
}

void Spotting::SpotArea(std::int32_t x, std::int32_t y, std::int32_t radius,
                        std::int32_t ownerSide) {
    if (!map.Contains(x, y))
        return;
    // Settled once from the centre hex and then passed on, so that the hexes around it, which may
    // be empty, are not each asked for an owner of their own.
    if (ownerSide == -1)
        ownerSide = SideOfOccupants(x, y);
    std::int32_t xMin, xMax, yMin, yMax;
    map.ClampedBox(x, y, radius, xMin, xMax, yMin, yMax);
    for (std::int32_t hx = xMin; hx <= xMax; ++hx) {
        for (std::int32_t hy = yMin; hy <= yMax; ++hy) {
            // The box has corners further away than the radius, and this test trims them off.
            if (HexDistance(x, y, hx, hy) <= radius)
                UpdateSpotted(hx, hy, ownerSide);
        }
    }
}

// ---- The full recompute ----

void Spotting::GatherObservers() {
    observers_.clear();
    // The extra last entry closes the final column. Columns holding 2, 0 and 3 observers give the
    // starts 0, 2, 2, 5, so an empty column has equal start and end.
    columnStart_.assign(static_cast<std::size_t>(map.Width()) + 1, 0);
    for (int side = 0; side < 2; ++side) {
        sideObservers_[side].clear();
        sideColumnStart_[side].assign(static_cast<std::size_t>(map.Width()) + 1, 0);
    }
    for (std::int32_t x = 0; x < map.Width(); ++x) {
        columnStart_[x] = observers_.size();
        for (int side = 0; side < 2; ++side)
            sideColumnStart_[side][x] = sideObservers_[side].size();
        for (std::int32_t y = 0; y < map.Height(); ++y) {
            if (!HexHasUnits(x, y))
                continue;
            Observer o;
            o.hex = HexPos(x, y);
            o.side = SideOfOccupants(x, y);
            o.combat = HexHasCombatUnits(x, y);
            o.flying = HexHasFlyingAircraft(x, y);
            // The level is stored only for hexes with combat units; for the others LevelOf asks at
            // the time of use.
            if (o.combat)
                o.level = ObserverLevel(x, y);
            observers_.push_back(o);
            // Occupants of neither side stay in observers_ only, which RecomputeSpotting needs to
            // keep in step with the map.
            if (o.side == 0 || o.side == 1)
                sideObservers_[o.side].push_back(o);
        }
    }
    columnStart_[map.Width()] = observers_.size();
    for (int side = 0; side < 2; ++side)
        sideColumnStart_[side][map.Width()] = sideObservers_[side].size();
}

int Spotting::LevelOf(const Observer& o) const {
    // A hex with combat units is known or not by its units alone; without them, whether a
    // unit is known may depend on the sighting values being computed, so it is asked now.
    return o.combat ? o.level : ObserverLevel(o.hex.x, o.hex.y);
}

void Spotting::SpotFromOccupiedHex(const Observer& h) {
    const std::int32_t b = h.side;
    const std::int32_t c = OtherSide(b);
    if (c == -1)
        return;
    const std::int32_t hx = h.hex.x;
    const std::int32_t hy = h.hex.y;
    // A side sees its own combat units at the highest level, with no line of sight needed.
    if (h.combat)
        View(b, hx, hy) = 2;
    std::int32_t xMin, xMax, yMin, yMax;
    ViewBox(hx, hy, xMin, xMax, yMin, yMax);
    // The observers of the box. A hex with combat units learns nothing from its own side
    // (it sees itself), so it looks only at the enemy's hexes, in the same order.
    const auto look = [&](const Observer& k) { LookBetween(h, k, b, c); };
    if (h.combat)
        ForEachInBox(sideObservers_[c], sideColumnStart_[c], xMin, xMax, yMin, yMax, look);
    else
        ForEachInBox(observers_, columnStart_, xMin, xMax, yMin, yMax, look);
}

// Settles what the hexes h and k show each other, b being the side of h and c its enemy. The
// observer k may look at h, and where they are enemies h may also look back at k, so one call can
// write to both sides' grids.
void Spotting::LookBetween(const Observer& h, const Observer& k, std::int32_t b, std::int32_t c) {
    const std::int32_t hx = h.hex.x, hy = h.hex.y;
    const std::int32_t kx = k.hex.x, ky = k.hex.y;
    // Each value is written only when the look would change it, so the line of sight is
    // traced only then.
    if (k.side == b) {
        if (!h.combat && k.combat) {
            std::int32_t& own = View(b, hx, hy);
            const int level = LevelOf(k);
            const std::int32_t value = level == 2 ? 2 : (View(c, hx, hy) == 0 ? 1 : own);
            if (value != own && CanSee(kx, ky, hx, hy, k.flying ? kTargetAloft : 0))
                own = value;
        }
    } else if (k.side == c) {
        if (k.combat) {
            std::int32_t& enemy = View(c, hx, hy);
            const int level = LevelOf(k);
            // Level 2 always gives 2, while level 1 only replaces 0. With 2 already stored, an
            // observer of level 1 yields 2 again, value equals enemy, and CanSee is not called.
            const std::int32_t value = level == 2 ? 2 : (enemy == 0 ? 1 : enemy);
            if (value != enemy && CanSee(kx, ky, hx, hy, k.flying ? kTargetAloft : 0))
                enemy = value;
        }
        // The same rule in the other direction: h needs combat units of its own to observe k.
        if (h.combat) {
            std::int32_t& view = View(b, kx, ky);
            const int level = LevelOf(h);
            const std::int32_t value = level == 2 ? 2 : (view == 0 ? 1 : view);
            if (value != view && CanSee(hx, hy, kx, ky, h.flying ? kObserverAloft : kBothOnGround))
                view = value;
        }
    }
}

void Spotting::SpotFeatureHex(std::int32_t x, std::int32_t y) {
    for (const Observer& k : observers_) {
        if (k.side != 0 && k.side != 1)
            continue;
        // Once both sides see the hex, no later observer can change anything.
        if (View(0, x, y) != 0 && View(1, x, y) != 0)
            return;
        std::int32_t& view = View(k.side, x, y);
        // Only a 0 is overwritten, so the first observer of a side that sees the hex sets its
        // value, and no further line is traced for that side.
        if (view == 0 && CanSee(k.hex.x, k.hex.y, x, y, k.flying ? kTargetAloft : 0))
            view = LevelOf(k);
    }
}

void Spotting::RecomputeSpotting() {
    sighting[0].Fill(0);
    sighting[1].Fill(0);
    GatherObservers();
    std::size_t next = 0;
    for (std::int32_t x = 0; x < map.Width(); ++x) {
        for (std::int32_t y = 0; y < map.Height(); ++y) {
            // observers_ was gathered in this same column order, so a single index keeps pace with
            // the walk and each hex is compared with the next observer only. This breaks if either
            // loop changes its order.
            if (next < observers_.size() && observers_[next].hex == HexPos(x, y)) {
                const Observer h = observers_[next++];
                if (h.side == 0 || h.side == 1)
                    SpotFromOccupiedHex(h);
            } else if (HasVisibleFeature(x, y)) {
                SpotFeatureHex(x, y);
            }
        }
    }
}

// ---- Phase start and concealment ----

HexGrid<std::uint8_t> Spotting::ListedHexes(const HexList& list) const {
    HexGrid<std::uint8_t> listed;
    listed.Reshape(map.Width(), map.Height(), 0);
    // Turns the list into a grid of flags, so that asking whether a hex is listed costs one lookup
    // instead of a walk. Positions off the map are left out.
    for (const HexPos& h : list) {
        if (listed.Contains(h.x, h.y))
            listed.At(h.x, h.y) = 1;
    }
    return listed;
}

void Spotting::AppendOnce(HexList& list, HexGrid<std::uint8_t>& listed, HexPos h) {
    // The hex must lie on the map, as it is not checked here. The flag and the list are updated
    // together, so later calls with the same grid add no duplicate.
    if (listed.At(h.x, h.y))
        return;
    listed.At(h.x, h.y) = 1;
    list.Append(h);
}

void Spotting::RedrawDiff(HexList& changed) {
    // Copied first, because RecomputeSpotting begins by clearing both grids.
    previousView_[0] = sighting[0];
    previousView_[1] = sighting[1];
    RecomputeSpotting();
    HexGrid<std::uint8_t> listed = ListedHexes(changed);
    for (std::int32_t x = 0; x < map.Width(); ++x) {
        for (std::int32_t y = 0; y < map.Height(); ++y) {
            if (View(0, x, y) != previousView_[0].At(x, y) ||
                View(1, x, y) != previousView_[1].At(x, y) || changed_.At(x, y) != 0)
                AppendOnce(changed, listed, HexPos(x, y));
        }
    }
    // The notes are used up now, and the next ones count from this point. Concealment comes last
    // because it reads the new sighting.
    changed_.Fill(0);
    UpdateConcealment(changed);
}

// Tells whether the unit's place leaves it open to view, without asking whether an enemy is
// looking; UpdateConcealment weighs that. The order of the tests matters, as the first that
// applies decides.
bool Spotting::IsExposed(const UnitStack::Node* unit, std::int32_t x, std::int32_t y) const {
    const PlacedUnit& u = unit->value;
    const std::int32_t kind = u.type ? u.type->Kind() : OobKind::kNone;
    const std::int32_t terrainHeight = params.Value(Param::kTerrainHeight + map.TerrainAt(x, y));
    if ((kind == OobKind::kSquad || kind == OobKind::kLeader) &&
        u.HasStatus(UnitStatus::kOnGround) && terrainHeight == 1)
        return false;
    // A weapon goes with its owner: while the owner is concealed, so is the weapon, even in open
    // terrain.
    if (kind == OobKind::kWeapon && IsOwnerConcealed(unit))
        return false;
    if (IsConcealingTerrain(x, y) || (u.type && InOwnFortification(u.type, x, y)))
        return kind == OobKind::kVehicle;
    return true;
}

bool Spotting::ConcealHex(std::int32_t x, std::int32_t y) {
    bool any = false;
    for (UnitStack::Node* n = StackAt(x, y).Head(); n; n = n->next) {
        // Being unseen is not enough: a unit in the open is not newly concealed, though one
        // already concealed keeps its status.
        if (!n->value.HasStatus(UnitStatus::kConcealed) && !IsExposed(n, x, y)) {
            n->value.SetStatus(UnitStatus::kConcealed);
            any = true;
        }
    }
    return any;
}

bool Spotting::RevealHex(std::int32_t x, std::int32_t y) {
    bool any = false;
    for (UnitStack::Node* n = StackAt(x, y).Head(); n; n = n->next) {
        // The counterpart of ConcealHex: a unit that its place still hides stays concealed even
        // though the enemy sees the hex.
        if (n->value.HasStatus(UnitStatus::kConcealed) && IsExposed(n, x, y)) {
            n->value.ClearStatus(UnitStatus::kConcealed);
            any = true;
        }
    }
    return any;
}

void Spotting::UpdateConcealment(HexList& changed) {
    HexGrid<std::uint8_t> listed = ListedHexes(changed);
    for (std::int32_t x = 0; x < map.Width(); ++x) {
        for (std::int32_t y = 0; y < map.Height(); ++y) {
            if (!HexHasUnits(x, y))
                continue;
            // Each occupied hex gets just one of the two passes, chosen by whether the enemy sees
            // it at all; levels 1 and 2 count alike.
            const bool any = EnemyViewOfHex(x, y) == 0 ? ConcealHex(x, y) : RevealHex(x, y);
            if (any)
                AppendOnce(changed, listed, HexPos(x, y));
        }
    }
}

void Spotting::ConcealAll() {
    for (std::int32_t x = 0; x < map.Width(); ++x) {
        // Sighting is not consulted and the result is ignored, so the caller learns nothing about
        // which hexes changed.
        for (std::int32_t y = 0; y < map.Height(); ++y)
            ConcealHex(x, y);
    }
}
