// The default data set as the programs see it: the run folder of the build, read through
// the battle model's own readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "common/HexMap.h"
#include "common/LoadRecord.h"
#include "common/MapTables.h"
#include "common/OrderOfBattle.h"
#include "common/ParameterData.h"
#include "common/UnitDatabase.h"
#include "common/UnitNode.h"
#include "common/VehicleRecord.h"
#include "common/WeaponRecord.h"
#include "tools/datagen/BenchBattle.h"
#include "tools/datagen/MapSource.h"

namespace {

// Files under kRunDir are the ones the programs load, while kDataDir holds the committed sources.
// Several tests below compare one against the other, so the two must not be pointed at the same
// folder.
const std::string kRunDir = std::string(KV_BUILD_DIR) + "/run";
const std::string kDataDir = std::string(KV_TEST_DIR) + "/../../data";

// Binary mode keeps the bytes as they are on disk, so two files compare equal only when their line
// endings match too. A file that cannot be opened gives an empty string, not an error.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the three files afresh for each caller, so no test sees a database another test has used.
// The tests that build an OrderOfBattle pass the result straight to its constructor, before
// reading the .oob file.
UnitDatabase RunDatabase() {
    UnitDatabase database;
    database.ReadFiles(kRunDir);
    return database;
}

// Every node of a subtree, depth first; formations and units.
void CollectNodes(const OobNode& node, std::vector<const OobNode*>& out) {
    // A parent goes in before its children. For a node that is not a FormationNode the cast gives
    // null, which ends the recursion there.
    out.push_back(&node);
    if (const auto* formation = dynamic_cast<const FormationNode*>(&node))
        for (const auto& child : formation->Children())
            CollectNodes(*child, out);
}

// The pointers are borrowed from the order of battle, so the list must not outlive it.
std::vector<const OobNode*> AllNodes(const OrderOfBattle& oob) {
    std::vector<const OobNode*> nodes;
    for (const auto& top : oob.TopNodes())
        CollectNodes(*top, nodes);
    return nodes;
}

} // namespace

// Counts the records in the committed files independently of the reader and compares with what the
// reader kept from the run folder. A record the reader skips, or a run folder out of step with the
// sources, shows as a difference.
TEST(DefaultData, UnitDatabaseReadsEveryRecordOfTheThreeFiles) {
    UnitDatabase database = RunDatabase();
    // One record a line in Loads.dat; weapons and vehicles list their loads and weapons
    // on indented lines of their own.
    auto countRecords = [](const std::string& path) {
        // A line counts when it is not empty and does not begin with a space. A weapon line
        // followed by two indented load lines therefore counts as 1, and a file that cannot be
        // opened counts as 0.
        std::ifstream in(path);
        std::string line;
        int n = 0;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != ' ')
                ++n;
        return n;
    };
    EXPECT_EQ(database.Loads().Count(), countRecords(kDataDir + "/Loads.dat"));
    EXPECT_EQ(database.Weapons().Count(), countRecords(kDataDir + "/Weapons.dat"));
    EXPECT_EQ(database.Vehicles().Count(), countRecords(kDataDir + "/Vehicles.dat"));
    // A floor is needed besides the equal counts, because 0 records on both sides would also
    // compare equal.
    EXPECT_GE(database.Vehicles().Count(), 9u);
}

