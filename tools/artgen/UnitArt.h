#pragma once
// Pictures of men, weapons, guns and vehicles, each drawn to fill a box of any size, so the
// small map sheets and the large unit-panel sheets show the same picture for the same
// picture number.

#include <cairo.h>

#include "platform/Colour.h"

namespace artgen {

constexpr int kManPictures = 60; // squads and leaders: ten per nation, then an alternate set
constexpr int kVehiclePictures = 24;
constexpr int kWeaponPictures = 30;
constexpr int kHeavyPictures = 15;
constexpr int kGunPictures = 10;
constexpr int kMiscPictures = 10;
// The aircraft pictures share the vehicles' numbers: picture p of an aircraft vehicle.
constexpr int kAircraftPictures = kVehiclePictures;

// Figures of picture p in a w x h box; gasMask puts the masks on.
void DrawMen(cairo_t* cr, int p, double w, double h, bool gasMask);
void DrawVehicle(cairo_t* cr, int p, double w, double h);
void DrawSmallWeapon(cairo_t* cr, int p, double w, double h, bool mounted);
void DrawHeavyWeapon(cairo_t* cr, int p, double w, double h);
void DrawGun(cairo_t* cr, int p, double w, double h);
void DrawMisc(cairo_t* cr, int p, double w, double h);
void DrawAircraft(cairo_t* cr, int p, double w, double h);

// What vehicle picture p shows: 0 light, 1 medium, 2 heavy tank, 3 tank destroyer,
// 4 tracked carrier, 5 truck, 6 jeep, 7 self-propelled gun, 8 helicopter, 9 aircraft,
// 10 boat, 11 wheeled carrier; and its paint.
int VehicleDrawing(int p);
Colour VehiclePaint(int p);

// One soldier of height 1 with his feet at the origin, facing right, in the uniform of the
// art set's nation n (the order of Nations.h): weapon 0 rifle, 1 short arm, 2 machine gun,
// 3 launcher on the shoulder; a leader wears a cap and binoculars.
void DrawSoldier(cairo_t* cr, int nation, int weapon, bool kneel, bool leader, double lineWidth);

} // namespace artgen
