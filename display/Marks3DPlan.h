#pragma once
// The marks of a hex's features in the 3D views: trench lines, obstacles, barriers, mines,
// fortifications, caves, grappling, sewers and tunnels below the units, and smoke and
// illumination above them. What the viewing side may know of the hex comes in; which
// marks follow from it is decided here, apart from the window.

#include <cstdint>
#include <vector>

class Marks3DPlan {
public:
    // What the view knows of the hex, as the 2D counters decide it.
    struct Hex {
        int x = 0, y = 0;
        std::uint32_t features = 0;
        int mapTerrain = 0;
        bool hidden = false;          // the fortification owner's side is hidden by fog
        bool seen = false;            // the opposing side has sighted the hex
        bool special = false;         // a unit with a special load stands there
        bool mayShowContents = false; // the hex's contents may be shown
        bool humanSide = false;       // the hex belongs to a human player's side
        bool trenchSheet = false;     // the 2D trench sheet is loaded
        int trenchMask = 0;           // the fortification mask of the trench lines
        bool smoke = false;
        bool illuminated = false; // an illumination zone is centred here
    };

    struct Mark {
        enum class Kind { Symbol, Terrain, Trench };
        Kind kind;
        // Symbol: cell of the 3D symbols; Terrain: column and row of the 3D terrain
        // sheet; Trench: the tile of the 3D trench sheet.
        int a, b;
        friend bool operator==(const Mark&, const Mark&) = default;
    };

    // The marks drawn before the units, in drawing order.
    static std::vector<Mark> BelowUnits(const Hex& hex);
    // The marks drawn after them.
    static std::vector<Mark> AboveUnits(const Hex& hex);
};
