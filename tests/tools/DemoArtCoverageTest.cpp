// Every picture number that the demo data names has a drawn cell in the sheet its reader
// takes it from: the squad and leader pictures of the demo order of battle, and the weapon
// and vehicle pictures of the unit database, on the map and on the unit panel's cards. Read
// from the run folder as the programs see it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/FormationNode.h"
#include "common/OrderOfBattle.h"
#include "common/UnitDatabase.h"
#include "common/UnitNode.h"
#include "common/VehicleRecord.h"
#include "common/WeaponRecord.h"
#include "display/DibImage.h"
#include "display/WeaponArtLists.h"

namespace {

const std::string kRunDir = std::string(KV_BUILD_DIR) + "/run";

struct Sheet {
    const char* path;
    int cellW, cellH, cols, pitchY, y0;
};

const Sheet kUnits{"Map/2DUnits100.bmp", 44, 36, 5, 38, 2};
const Sheet kUnitsAlt{"Map/2DUnitsAlt100.bmp", 44, 36, 5, 38, 2};
const Sheet kWeapons{"Map/2DWeapons100.bmp", 10, 34, 10, 34, 0};
const Sheet kHeavy{"Map/2DHvyWeapons100.bmp", 34, 20, 3, 20, 0};
const Sheet kGuns{"Map/2DGuns100.bmp", 56, 26, 2, 26, 0};
const Sheet kMisc{"Map/2DMisc100.bmp", 34, 34, 5, 34, 0};
const Sheet kVehicles{"Map/2DVehicles100.bmp", 50, 24, 4, 24, 0};
const Sheet kPanelUnits{"Info/Units.bmp", 108, 94, 5, 94, 0};
const Sheet kPanelUnitsAlt{"Info/UnitsAlt.bmp", 108, 94, 5, 94, 0};
const Sheet kPanelWeapons{"Info/Weapons.bmp", 38, 130, 10, 130, 0};
const Sheet kPanelVehWeapons{"Info/VehWeapons.bmp", 38, 130, 10, 130, 0};
const Sheet kPanelHeavy{"Info/HvyWeapons.bmp", 179, 110, 3, 110, 0};
const Sheet kPanelGuns{"Info/Guns.bmp", 260, 120, 2, 120, 0};
const Sheet kPanelMisc{"Info/Misc.bmp", 108, 110, 5, 110, 0};
const Sheet kPanelVehicles{"Info/Vehicles.bmp", 260, 120, 4, 120, 0};
const Sheet kPanelAircraft{"Info/Aircraft.bmp", 260, 120, 2, 120, 0};

// The counter's sheet for a weapon picture: by its flags, then its crew.
const Sheet& MapWeaponSheet(const WeaponRecord& w) {
    if (w.HasFlag(WeaponFlags::kNotCrewedGun))
        return kMisc;
    if (w.HasFlag(WeaponFlags::kTowedGun | WeaponFlags::kFixedGun))
        return kGuns;
    if (w.crew > 1 && !w.HasFlag(WeaponFlags::kOnVehicle))
        return kHeavy;
    return kWeapons;
}

// The card's sheet: guns, crewed weapons, the 0x20 kind, and small arms by where they sit.
const Sheet& PanelWeaponSheet(const WeaponRecord& w) {
    const bool towedOrFixed = w.HasFlag(WeaponFlags::kTowedGun | WeaponFlags::kFixedGun);
    const bool notCrewedGun = w.HasFlag(WeaponFlags::kNotCrewedGun);
    if (notCrewedGun && !towedOrFixed)
        return kPanelMisc;
    if (towedOrFixed && !notCrewedGun)
        return kPanelGuns;
    if ((towedOrFixed && notCrewedGun) || (w.crew > 1 && !w.HasFlag(WeaponFlags::kOnVehicle)))
        return kPanelHeavy;
    return w.HasFlag(WeaponFlags::kOnVehicle) ? kPanelVehWeapons : kPanelWeapons;
}

void Collect(const OobNode& node, std::set<int>& men) {
    if (const UnitNode* unit = node.AsUnit()) {
        if (unit->Kind() == OobKind::kSquad || unit->Kind() == OobKind::kLeader)
            men.insert(unit->Picture());
    }
    if (const auto* formation = dynamic_cast<const FormationNode*>(&node))
        for (const auto& child : formation->Children())
            Collect(*child, men);
}

class DemoArtCoverageTest : public ::testing::Test {
protected:
    // Pictures wanted per sheet, with what wants them for the failure message.
    std::map<const Sheet*, std::map<int, std::string>> wanted;

    void Want(const Sheet& sheet, int picture, const std::string& who) {
        wanted[&sheet].emplace(picture, who);
    }