TEST(DefaultData, UnitDatabaseRecordsMeanWhatTheRulesRead) {
    UnitDatabase database = RunDatabase();
    const LoadRecordList& loads = database.Loads();
    const WeaponTable& weapons = database.Weapons();
    const VehicleTable& vehicles = database.Vehicles();

    // All bits of setFlags must be present and all bits of clearFlags absent; a bit in neither
    // mask is not checked. "81mm Smoke" needs 0x1 | 0x20 = 0x21 and, with clearFlags 0, forbids
    // nothing.
    struct LoadCase {
        const char* name;
        std::uint32_t setFlags, clearFlags;
        bool lethal;
        bool hasMinimumRange;
    };
    const LoadCase loadCases[] = {
        {"Rifle Ball", 0, 0x1 | 0x8, true, false},
        {"HMG Ball", 0, 0x1 | 0x8, true, false},
        {"81mm HE", 0x1, 0x8, true, true},
        {"105mm HE", 0x1, 0x8, true, true},
        {"81mm Smoke", 0x1 | 0x20, 0, false, true},
        {"81mm Illumination", 0x1 | 0x4, 0, false, true},
        {"76mm AP", 0x8, 0x1, true, false},
        {"Light AT Rocket", 0x8, 0x1, true, false},
        {"57mm RR HEAT", 0x8, 0x1, true, false},
        {"Flame Jet", 0, 0x1 | 0x8, true, false},
        {"Satchel Charge", 0x80, 0x1, true, false},
    };
    for (const LoadCase& c : loadCases) {
        SCOPED_TRACE(c.name);
        const LoadRecord* load = FindLoad(c.name, loads);
        // Must be fatal, since the lines below dereference the pointer. The trace above adds the
        // record's name to the failure.
        ASSERT_NE(load, nullptr);
        // Comparing with the whole mask asks for every bit in it. With setFlags 0x21, a record
        // holding just 0x1 gives 0x1 and fails, where a test for non-zero would pass.
        EXPECT_EQ(load->flags & c.setFlags, c.setFlags);
        EXPECT_EQ(load->flags & c.clearFlags, 0u);
        // Comparing two truth values checks both directions: the smoke and illumination loads fail
        // if they have any lethality, and the others fail if they have none.
        EXPECT_EQ(load->lethality > 0, c.lethal);
        EXPECT_EQ(load->minimumRange > 0, c.hasMinimumRange);
        EXPECT_GE(load->effectiveRange, load->minimumRange);
    }

    // There is no clearFlags here, so extra bits on a weapon go unnoticed. Bit 0x10 does not by
    // itself make a single-use contact weapon: "Light AT Rocket" and "Satchel Charge" both require
    // it, but only the second is expected to be one.
    struct WeaponCase {
        const char* name;
        std::uint32_t setFlags;
        bool singleUseContact;
    };
    const WeaponCase weaponCases[] = {
        {"Rifle", 0, false},
        {"Light MG", 0, false},
        {"Heavy MG", 0, false},
        {"81mm Mortar", 0x1, false},
        {"Light AT Rocket", 0x10, false},
        {"57mm Recoilless Rifle", 0, false},
        {"105mm Howitzer", 0x1 | 0x8, false},
        {"76mm Field Gun", 0x8, false},
        {"Radio", 0x40, false},
        {"Flamethrower", 0, false},
        {"Satchel Charge", 0x10, true},
        {"76mm Tank Gun", 0x4, false},
        {"Vehicle MG", 0x4, false},
        {"Vehicle Radio", 0x4 | 0x40, false},
    };
    for (const WeaponCase& c : weaponCases) {
        SCOPED_TRACE(c.name);
        const WeaponRecord* weapon = FindWeapon(c.name, weapons);
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->flags & c.setFlags, c.setFlags);
        EXPECT_EQ(weapon->IsSingleUseContact(), c.singleUseContact);
        // Only radios carry no load.
        EXPECT_EQ(weapon->loads.Count() == 0, weapon->HasFlag(0x40));
    }
    // The lookup needs no null check, because "Radio" is in the table above and a failed lookup
    // there would already have ended the test.
    EXPECT_TRUE(FindWeapon("Radio", weapons)->LacksLethalLoad());

    // Flag 0x1 does not imply hard: "Armoured Carrier" has it, yet its armour must stay below 24.
    struct VehicleCase {
        const char* name;
        std::uint32_t setFlags;
        bool hard; // armour at least the hard-vehicle value of the parameter data
    };
    const VehicleCase vehicleCases[] = {
        {"Jeep", 0, false},
        {"Truck", 0x20, false},
        {"Armoured Carrier", 0x1 | 0x4, false},
        {"Medium Tank", 0x1, true},
        {"Heavy Tank", 0x1, true},
        {"Helicopter", 0x2, false},
        {"Attack Aircraft", 0x10, false},
        {"Patrol Boat", 0x8, false},
    };
    for (const VehicleCase& c : vehicleCases) {
        SCOPED_TRACE(c.name);
        const VehicleRecord* vehicle = FindVehicle(c.name, vehicles);
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->flags & c.setFlags, c.setFlags);
        // The 24 is written out here and not read from the parameter data, so a change to the
        // hard-vehicle value there has to be repeated here.
        EXPECT_EQ(vehicle->armor >= 24, c.hard);
        EXPECT_GT(vehicle->armor, 0); // never an unprotected target
        // DemoScenarioTest.cpp uses the same 0x4 flag to decide whether a weapon in a stack
        // belongs to a vehicle or to men. A vehicle without weapons passes.
        for (const WeaponRecord& weapon : vehicle->weapons)
            EXPECT_TRUE(weapon.HasFlag(0x4));
    }
}

