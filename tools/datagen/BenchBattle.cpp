/*
 * Generates a two-sided battle and writes it to a folder as valley.map, valley.oob and valley.scn.
 * BuildMap first fills a MapSource in memory with hills, river, terrain patches and roads. One
 * pass over both sides' platoons then feeds three text streams, for the order of battle, the unit
 * records and the waypoints, with ids from a single counter so that the files agree on them. The
 * streams are joined only at the end, because the head of the order of battle carries the final
 * count. Scale stretches positions with its factor and the numbers of hills, patches and platoons
 * with its square.
 */
#include "tools/datagen/BenchBattle.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/HexPos.h"
#include "common/HexsideSet.h"
#include "common/Random.h"
#include "tools/datagen/MapSource.h"

namespace {

constexpr std::int32_t kWidth = 200;
constexpr std::int32_t kHeight = 100;
constexpr int kPlatoonsPerSide = 150;
// 150 platoons in battalions of 30 make the five battalions a side that the description below
// promises.
constexpr int kPlatoonsPerBattalion = 30;
// The platoons of a side stand in this many columns (two map columns apart) and rows.
constexpr int kPlatoonColumns = 15;
// How far each platoon's waypoint lies toward the enemy, in columns: the sides start 130
// columns apart, so both reach the river valley between them and meet there.
constexpr std::int32_t kAdvance = 60;

// What the file selection dialog shows of the scenario: its designer and its description,
// after the records, where the game's reader never looks.
constexpr const char* kDesigner = "The kv project";
constexpr const char* kDescription =
    "June 1966. Two regiments meet in the valley of the Dal River: the American 1st\n"
    "Regiment comes down from the western hills, the North-Kalvaroese 7th Regiment from the\n"
    "eastern ridges, five battalions each with tanks in support. Objectives line both banks\n"
    "of the river; the side that holds the valley after twenty turns wins. A long battle on\n"
    "a large map, for the patient commander.\n";

// A blob of one terrain around a centre, ragged at its edge.
void Patch(MapSource& map, Random& random, char letter, std::int32_t cx, std::int32_t cy,
           std::int32_t radius) {
    for (std::int32_t x = cx - radius; x <= cx + radius; ++x) {
        for (std::int32_t y = cy - radius; y <= cy + radius; ++y) {
            // Water is left alone, so patches laid after the river can't break it.
            if (!map.Contains(x, y) || map.TerrainLetter(x, y) == 'a')
                continue;
            const std::int32_t dx = x - cx, dy = y - cy;
            // The draw comes last, so only hexes inside the circle use up a random number;
            // reordering the tests would change everything generated afterwards. With radius 2,
            // offset (2, 0) gives 4 and may be covered, while (2, 2) gives 8 and stays out.
            if (dx * dx + dy * dy <= radius * radius && random.Next() < 0.85)
                map.SetTerrain(x, y, letter);
        }
    }
}

// The battle at a scale: the map's width and height times the scale, and what stands or
// grows on it (hills, patches, platoons) times its square, so that the ground and the
// forces keep their density.
struct Scale {
    int k = 1;
    std::int32_t Width() const { return kWidth * k; }
    std::int32_t Height() const { return kHeight * k; }
    // At k = 2 the map is 400 x 200 and the area factor is 4, so 12 hills become 48.
    int Area() const { return k * k; }
    std::int32_t At(std::int32_t v) const { return v * k; }
};

// The steps build on each other: the river cuts into finished hills, and the patches go round
// finished water. Returns false, with error passed to the map's own calls, when a path or a row of
// sides is refused.
bool BuildMap(MapSource& map, const Scale& scale, std::string& error) {
    // The seed is fixed and every later step draws from this one generator, so an extra draw
    // anywhere shifts all that follows it.
    Random random(19650321);
    const std::int32_t width = scale.Width(), height = scale.Height();
    const std::int32_t heights[] = {0, 10, 20, 30, 45};
    for (int level = 0; level < 5; ++level)
        map.SetLevelHeight(level, heights[level]);
    // The plain lies at level 1, not 0, which leaves a level below it for the river valley.
    for (std::int32_t x = 0; x < width; ++x)
        for (std::int32_t y = 0; y < height; ++y)
            map.SetLevel(x, y, 1);
    // Hills: nested rings of levels 2 to 4.
    for (int hill = 0; hill < 12 * scale.Area(); ++hill) {
        const std::int32_t cx = 10 + static_cast<std::int32_t>(random.Next() * (width - 20));
        // At scale 1 the centre row is 5 to 94 while the rings reach 7 rows out, so a hill can
        // cross the map's edge; hence the Contains test below.
        const std::int32_t cy = 5 + static_cast<std::int32_t>(random.Next() * (height - 10));
        for (std::int32_t x = cx - 8; x <= cx + 8; ++x) {
            for (std::int32_t y = cy - 8; y <= cy + 8; ++y) {
                if (!map.Contains(x, y))
                    continue;
                const std::int32_t d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                // The limits are squared radii of 2, 4 and 7. An offset of (3, 2) gives 13, which
                // is level 3.
                const std::int32_t level = d2 <= 4 ? 4 : d2 <= 16 ? 3 : d2 <= 49 ? 2 : 1;
                // Only ever raises the ground, so where hills overlap the higher ring wins
                // whatever their order.
                if (level > map.Level(x, y))
                    map.SetLevel(x, y, level);
            }
        }
    }
    // A river of Water winding south through the middle, its valley at level 0.
    std::int32_t riverX = width / 2;
    std::vector<std::int32_t> riverColumn(height);
    for (std::int32_t y = 0; y < height; ++y) {
        if (y > 0 && random.Next() < 0.3)
            riverX += random.Next() < 0.5 ? -1 : 1;
        riverColumn[y] = riverX;
        // Set without comparing levels, unlike the hills, so the seven-column valley cuts through
        // any hill in its way.
        for (std::int32_t x = riverX - 3; x <= riverX + 3; ++x)
            map.SetLevel(x, y, 0);
        map.SetTerrain(riverX, y, 'a');
        // When the river shifts, the old column gets water in this row too, which joins the two
        // stretches: going from column 100 to 101, both are water in the new row.
        if (y > 0 && riverColumn[y - 1] != riverX)
            map.SetTerrain(riverColumn[y - 1], y, 'a');
    }
    // Repeating a letter raises its chance: f fills 4 of the 23 places. The water letter a is
    // absent, so patches add no water.
    const char letters[] = "bbccdeffffgioopqrtvvlnm";
    for (int i = 0; i < 160 * scale.Area(); ++i) {
        // The 1 taken off sizeof is the string's closing null, which must not be picked as a
        // terrain.
        const char letter = letters[static_cast<int>(random.Next() * (sizeof letters - 1))];
        const std::int32_t cx = static_cast<std::int32_t>(random.Next() * width);
        const std::int32_t cy = static_cast<std::int32_t>(random.Next() * height);
        Patch(map, random, letter, cx, cy, 1 + static_cast<std::int32_t>(random.Next() * 4));
    }
    // Roads across the river, a rail line and a stream.
    struct Line {
        int layer;
        std::vector<HexPos> points;
    };
    // Points are given for the 200 x 100 map and stretched in the loop below.
    const Line lines[] = {
        {2, {HexPos(0, 50), HexPos(60, 46), HexPos(140, 54), HexPos(199, 50)}},
        {1, {HexPos(0, 15), HexPos(199, 20)}},
        {1, {HexPos(0, 85), HexPos(199, 80)}},
        {1, {HexPos(40, 0), HexPos(50, 99)}},
        {1, {HexPos(160, 0), HexPos(150, 99)}},
        {0, {HexPos(0, 30), HexPos(199, 70)}},
        {3, {HexPos(0, 65), HexPos(199, 35)}},
        {4, {HexPos(70, 0), HexPos(90, 40), HexPos(98, 60)}},
    };
    for (const Line& line : lines) {
        std::vector<HexPos> points;
        // Scaling alone would stop short of the far edge: at scale 2 column 199 becomes 398, and
        // the added 1 brings it to 399, the last column.
        for (const HexPos& p : line.points)
            points.push_back(HexPos(scale.At(p.x) + (p.x == kWidth - 1 ? scale.k - 1 : 0),
                                    scale.At(p.y) + (p.y == kHeight - 1 ? scale.k - 1 : 0)));
        if (!map.AddPath(line.layer, points, error, true))
            return false;
    }
    // Rows keep a spacing of 7 at every scale, so a larger map gets more of them. The second mask
    // is the first moved up by three bits.
    for (std::int32_t y = 10; y < scale.At(90); y += 7)
        if (!map.AddSides(6, scale.At(30), y, 2 | 4, error) ||
            !map.AddSides(15, scale.At(170), y, 16 | 32, error))
            return false;
    map.AddLabel(width / 2, 2, 1, 1, 1, "Dal River");
    return true;
}

// What differs between the two armies; firstColumn is for scale 1, and facing is a hexside bit.
struct SideForces {
    const char* nation;
    const char* tank;
    int tankCrew;
    int tankWeapons;
    const char* rifle;
    std::int32_t firstColumn;
    std::int32_t facing;
};

// Here side is a hexside value like facing, not the army: callers pass the army's facing or its
// counterclockwise neighbour.
void WriteUnit(std::ostream& scn, std::int32_t x, std::int32_t y, std::int32_t id,
               std::int32_t facing, std::int32_t side, std::int32_t strength) {
    scn << "1 " << x << ' ' << y << ' ' << id << ' ' << facing << ' ' << side << ' ' << strength
        << " 100 0 0\n";
}

// The objectives: on each bank of the river, a line of hexes held by the side whose bank it
// is, worth 10 points each, so that both sides fight for the valley.
std::string Objectives(const Scale& scale) {
    std::ostringstream out;
    // At scale 1 the rows are 10, 30, 50, 70 and 90, five objectives a bank; their number grows
    // with the height, not with the area.
    for (std::int32_t y = 10; y < scale.Height(); y += 20) {
        out << "2 " << scale.At(90) << ' ' << y << " 10 0 American\n";
        out << "2 " << scale.At(110) << ' ' << y << " 10 0 North-Kalvaroese\n";
    }
    return out.str();
}

} // namespace

