#pragma once
// What the 3D views show of a hex's units: at most one unit on each hexside's anchor (the
// later one in the stack when two share a side; carried units ride unseen), in the order
// the anchors are drawn back to front, each with the figure cell it is drawn from. The
// contents view draws them; keeping the choice here, apart from the window, lets it be
// checked stack by stack.

#include <cstdint>
#include <vector>

#include "common/PlacedUnit.h"

class WeaponArtLists;

class Units3DPlan {
public:
    enum class Kind { Vehicle, Leader, Squad, Weapon };

    struct Figure {
        const UnitStack::Node* node;
        int side; // the anchor: 0 N .. 5 NW
        Kind kind;
        int nation; // whose sheets draw it (the nation's counter-art nation)
        // Men and weapons: the infantry sheet (0 "a" .. 12 "m"), column and row of its
        // 100 x 100 cells. Vehicles: column = facing, row = picture of the 3D vehicles.
        int sheet, column, row;
        bool basePlate;   // squads and leaders stand on their nation's base plate
        bool wreck;       // a destroyed vehicle gets the wreck symbol
        int statusSymbol; // a squad's 2D symbol cell: 28 pinned, 29 demoralized, -1 none
    };

    // The anchors in drawing order: N, NE, NW, SE, SW, S.
    static constexpr int kSideOrder[6] = {0, 1, 5, 2, 4, 3};

    // The figures of a stack in drawing order.
    static std::vector<Figure> Figures(const UnitStack& stack, const WeaponArtLists& lists);

    // The sheet a squad is drawn from: the first of the weapons following it that decides
    // (see WeaponArtLists::SquadSheetFrom); the riflemen when none does.
    static int SquadSheet(const UnitStack::Node* squad, const WeaponArtLists& lists);
    // A leader's row: 2 when the next unit is a radio, 1 another weapon, 0 otherwise.
    static int LeaderRow(const UnitStack::Node* leader);
};