TEST(DefaultData, DemoMapIsMadeFromItsSourceAndReads) {
    // The committed map and the one the build made both come from the source.
    std::ifstream source(kDataDir + "/demo-map.txt");
    MapSource made;
    std::string error;
    ASSERT_TRUE(made.Parse(source, error)) << error;
    std::ostringstream text;
    ASSERT_TRUE(made.Write(text));
    // This comparison fails when the source text is edited without renewing the committed map; the
    // next one fails when the build's map differs from what the source gives now.
    EXPECT_EQ(text.str(), FileText(kDataDir + "/demo.map"));
    EXPECT_EQ(text.str(), FileText(kRunDir + "/demo.map"));

    HexMap map;
    std::ifstream in(kRunDir + "/demo.map");
    ASSERT_TRUE(map.Read(in)); // the checksum holds
    ASSERT_GE(map.Width(), 40);
    ASSERT_GE(map.Height(), 30);

    // These collect over the whole map: the sets keep each distinct terrain and level, and used
    // gathers by OR every hexside bit seen in a layer, so a zero entry means that no hex uses the
    // layer.
    std::set<std::int32_t> terrains, levels;
    std::int32_t used[kHexsideLayerCount] = {};
    bool bridges[4] = {};
    for (std::int32_t x = 0; x < map.Width(); ++x) {
        for (std::int32_t y = 0; y < map.Height(); ++y) {
            terrains.insert(map.TerrainAt(x, y));
            levels.insert(map.ElevationLevelAt(x, y));
            bridges[0] = bridges[0] || map.IsTrailBridge(x, y);
            bridges[1] = bridges[1] || map.IsSecondaryBridge(x, y);
            bridges[2] = bridges[2] || map.IsPrimaryBridge(x, y);
            bridges[3] = bridges[3] || map.IsRailBridge(x, y);
            for (int layer = 0; layer < kHexsideLayerCount; ++layer) {
                const HexsideSet sides = map.HexsideMask(x, y, layer);
                used[layer] |= sides.Value();
                // Only layers that record a feature in both hexes sharing the side are checked for
                // symmetry; the others may differ across it.
                if (!MapSource::IsTwoSidedLayer(layer))
                    continue;
                // Starts at N and steps until Next() leaves the valid directions, which ends the
                // loop.
                for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
                    std::int32_t nx = 0, ny = 0;
                    // Sides on the map's edge have no neighbour and are skipped. Elsewhere the
                    // mark must appear from the other side too: a wall on the N side of a hex
                    // needs a wall on the S side of the hex beyond it.
                    if (sides.Contains(d) && map.Neighbour(d, x, y, nx, ny)) {
                        EXPECT_TRUE(map.HexsideMask(nx, ny, layer).Contains(d.Opposite()))
                            << "layer " << layer << " at " << x << "," << y;
                    }
                }
            }
        }
    }
    EXPECT_EQ(terrains.size(), 22u); // every terrain code
    // Set equality rejects a level outside 0 to 4 as well as a missing one. The heights checked
    // next must rise strictly, level 1 above level 0 and so on up to 4.
    EXPECT_EQ(levels, (std::set<std::int32_t>{0, 1, 2, 3, 4}));
    for (int level = 1; level <= 4; ++level)
        EXPECT_GT(map.LevelHeight(level), map.LevelHeight(level - 1));
    EXPECT_TRUE(bridges[0]);
    EXPECT_TRUE(bridges[2]);
    EXPECT_TRUE(bridges[3]);
    // Trail, secondary, primary, rail, stream, gully, hedge row, hedge, wall, fence, escarpment.
    for (int layer : {0, 1, 2, 3, 4, 5, 6, 7, 14, 15, 19})
        EXPECT_NE(used[layer], 0) << layer;
    EXPECT_GE(map.Labels().Count(), 3u);
}

