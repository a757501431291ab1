/*
 * Checks how the unit database reads its text tables of loads, weapons and vehicles, and what it
 * does with input it can't use. A weapon names its loads and a vehicle its weapons, and each name
 * is looked up in the table read before, so loads must be read first, then weapons, then vehicles.
 * A record that is cut short or names something unknown ends its table, while a vehicle with too
 * many weapons is skipped and noted. The input is text in memory except in the last two tests,
 * which go through a folder.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/UnitDatabase.h"
#include "tests/support/FifoFile.h"

namespace {

// Works for a whole table and for the list a weapon or vehicle carries. It keeps their order, so
// comparing the result checks that too.
std::vector<std::string> Names(const auto& table) {
    std::vector<std::string> names;
    for (const auto& r : table)
        names.push_back(r.name.str());
    return names;
}

// A load table that every weapon test below binds to.
UnitDatabase WithLoads(const std::string& loads) {
    UnitDatabase db;
    std::istringstream in(loads);
    db.ReadLoads(in);
    return db;
}

const char* const kTwoLoads = "1 0 5 0 0 0 0 0 0 0 0 HE\n"
                              "0 0 0 0 0 32 0 0 -1 0 0 Smoke\n";

} // namespace

// The eleven numbers all differ, so two fields read in the wrong order would show. The sixth is
// the largest unsigned 32-bit value, which a signed read couldn't hold.
TEST(UnitDatabase, LoadFieldsAreKeptInFileOrder) {
    UnitDatabase db = WithLoads("1 2 3 4 5 4294967295 7 8 9 10 11 Long Name\n");
    ASSERT_EQ(db.Loads().Count(), 1u);
    const LoadRecord& r = db.Loads().Head()->value;
    EXPECT_EQ(r.lethality, 1);
    EXPECT_EQ(r.penetration, 2);
    EXPECT_EQ(r.effectiveRange, 3);
    EXPECT_EQ(r.minimumRange, 4);
    EXPECT_EQ(r.reliability, 5);
    EXPECT_EQ(r.flags, 0xffffffffu);
    EXPECT_EQ(r.fireSound, 7);
    EXPECT_EQ(r.explosionSound, 8);
    EXPECT_EQ(r.explosionPicture, 9);
    EXPECT_EQ(r.explosionRadius, 10);
    EXPECT_EQ(r.explosionLength, 11);
    EXPECT_EQ(r.name, "Long Name");
}

// The name follows one blank on the line of the numbers or takes the next line. Just that one
// blank is dropped, so a second one stays in the name. Carriage returns are cut at the end of a
// line but kept inside it. A record that ends before its name is not kept.
TEST(UnitDatabase, NameLayouts) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"1 0 0 0 0 0 0 0 0 0 0 Same Line\n", {"Same Line"}},
        {"1 0 0 0 0 0 0 0 0 0 0\nNext Line\n", {"Next Line"}},
        {"1 0 0 0 0 0 0 0 0 0 0 No Newline", {"No Newline"}},
        {"1 0 0 0 0 0 0 0 0 0 0 A\r\n1 0 0 0 0 0 0 0 0 0 0\r\nB\r\n", {"A", "B"}},
        {"1 0 0 0 0 0 0 0 0 0 0  Two  Blanks\n", {" Two  Blanks"}},
        {"1 0 0 0 0 0 0 0 0 0 0 A\r\r\r\n", {"A"}},
        {"1 0 0 0 0 0 0 0 0 0 0 A\rB\n", {"A\rB"}},
        // A record cut short adds nothing and ends the table.
        {"1 0 0 0 0 0 0 0 0 0 0 A\n1 0 0 0 0\n", {"A"}},
        {"1 0 0 0 0 0 0 0 0 0 0 A\nx 0 0 0 0 0 0 0 0 0 0 B\n1 0 0 0 0 0 0 0 0 0 0 C\n", {"A"}},
        {"1 0 0 0 0 0 0 0 0 0 0", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        UnitDatabase db = WithLoads(c.text);
        EXPECT_EQ(Names(db.Loads()), c.names) << c.text;
    }
}

// Third names AP, which the load table lacks, so it is dropped and reading stops. Fourth needs no
// load but is not reached.
TEST(UnitDatabase, WeaponTableStopsAtTheFirstUnknownLoad) {
    UnitDatabase db = WithLoads(kTwoLoads);
    std::istringstream in("1 0 1 0 3 1 First\nHE\n"
                          "1 0 1 0 3 2\nSecond\n   Smoke\nHE\n"
                          "1 0 1 0 3 1 Third\nAP\n"
                          "1 0 1 0 3 0 Fourth\n");
    db.ReadWeapons(in);
    EXPECT_EQ(Names(db.Weapons()), (std::vector<std::string>{"First", "Second"}));
    const WeaponRecord& second = db.Weapons().At(1)->value;
    // The loads stand in the order of the weapon's own record, not that of the load table, where
    // HE comes first.
    EXPECT_EQ(Names(second.loads), (std::vector<std::string>{"Smoke", "HE"}));
    EXPECT_EQ(second.picture, 3);
}

// A weapon whose load isn't found is dropped, so the number of weapons read, 1 or 0, tells whether
// the name matched.
TEST(UnitDatabase, LoadNamesCompareExactly) {
    struct Case {
        const char* line;
        bool found;
    } cases[] = {
        {"   HE", true}, // leading blanks are skipped
        {"HE\r", true},  // a carriage return at the line end is not part of the name
        {"HE ", false},  // a trailing blank is part of the name
        {"he", false},   // case matters
        {"\tHE", false}, // only blanks are skipped
    };
    for (const Case& c : cases) {
        UnitDatabase db = WithLoads(kTwoLoads);
        std::istringstream in(std::string("1 0 1 0 3 1 W\n") + c.line + "\n");
        db.ReadWeapons(in);
        EXPECT_EQ(db.Weapons().Count(), c.found ? 1u : 0u) << c.line;
    }
}

// Records of one name differ in their first number, 1 or 2, which shows the one found. The same
// rule binds loads while weapons are read, so W carries the first HE.
TEST(UnitDatabase, LookupsFindTheFirstOfTwoRecordsOfOneName) {
    UnitDatabase db = WithLoads("1 0 0 0 0 0 0 0 0 0 0 HE\n2 0 0 0 0 0 0 0 0 0 0 HE\n");
    ASSERT_NE(FindLoad("HE", db.Loads()), nullptr);
    EXPECT_EQ(FindLoad("HE", db.Loads())->lethality, 1);
    EXPECT_EQ(FindLoad("H", db.Loads()), nullptr);
    std::istringstream weapons("1 0 1 0 3 1 W\nHE\n2 0 1 0 3 0 W\n");
    db.ReadWeapons(weapons);
    EXPECT_EQ(FindWeapon("W", db.Weapons())->assault, 1);
    EXPECT_EQ(FindWeapon("W", db.Weapons())->loads.Head()->value.lethality, 1);
    std::istringstream vehicles("1 0 0 0 0 0 0 0 0 0 V\n2 0 0 0 0 0 0 0 0 0 V\n");
    db.ReadVehicles(vehicles);
    EXPECT_EQ(FindVehicle("V", db.Vehicles())->armor, 1);
    EXPECT_EQ(FindVehicle("v", db.Vehicles()), nullptr);
}

// Vehicles without weapons need no weapon table. Tank mounts a Gun that isn't there, which ends
// the table, so Bike is lost with it.
TEST(UnitDatabase, VehiclesAfterAnEmptyWeaponTable) {
    UnitDatabase db;
    std::istringstream in("1 2 3 4 5 6 7 8 9 0 Jeep\n"
                          "1 2 3 4 5 6 7 8 9 0 Cart\n"
                          "1 2 3 4 5 6 7 8 9 1 Tank\nGun\n"
                          "1 2 3 4 5 6 7 8 9 0 Bike\n");
    db.ReadVehicles(in);
    EXPECT_EQ(Names(db.Vehicles()), (std::vector<std::string>{"Jeep", "Cart"}));
}

TEST(UnitDatabase, VehicleMountingMoreThanSixteenWeaponsIsPassedOver) {
    UnitDatabase db = WithLoads(kTwoLoads);
    std::istringstream weapons("1 0 1 0 3 1 Gun\nHE\n");
    db.ReadWeapons(weapons);
    // Writes a record mounting n guns and names it after n, so the lists below show which ones
    // were kept. Sixteen is still accepted, seventeen is not.
    auto vehicleWith = [](int n) {
        std::string text =
            "5 4 10 6 8 1 1 3 20 " + std::to_string(n) + " V" + std::to_string(n) + "\n";
        for (int k = 0; k < n; ++k)
            text += "Gun\n";
        return text;
    };
    // The refused record is skipped whole and the vehicles after it are still read.
    std::istringstream in(vehicleWith(16) + vehicleWith(17) + vehicleWith(1) + vehicleWith(40) +
                          vehicleWith(2));
    db.ReadVehicles(in);
    ASSERT_EQ(Names(db.Vehicles()), (std::vector<std::string>{"V16", "V1", "V2"}));
    EXPECT_EQ(db.Vehicles().Head()->value.weapons.Count(), 16u);
    EXPECT_EQ(db.Vehicles().Tail()->value.weapons.Count(), 2u);
    // Record numbers count from 1 over the whole file, refused records included: V17 is the second
    // and V40 the fourth.
    EXPECT_EQ(db.Refusals(),
              (std::vector<std::string>{
                  "Vehicles.dat record 2 refused: \"V17\" mounts 17 weapons, more than 16",
                  "Vehicles.dat record 4 refused: \"V40\" mounts 40 weapons, more than 16"}));

    // A refused record cut short ends the table like any damaged record; a new read
    // forgets the old refusals.
    std::string cut = vehicleWith(1) + vehicleWith(17);
    // Takes off the last three weapon lines, 12 characters, so 14 of the 17 remain and V17 ends
    // too early to be noted as refused.
    cut.resize(cut.size() - 3 * std::string("Gun\n").size());
    std::istringstream shortened(cut);
    db.ReadVehicles(shortened);
    EXPECT_EQ(Names(db.Vehicles()), (std::vector<std::string>{"V1"}));
    EXPECT_TRUE(db.Refusals().empty());
}

TEST(UnitDatabase, VehicleOwnsCopiesOfItsWeaponsAndTheirLoads) {
    UnitDatabase db = WithLoads(kTwoLoads);
    std::istringstream weapons("1 0 2 0 3 2 Gun\nHE\nSmoke\n");
    db.ReadWeapons(weapons);
    std::istringstream vehicles("5 4 10 6 8 1 129 3 20 1\nTank\n  Gun");
    db.ReadVehicles(vehicles);
    ASSERT_EQ(db.Vehicles().Count(), 1u);
    const VehicleRecord& tank = db.Vehicles().Head()->value;
    EXPECT_EQ(tank.flags, 129u);
    EXPECT_EQ(tank.picture, 20);
    ASSERT_EQ(tank.weapons.Count(), 1u);
    EXPECT_EQ(tank.weapons.Head()->value, db.Weapons().Head()->value);
    // Equal in value but at another address: the vehicle holds its own weapon, not a pointer into
    // the table.
    EXPECT_NE(&tank.weapons.Head()->value, &db.Weapons().Head()->value);
    EXPECT_EQ(Names(tank.weapons.Head()->value.loads), (std::vector<std::string>{"HE", "Smoke"}));
}

// A checksum adds up a record's numbers and the characters of its name. For the first load 66 is
// the sum of 1 to 11. The weapon adds 1 to 5 (15) and its load count of 2, the vehicle 1 to 9 (45)
// and its weapon count of 1. The checksums of the loads or weapons inside aren't added.
TEST(UnitDatabase, Checksums) {
    UnitDatabase db = WithLoads("1 2 3 4 5 6 7 8 9 10 11 AB\n0 0 0 0 0 0 0 0 0 0 0 \xC3\n");
    EXPECT_EQ(db.Loads().Head()->value.Checksum(), 66 + 'A' + 'B');
    EXPECT_EQ(db.Loads().At(1)->value.Checksum(), -61); // characters count as signed bytes
    std::istringstream weapons("1 2 3 4 5 2 W\nAB\nAB\n");
    db.ReadWeapons(weapons);
    EXPECT_EQ(db.Weapons().Head()->value.Checksum(), 2 + 15 + 'W');
    std::istringstream vehicles("1 2 3 4 5 6 7 8 9 1 V\nW\n");
    db.ReadVehicles(vehicles);
    EXPECT_EQ(db.Vehicles().Head()->value.Checksum(), 1 + 45 + 'V');
    // Sums wrap in 32 bits.
    LoadRecord big;
    big.flags = 0xffffffffu;
    big.lethality = 2;
    big.explosionPicture = 0;
    // 4294967295 + 2 is one more than 32 bits can count, plus 1, and so leaves 1.
    EXPECT_EQ(big.Checksum(), 1);
}

// An expected total of 0 turns the check off, the right one keeps the table and one that is off by
// 1 empties it. The read returns the real sum, 197 here, in all three cases, even when the table
// was emptied.
TEST(UnitDatabase, ExpectedTotalsEmptyATableThatDiffers) {
    const std::string text = "1 2 3 4 5 6 7 8 9 10 11 AB\n";
    const std::int32_t sum = 66 + 'A' + 'B';
    struct Case {
        std::int32_t expected;
        std::size_t count;
    } cases[] = {{0, 1}, {sum, 1}, {sum + 1, 0}};
    for (const Case& c : cases) {
        UnitDatabase db;
        std::istringstream in(text);
        EXPECT_EQ(db.ReadLoads(in, c.expected), sum);
        EXPECT_EQ(db.Loads().Count(), c.count) << c.expected;
    }
}

TEST(UnitDatabase, RuleQueries) {
    // Letters run down from G at 0 to A at 6; a number far beyond them gives a question mark.
    EXPECT_EQ(ReliabilityLetter(0), 'G');
    EXPECT_EQ(ReliabilityLetter(2), 'E');
    EXPECT_EQ(ReliabilityLetter(6), 'A');
    EXPECT_EQ(ReliabilityLetter(100), '?');

    // Clearing needs a lethality of 0 and bit 0x40. Bit 0x2 then turns it from obstacles to mines,
    // and does nothing alone.
    struct LoadCase {
        std::int32_t lethality;
        std::uint32_t flags;
        bool obstacles, mines;
    } loads[] = {
        {0, 0x40, true, false},  {0, 0x42, false, true}, {1, 0x40, false, false},
        {1, 0x42, false, false}, {0, 0x2, false, false},
    };
    for (const LoadCase& c : loads) {
        LoadRecord r;
        r.lethality = c.lethality;
        r.flags = c.flags;
        EXPECT_EQ(r.ClearsObstacles(), c.obstacles) << c.flags;
        EXPECT_EQ(r.ClearsMines(), c.mines) << c.flags;
    }

    LoadRecord contact; // lethal, ranges 0
    contact.lethality = 5;
    LoadRecord ranged = contact;
    ranged.effectiveRange = 2;
    LoadRecord harmless;
    // A single-use contact weapon has bit 0x10 but not 0x4, and a single load, lethal and without
    // range. Bits 0x10 and 0x4000 also make a weapon count as lacking a lethal load, though the
    // one it carries is lethal.
    struct WeaponCase {
        std::uint32_t flags;
        std::vector<LoadRecord> loads;
        bool singleUseContact, lacksLethal;
    } weapons[] = {
        {0x10, {contact}, true, true},
        {0x14, {contact}, false, true},          // on a vehicle
        {0x10, {contact, contact}, false, true}, // two loads
        {0x10, {ranged}, false, true},
        {0x4000, {contact}, false, true}, // suicide
        {0, {contact}, false, false},
        {0, {harmless, harmless}, false, true},
        {0, {}, false, true},
    };
    for (const WeaponCase& c : weapons) {
        WeaponRecord w;
        w.flags = c.flags;
        for (const LoadRecord& l : c.loads)
            w.loads.Append(l);
        EXPECT_EQ(w.IsSingleUseContact(), c.singleUseContact) << c.flags;
        EXPECT_EQ(w.LacksLethalLoad(), c.lacksLethal) << c.flags;
    }
}

TEST(UnitDatabase, ReadsTheThreeFilesOfAFolder) {
    UnitDatabase db;
    db.ReadFiles(KV_TEST_DIR "/fixtures/unitdb");
    EXPECT_EQ(Names(db.Loads()), (std::vector<std::string>{"HE", "Smoke", "Mine Clearing", "AP"}));
    EXPECT_EQ(Names(db.Weapons()), (std::vector<std::string>{"Rifle", "Mortar"}));
    EXPECT_EQ(Names(db.Vehicles()), (std::vector<std::string>{"Tank", "Truck"}));
    EXPECT_EQ(Names(db.Vehicles().Head()->value.weapons),
              (std::vector<std::string>{"Mortar", "Rifle"}));

    // A folder without the files gives empty tables, replacing what was read.
    db.ReadFiles(KV_TEST_DIR "/fixtures/no-such-folder");
    EXPECT_TRUE(db.Loads().IsEmpty());
    EXPECT_TRUE(db.Weapons().IsEmpty());
    EXPECT_TRUE(db.Vehicles().IsEmpty());
}

TEST(UnitDatabase, AFileThatIsNotRegularReadsAsMissing) {
    // A pipe in place of "Loads.dat" would wait for a writer for ever.
    test_support::FifoFile fifo(UnitDatabase::kLoadsFile);
    // Without the pipe the file would simply be missing, and the checks below would pass for
    // nothing.
    ASSERT_TRUE(fifo.Made());
    UnitDatabase db;
    const auto returned = fifo.ReturnsInTime([&] {
        db.ReadFiles(fifo.Folder().string());
        return true;
    });
    EXPECT_TRUE(returned.has_value());
    EXPECT_TRUE(db.Loads().IsEmpty());
}