    // Whether the cell holds art: at least 1 in 100 of its pixels differ from the key.
    static bool CellHasArt(const DibImage& img, const Sheet& s, int p) {
        const int left = s.cellW * (p % s.cols), top = s.y0 + s.pitchY * (p / s.cols);
        if (p < 0 || left + s.cellW > img.Width() || top + s.cellH > img.Height())
            return false;
        const Colour key = img.PixelAt(0, 0) & kColourMask;
        int art = 0;
        for (int y = top; y < top + s.cellH; ++y)
            for (int x = left; x < left + s.cellW; ++x)
                art += (img.PixelAt(x, y) & kColourMask) != key;
        return art >= std::max(20, s.cellW * s.cellH / 100);
    }
};

TEST_F(DemoArtCoverageTest, EveryPictureOfTheDemoDataHasArtInItsSheet) {
    UnitDatabase database;
    database.ReadFiles(kRunDir);
    ASSERT_GT(database.Weapons().Count(), 0u);
    ASSERT_GT(database.Vehicles().Count(), 0u);
    OrderOfBattle oob(database);
    std::ifstream in(kRunDir + "/demo.oob");
    ASSERT_TRUE(oob.Read(in));

    std::set<int> men;
    for (const auto& top : oob.TopNodes())
        Collect(*top, men);
    ASSERT_FALSE(men.empty());
    for (int p : men)
        for (const Sheet* s : {&kUnits, &kUnitsAlt, &kPanelUnits, &kPanelUnitsAlt})
            Want(*s, p, "squad or leader picture " + std::to_string(p));
    for (const WeaponRecord& w : database.Weapons()) {
        Want(MapWeaponSheet(w), w.picture, w.name.c_str());
        Want(PanelWeaponSheet(w), w.picture, w.name.c_str());
    }
    for (const VehicleRecord& v : database.Vehicles()) {
        Want(kVehicles, v.picture, v.name.c_str());
        Want(kPanelVehicles, v.picture, v.name.c_str());
        if (v.HasFlag(VehicleFlags::kAircraft))
            Want(kPanelAircraft, v.picture, v.name.c_str());
    }

    for (const auto& [sheet, pictures] : wanted) {
        SCOPED_TRACE(sheet->path);
        DibImage img;
        ASSERT_TRUE(img.Load(kRunDir + "/" + sheet->path));
        for (const auto& [p, who] : pictures)
            EXPECT_TRUE(CellHasArt(img, *sheet, p)) << "picture " << p << " (" << who << ")";
    }
}

// In the 3D views every weapon of the default database stands with a fitting crew: the
// weapon lists of the run folder send it to a figure sheet that each nation of the art set
// has, and the crewed weapons to the team that serves them.
TEST_F(DemoArtCoverageTest, EveryWeaponOfTheDemoDataHasAFittingFigureSheet) {
    UnitDatabase database;
    database.ReadFiles(kRunDir);
    WeaponArtLists lists;
    lists.Read(kRunDir);
    ASSERT_FALSE(lists.heavyWeapons.empty());
    ASSERT_FALSE(lists.guns.empty());
    ASSERT_FALSE(lists.misc.empty());
    // The team each kind of weapon shows (letter index; see the art generator's sheets).
    const std::map<std::string, int> crews = {{"Heavy MG", 2},
                                              {"60mm Mortar", 3},
                                              {"81mm Mortar", 3},
                                              {"82mm Mortar", 3},
                                              {"57mm Recoilless Rifle", 4},
                                              {"105mm Howitzer", 5},
                                              {"76mm Field Gun", 5},
                                              {"Radio", 6},
                                              {"Rifle", 1}};
    std::set<std::string> seen;
    for (const WeaponRecord& w : database.Weapons()) {
        const int sheet = lists.WeaponSheet(&w);
        const auto crew = crews.find(w.name.c_str());
        if (crew != crews.end()) {
            EXPECT_EQ(sheet, crew->second) << w.name.c_str();
            seen.insert(crew->first);
        }
        for (const char* nation :
             {"American", "North-Kalvaroese", "South-Kalvaroese", "Kalvaro-Cong", "Russian"}) {
            const std::string path =
                kRunDir + "/" + nation + "/3DInfantry100" + char('a' + sheet) + ".bmp";
            EXPECT_TRUE(std::filesystem::exists(path)) << w.name.c_str() << ": " << path;
        }
    }
    EXPECT_EQ(seen.size(), crews.size());
    // Every entry of the lists names a sheet that exists.
    for (const auto* list : {&lists.misc, &lists.heavyWeapons, &lists.guns})
        for (std::size_t p = 0; p < list->size(); ++p)
            EXPECT_TRUE(std::filesystem::exists(kRunDir + "/American/3DInfantry100" +
                                                char('a' + WeaponArtLists::Lookup(*list, int(p))) +
                                                ".bmp"))
                << p;
}

} // namespace