// The folder must exist already, since opening a file doesn't create it. The scenario also names
// demo.pdt, which is not written here.
bool WriteBenchBattle(const std::string& folder, std::string& error, int scaleBy) {
    if (scaleBy < 1 || scaleBy > kMaxBenchScale) {
        error = "the scale must be 1 to " + std::to_string(kMaxBenchScale);
        return false;
    }
    const Scale scale{scaleBy};
    MapSource map(scale.Width(), scale.Height());
    // The map is complete before the first file is opened, so a failure here leaves the folder
    // untouched.
    if (!BuildMap(map, scale, error))
        return false;
    std::ofstream mapFile(folder + "/valley.map", std::ios::binary);
    if (!mapFile || !map.Write(mapFile)) {
        error = "cannot write valley.map";
        return false;
    }

    // Objectives spells out the same two nation names, so a change to one belongs in both places.
    const SideForces sides[2] = {
        {"American", "Medium Tank", 5, 3, "Rifle", 20, 2},
        {"North-Kalvaroese", "Heavy Tank", 4, 2, "Assault Rifle", 150, 16},
    };
    std::ostringstream oob, scn, waypoints;
    // Runs on across both sides, so no id repeats, and since it starts at 0 it ends as the number
    // of ids given out.
    std::int32_t id = 0;
    for (int s = 0; s < 2; ++s) {
        const SideForces& f = sides[s];
        oob << f.nation << " R " << id++ << ' ' << (s == 0 ? "1st Regiment" : "7th Regiment")
            << "\n    Begin\n";
        const int columns = kPlatoonColumns * scale.k;
        for (int p = 0; p < kPlatoonsPerSide * scale.Area(); ++p) {
            // Platoon 30 closes the first battalion and opens the second; the last one of a side
            // is closed after the loop.
            if (p % kPlatoonsPerBattalion == 0) {
                if (p > 0)
                    oob << "        End\n";
                oob << "    B " << id++ << ' ' << (p / kPlatoonsPerBattalion + 1)
                    << ". Battalion\n        Begin\n";
            }
            const std::int32_t x = scale.At(f.firstColumn) + (p % columns) * 2;
            // Platoon index 17 at scale 1 is column 2 of row 1: x = 20 + 4 = 24, y = 5 + 9 = 14.
            // At scale k there are 10k rows, the last at 90k - 4, inside the map's 100k.
            const std::int32_t y = 5 + (p / columns) * 9;
            const HexsideSet facing(f.facing);
            const std::int32_t platoon = id++;
            oob << "        P " << platoon << ' ' << (p + 1) << ". Platoon\n            Begin\n";
            // Every platoon heads across the map toward the enemy from the first turn.
            const std::int32_t dx = scale.At(s == 0 ? kAdvance : -kAdvance);
            // With the present constants the clamp changes nothing (at scale 1 the targets are 80
            // to 108 and 90 to 118); it guards the map's edge if they are altered.
            const std::int32_t tx = std::clamp(x + dx, 0, scale.Width() - 1);
            waypoints << "12 " << platoon << " 1 " << tx << ' ' << y << '\n';
            // Every sixth platoon is a single tank, five to a battalion.
            if (p % 6 == 5) {
                const std::int32_t tank = id++;
                oob << "            V " << tank << " 4 " << f.tank << '\n';
                WriteUnit(scn, x, y, tank, f.facing, f.facing, f.tankCrew);
                // Tank weapons get no line in the order of battle; their ids are worked out from
                // the tank's. Tank 10 has -162, -163 and so on, and the step of 16 keeps the
                // numbers of different tanks apart.
                for (int k = 1; k <= f.tankWeapons; ++k)
                    WriteUnit(scn, x, y, -16 * tank - k - 1, f.facing, f.facing, 1);
            } else {
                const std::int32_t leader = id++, carbine = id++, squad = id++, rifles = id++,
                                   mg = id++;
                // The counts 9 and 7 return as strengths in the unit records below and have to
                // change together.
                oob << "            L " << leader << " 4 0 Lieutenant\n"
                    << "                W " << carbine << " 1 Carbine\n"
                    << "            S " << squad << " 9 4 0 Rifle Squad\n"
                    << "                W " << rifles << " 7 " << f.rifle << '\n'
                    << "                W " << mg << " 1 Light MG\n";
                // Squad and weapons stand one hexside round from the leader but face the same way.
                const std::int32_t second = facing.CounterClockwise().Value();
                WriteUnit(scn, x, y, leader, f.facing, f.facing, 1);
                WriteUnit(scn, x, y, carbine, f.facing, f.facing, 1);
                WriteUnit(scn, x, y, squad, f.facing, second, 9);
                WriteUnit(scn, x, y, rifles, f.facing, second, 7);
                WriteUnit(scn, x, y, mg, f.facing, second, 1);
            }
            oob << "            End\n";
        }
        oob << "        End\n    End\n";
    }

    std::ofstream oobFile(folder + "/valley.oob", std::ios::binary);
    // The id count precedes the records, so this can be written only after both sides are done.
    oobFile << "1\n" << id << '\n' << oob.str();
    std::ofstream scnFile(folder + "/valley.scn", std::ios::binary);
    scnFile << "7\nBattle for the Dal Valley"
            << (scale.k > 1 ? ", " + std::to_string(scale.Area()) + " times the ground" : "")
            << "\n"
               "1966 6 1 6 0 0 1 20 20\n"
               "-40 -10 10 40\n"
               "0 0 0 0 0 0 0 0\n"
               "0 0 0 0 0 0 0 0\n"
               "0 0 50 0 0 5 5 0 2 2\n"
               "valley.map\nvalley.oob\ndemo.pdt\n"
            << scn.str() << Objectives(scale) << waypoints.str() << "0\n"
            << kDesigner << '\n'
            << kDescription;
    // A stream that failed to open ignores writes and stays failed, so one test here covers both
    // files.
    if (!oobFile || !scnFile) {
        error = "cannot write valley.oob or valley.scn";
        return false;
    }
    return true;
}