TEST(DefaultData, MapSourceRefusesMistakes) {
    // Each text holds a mistake that must stop Parse, paired with a fragment of the expected
    // message. In the third, a row of three characters meets a width of 4; in the fifth, column 9
    // lies outside columns 0 to 3.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"terrain\n", "size"},
        {"size 4 2\nterrain\n....\n....\nend\nroad path 0,0 1,0\n", "unknown keyword"},
        {"size 4 2\nterrain\n...\n....\nend\n", "characters"},
        {"size 4 2\nterrain\n..z.\n....\nend\n", "unknown terrain"},
        {"size 4 2\nprimary path 0,0 9,0\n", "off the map"},
        {"size 4 2\nwall sides 1,0:N+XX\n", "bad directions"},
        {"size 4 2\nprimary path 0,0 2,0\nrail path 0,0 2,0\n", "already holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        // A new map and error string for each case keep one failure from leaking into the next.
        MapSource map;
        std::string error;
        EXPECT_FALSE(map.Parse(in, error));
        // Searching for a fragment lets the rest of the message, such as a position, change
        // without breaking the test.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(DefaultData, DemoOrderOfBattleReadsWithUniqueIds) {
    OrderOfBattle oob(RunDatabase());
    std::ifstream in(kRunDir + "/demo.oob");
    ASSERT_TRUE(oob.Read(in));
    ASSERT_EQ(oob.TopNodes().Count(), 2u);
    std::set<std::int32_t> ids;
    std::set<std::int32_t> nations, levels;
    int units = 0;
    for (const OobNode* node : AllNodes(oob)) {
        // insert reports false in second when the id is already there, so this one line both
        // collects and checks for duplicates.
        EXPECT_TRUE(ids.insert(node->Id()).second) << "id " << node->Id();
        // An id handed out as the next free one must not clash with a node that was read, so every
        // id has to lie below it.
        EXPECT_LT(node->Id(), oob.NextFreeId());
        nations.insert(node->Nation());
        if (node->IsUnit()) {
            ++units;
            // The parent's level tells which formation the leader commands. The null check comes
            // first because a node without a parent has no level to record.
            if (node->Kind() == 2 && node->Parent())
                levels.insert(node->Parent()->Level());
        }
    }
    EXPECT_EQ(nations, (std::set<std::int32_t>{15, 25})); // American, North-Kalvaroese
    EXPECT_GE(units, 200);
    // Leaders of battalion, company and platoon.
    EXPECT_TRUE(levels.count(3) && levels.count(4) && levels.count(5));
}

TEST(DefaultData, DemoParameterDataGivesTheRulesRealValues) {
    ParameterData data;
    std::ifstream in(kRunDir + "/demo.pdt");
    ASSERT_TRUE(data.Read(in));
    // Extraction skips white space, so rest stays empty when just blanks or line ends remain. One
    // number too many in the file would land here and be printed.
    std::string rest;
    in >> rest;
    EXPECT_TRUE(rest.empty()) << "numbers left over: " << rest;
    // An entry's index is the start of its table plus the terrain code: 15 + 6 = 21 is the
    // line-of-sight entry for trees. The tables at 15, 37, 59 and 81 start 22 apart, one place for
    // each terrain code, so 81 + 21 = 102 is the last entry of its table.
    const int trees = 6, town = 15, clear = 0, water = 1, field = 2;
    // Trees and towns block line of sight; a field hides men lying in it but blocks nothing.
    EXPECT_GE(data[15 + trees], 3);
    EXPECT_GE(data[15 + town], 3);
    EXPECT_EQ(data[15 + clear], 0);
    EXPECT_EQ(data[15 + field], 1);
    // Movement: trees cost more than clear ground, wheels cannot enter trees, infantry
    // cannot swim, tracks cannot enter the impassible.
    EXPECT_GT(data[37 + trees], data[37 + clear]);
    // In the movement tables 0 means that entry is forbidden, not that it is free.
    EXPECT_EQ(data[59 + trees], 0);
    EXPECT_EQ(data[37 + water], 0);
    EXPECT_EQ(data[81 + 21], 0);
    EXPECT_EQ(data[103 + 18], -1); // nobody climbs a cliff without grappling
    // Cover: trees and towns protect, open ground does not.
    EXPECT_GT(data[179 + trees], data[179 + clear]);
    EXPECT_GT(data[179 + town], data[179 + trees]);
    EXPECT_LT(data[225], data[226]);
    EXPECT_LT(data[226], data[227]);
}

namespace {

// The large battle of a folder as its generator made it at a scale.
void ExpectBenchmarkBattle(const std::string& folder, int scale) {
    // The ASSERT macros need a function returning void, and a failing one leaves this helper but
    // not the test that called it.
    HexMap map;
    std::ifstream mapFile(folder + "/valley.map");
    ASSERT_TRUE(map.Read(mapFile));
    // Scale 1 gives 200 by 100 hexes and scale 2 gives 400 by 200.
    EXPECT_EQ(map.Width(), 200 * scale);
    EXPECT_EQ(map.Height(), 100 * scale);
    // The unit database comes from the run folder whatever folder is checked, so that folder needs
    // no more than the map, order of battle and scenario.
    OrderOfBattle oob(RunDatabase());
    std::ifstream oobFile(folder + "/valley.oob");
    ASSERT_TRUE(oob.Read(oobFile));
    // Count the stacks of each side from the unit records; every platoon has one waypoint
    // on the map and each side holds objectives, off the river, for the other to take.
    std::ifstream scn(folder + "/valley.scn");
    std::string line;
    // Steps over ten header lines, so that the loop below begins at the first tagged record.
    for (int i = 0; i < 10; ++i)
        std::getline(scn, line);
    // Sets of hexes, so several units on one hex count as one stack.
    std::set<std::pair<int, int>> hexes[2];
    std::set<const OobNode*> platoons, routed;
    int objectives[2] = {};
    while (std::getline(scn, line) && line != "0") {
        // Each record is parsed from its own line, so fields left unread cannot shift the record
        // after it.
        std::istringstream record(line);
        int tag = 0;
        ASSERT_TRUE(record >> tag) << line;
        if (tag == 1) {
            int x = 0, y = 0, id = 0;
            ASSERT_TRUE(record >> x >> y >> id);
            ASSERT_TRUE(map.Contains(x, y));
            const OobNode* node = oob.FindNode(id);
            ASSERT_NE(node, nullptr) << id;
            hexes[NationSide(node->Nation())].insert({x, y});
            // Weapons do not add their parent, so a formation with nothing but weapons placed
            // directly under it is not expected to have a waypoint.
            if (node->Kind() != OobKind::kWeapon)
                platoons.insert(node->Parent());
        } else if (tag == 2) {
            int x = 0, y = 0, value = 0, kind = 0;
            std::string owner;
            ASSERT_TRUE(record >> x >> y >> value >> kind >> owner) << line;
            ASSERT_TRUE(map.Contains(x, y)) << line;
            EXPECT_NE(map.TerrainAt(x, y), kTerrainWater) << line;
            EXPECT_GT(value, 0) << line;
            ++objectives[NationSide(NationIndex(String(owner.c_str())))];
        } else {
            // Tags 1, 2 and 12 are the only ones accepted here; another one ends the check and
            // shows the line.
            ASSERT_EQ(tag, 12) << line;
            int id = 0, order = 0, x = 0, y = 0;
            ASSERT_TRUE(record >> id >> order >> x >> y) << line;
            const OobNode* node = oob.FindNode(id);
            ASSERT_NE(node, nullptr) << id;
            EXPECT_EQ(order, 1);
            EXPECT_TRUE(map.Contains(x, y)) << line;
            EXPECT_TRUE(routed.insert(node).second) << "two waypoints for " << id;
        }
    }
    // The stacks grow with the ground.
    EXPECT_EQ(hexes[0].size(), 150u * scale * scale);
    // At scale 1 this asks for 150 stacks a side, at scale 2 for 150 * 2 * 2 = 600.
    EXPECT_EQ(hexes[1].size(), 150u * scale * scale);
    // Equality works both ways: it catches a platoon on the map without a waypoint and a waypoint
    // for a formation that has none of its units placed.
    EXPECT_EQ(routed, platoons);
    EXPECT_GT(objectives[0], 0);
    EXPECT_GT(objectives[1], 0);
}

} // namespace

TEST(DefaultData, BenchmarkBattleIsLargeAndReads) {
    ExpectBenchmarkBattle(kRunDir, 1);
    // Four times the ground and the stacks, from the same generator.
    const std::string folder = ::testing::TempDir() + "/kv_bench_scaled";
    // Succeeds when the folder is already there, so the test can be run again.
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(WriteBenchBattle(folder, error, 2)) << error;
    ExpectBenchmarkBattle(folder, 2);
    // A scale one above the limit must be refused. This comes last because it names the same
    // folder that the check above reads.
    EXPECT_FALSE(WriteBenchBattle(folder, error, kMaxBenchScale + 1));
}

TEST(DefaultData, GeneratorIsDeterministic) {
    const std::string folder = ::testing::TempDir() + "/kv_bench_again";
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(WriteBenchBattle(folder, error)) << error;
    // The run folder's files come from the build and these from a call made now without a scale,
    // so the default scale must match the one the build uses. The comparison is byte for byte.
    for (const char* name : {"valley.map", "valley.oob", "valley.scn"})
        EXPECT_EQ(FileText(folder + "/" + name), FileText(kRunDir + "/" + name)) << name;
}
