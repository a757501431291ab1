// The sheets of unit pictures: the small ones of the map (drawn on counters) and the large
// ones of the unit panel's cards, from the same drawings so that picture numbers agree.

#include <functional>

#include "tools/artgen/Families.h"
#include "tools/artgen/Geometry.h"
#include "tools/artgen/UnitArt.h"

namespace artgen {

namespace {

// Rounds up so that a part-filled last row still counts: 15 pictures in 4 columns need 4 rows.
// cols must not be zero.
int Rows(int count, int cols) {
    return (count + cols - 1) / cols;
}

using PictureFn = std::function<void(cairo_t*, int, double, double)>;

// Draws count pictures into the grid's cells, each in a box of the cell's size less a
// margin (and at most maxW wide, from the left).
void DrawPictures(Paint& p, const Grid& g, int count, const PictureFn& f, double margin,
                  double maxW = 0) {
    ForCells(p, g, count, [&](int i, double, double) {
        // Zero for maxW means the full cell width. The margin comes off both sides, so a 260 x 120
        // cell with maxW 140 and margin 4 gives a box of 132 x 112.
        const double w = (maxW > 0 ? maxW : g.cellW) - 2 * margin, h = g.cellH - 2 * margin;
        cairo_translate(p.Cr(), margin, margin);
        f(p.Cr(), i, w, h);
    });
}

} // namespace

// Registers the map's sheets. Each grid takes its row count from the same picture constant that is
// passed to DrawPictures, so the two must be changed together.
void AddMapUnitSheets(ArtSet& set) {
    // The second pass differs only in sheet name and in alt becoming the gas mask flag, so a squad
    // keeps its number on both sheets.
    for (int alt = 0; alt < 2; ++alt) {
        const Grid g{44, 36, 5, Rows(kManPictures, 5), 0, 38, 0, 2};
        set.AddPair(alt ? "Map/2DUnitsAlt" : "Map/2DUnits", g, [&](Paint& p) {
            DrawPictures(
                p, g, kManPictures,
                [&](cairo_t* cr, int i, double w, double h) { DrawMen(cr, i, w, h, alt); }, 2);
        });
    }
    // Boxes here are only 9 x 33, which is where the minimum line widths of DrawSmallWeapon take
    // effect.
    const Grid weapons{10, 34, 10, Rows(kWeaponPictures, 10)};
    set.AddPair("Map/2DWeapons", weapons, [&](Paint& p) {
        DrawPictures(
            p, weapons, kWeaponPictures,
            [](cairo_t* cr, int i, double w, double h) { DrawSmallWeapon(cr, i, w, h, false); },
            0.5);
    });
    // At 18 high, these boxes fall below the 40 that DrawHeavyWeapon tests for, so its thinner
    // lines are used.
    const Grid heavy{34, 20, 3, Rows(kHeavyPictures, 3)};
    set.AddPair("Map/2DHvyWeapons", heavy,
                [&](Paint& p) { DrawPictures(p, heavy, kHeavyPictures, DrawHeavyWeapon, 1); });
    const Grid guns{56, 26, 2, Rows(kGunPictures, 2)};
    set.AddPair("Map/2DGuns", guns,
                [&](Paint& p) { DrawPictures(p, guns, kGunPictures, DrawGun, 1); });
    const Grid vehicles{50, 24, 4, Rows(kVehiclePictures, 4)};
    set.AddPair("Map/2DVehicles", vehicles,
                [&](Paint& p) { DrawPictures(p, vehicles, kVehiclePictures, DrawVehicle, 1); });
    const Grid misc{34, 34, 5, Rows(kMiscPictures, 5)};
    set.AddPair("Map/2DMisc", misc,
                [&](Paint& p) { DrawPictures(p, misc, kMiscPictures, DrawMisc, 2); });
}

void AddPanelPictures(ArtSet& set) {
    // Wraps the steps shared by the panel sheets: size the sheet from its grid, then draw with the
    // given margin and width limit.
    auto keyed = [&](const char* path, Grid g, int count, const PictureFn& f, double margin,
                     double maxW = 0) {
        const Size s = GridSize(g);
        set.AddKeyed(path, s.width, s.height, g,
                     [&](Paint& p) { DrawPictures(p, g, count, f, margin, maxW); });
    };
    // Boxes of 100 x 86 pass the height of 60 that DrawMen tests for, so these figures get heavier
    // outlines than the map's.
    for (int alt = 0; alt < 2; ++alt)
        keyed(
            alt ? "Info/UnitsAlt.bmp" : "Info/Units.bmp", {108, 94, 5, Rows(kManPictures, 5)},
            kManPictures,
            [&](cairo_t* cr, int i, double w, double h) { DrawMen(cr, i, w, h, alt); }, 4);
    // Vehicles and guns keep to the left of the card's value column.
    keyed(
        "Info/Vehicles.bmp", {260, 120, 4, Rows(kVehiclePictures, 4)}, kVehiclePictures,
        [](cairo_t* cr, int i, double w, double h) {
            // The vehicle takes 0.62 of the box height, starting 0.18 down, and so ends at 0.8
            // with the rest left free below.
            cairo_translate(cr, 0, h * 0.18);
            DrawVehicle(cr, i, w, h * 0.62);
        },
        4, 140);
    keyed(
        "Info/Guns.bmp", {260, 120, 2, Rows(kGunPictures, 2)}, kGunPictures,
        [](cairo_t* cr, int i, double w, double h) {
            // Guns start slightly lower than vehicles but end at the same 0.8 of the height.
            cairo_translate(cr, 0, h * 0.2);
            DrawGun(cr, i, w, h * 0.6);
        },
        4, 140);
    // The drawing function is passed straight through, so aircraft fill their whole box, 188 x 108
    // after the margins.
    keyed("Info/Aircraft.bmp", {260, 120, 2, Rows(kAircraftPictures, 2)}, kAircraftPictures,
          DrawAircraft, 6, 200);
    keyed("Info/Misc.bmp", {108, 110, 5, Rows(kMiscPictures, 5)}, kMiscPictures, DrawMisc, 10);
    keyed(
        "Info/HvyWeapons.bmp", {179, 110, 3, Rows(kHeavyPictures, 3)}, kHeavyPictures,
        [](cairo_t* cr, int i, double w, double h) {
            // Shrinking both sides leaves space to the right and below: the weapon covers 0.6 of
            // the width and ends at 0.7 of the height.
            cairo_translate(cr, 0, h * 0.25);
            DrawHeavyWeapon(cr, i, w * 0.6, h * 0.45);
        },
        6);
    // Both passes draw the same thirty pictures. veh becomes the mounted flag, which selects the
    // other metal colour.
    for (int veh = 0; veh < 2; ++veh)
        keyed(
            veh ? "Info/VehWeapons.bmp" : "Info/Weapons.bmp",
            {38, 130, 10, Rows(kWeaponPictures, 10)}, kWeaponPictures,
            [&](cairo_t* cr, int i, double w, double h) {
                cairo_translate(cr, 0, h * 0.12);
                DrawSmallWeapon(cr, i, w, h * 0.6, veh);
            },
            3);
}

} // namespace artgen
