#pragma once
// Spotting and concealment: the two sighting grids of the battle (how well each side sees
// each hex: 0 unseen, 1 seen, 2 spotted), the concealed status of units, and the hexes
// whose view changed so that the map can be redrawn under fog of war.
//
// The side of a hex is the side of its occupants (-1 when empty). A hex is observed from
// the box of the visibility range around it, or from the whole map when it is lit. An
// observer hex gives level 2 when it holds a unit the enemy knows, else level 1.

#include <cstdint>
#include <vector>

#include "common/HexGrid.h"
#include "common/HexPos.h"
#include "rules/LineOfSight.h"

class Spotting : public LineOfSight {
public:
    Spotting();
    ~Spotting() override;

    // Reloads the data files, then sizes the layer's grids to the new map.
    bool LoadData() override;

    // Whether `side` (-1: the enemy of the hex's occupants) sees the hex: its sighting
    // value, or failing that a fresh look that is not stored.
    bool IsSpotted(std::int32_t x, std::int32_t y, std::int32_t side);
    // How well `side` sees the hex from its hexes with combat units: 2, 1 or 0.
    int SpotLevel(std::int32_t x, std::int32_t y, std::int32_t side);
    // Lets the enemy of `ownerSide` (-1: of the hex's occupants) look at the hex when it
    // has not seen it yet; a new value marks the hex changed.
    void UpdateSpotted(std::int32_t x, std::int32_t y, std::int32_t ownerSide);
    // UpdateSpotted for every hex within `radius` of (x, y).
    void SpotArea(std::int32_t x, std::int32_t y, std::int32_t radius, std::int32_t ownerSide);
    // Clears both sighting grids and computes them again from every hex.
    void RecomputeSpotting();
    // The phase-start update: recompute, then append every hex whose view changed (or that
    // a lazy update marked) to `changed` unless it is there already, then the concealment.
    void RedrawDiff(HexList& changed);
    // Conceals every unit that may hide (start of a scenario).
    void ConcealAll();
    // Conceals the units that may hide in hexes the enemy does not see and reveals the
    // exposed ones in hexes it sees; every hex that changed is appended to `changed`.
    void UpdateConcealment(HexList& changed);

    // The rule of concealment: whether a unit of hex (x, y) is exposed (may not hide).
    bool IsExposed(const UnitStack::Node* unit, std::int32_t x, std::int32_t y) const;
    // The hexes that observe (x, y): the whole map when it is lit, else the box of the
    // visibility range around it, clipped to the map.
    void ViewBox(std::int32_t x, std::int32_t y, std::int32_t& xMin, std::int32_t& xMax,
                 std::int32_t& yMin, std::int32_t& yMax) const;
    // Whether an empty hex shows a feature that can be seen (obstacles, mines, works).
    bool HasVisibleFeature(std::int32_t x, std::int32_t y) const;
    // Whether a lazy update stored a new value since the last phase start.
    bool IsSpotChanged(std::int32_t x, std::int32_t y) const;

protected:
    // Conceals the units of the hex that may hide, reveals those exposed; true when any
    // unit changed.
    bool ConcealHex(std::int32_t x, std::int32_t y);
    bool RevealHex(std::int32_t x, std::int32_t y);

private:
    // What the recompute needs of each occupied hex, gathered once.
    struct Observer {
        HexPos hex;
        std::int32_t side = -1;
        bool combat = false;
        bool flying = false;
        int level = 1; // valid when combat; otherwise asked each time
    };

    void SizeSpotGrids();
    std::int32_t SideOfOccupants(std::int32_t x, std::int32_t y) const;
    // The view mode from an observer hex: target-aloft when it holds a flying aircraft.
    int ObserverMode(std::int32_t x, std::int32_t y) const;
    int ObserverLevel(std::int32_t x, std::int32_t y) const;
    int LevelOf(const Observer& o) const;
    void GatherObservers();
    void SpotFromOccupiedHex(const Observer& h);
    // What the occupied hex h of side b and the observer k in its view box see of each
    // other (c is b's enemy).
    void LookBetween(const Observer& h, const Observer& k, std::int32_t b, std::int32_t c);
    void SpotFeatureHex(std::int32_t x, std::int32_t y);
    std::int32_t& View(std::int32_t side, std::int32_t x, std::int32_t y);
    // A grid marking the hexes already in a list, so that hexes are appended once.
    HexGrid<std::uint8_t> ListedHexes(const HexList& list) const;
    static void AppendOnce(HexList& list, HexGrid<std::uint8_t>& listed, HexPos h);

    HexGrid<std::int32_t> previousView_[2];
    HexGrid<std::uint8_t> changed_;

    // Scratch of the recompute: the occupied hexes in column-major order, with the index
    // of each column's first entry (column x runs from columnStart_[x] to
    // columnStart_[x + 1]); and the same of each side's hexes alone.
    std::vector<Observer> observers_;
    std::vector<std::size_t> columnStart_;
    std::vector<Observer> sideObservers_[2];
    std::vector<std::size_t> sideColumnStart_[2];
};
