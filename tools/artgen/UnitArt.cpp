/*
 * Draws soldiers, weapons, guns, vehicles and stores as flat vector shapes with cairo. Most
 * drawing functions reduce a picture number to a drawing kind, through a table or a remainder,
 * then place shapes at fractions of the w x h box, so one picture serves small and large sheets.
 * DrawMen and DrawSoldier share one figure routine, and DrawVehicle hands flying kinds to
 * DrawAircraft. Later shapes cover earlier ones, so drawing order matters. The public drawing
 * functions put the cairo state back before they return, but the helpers leave colour and line
 * width changed.
 */
#include "tools/artgen/UnitArt.h"

#include <cmath>

#include "tools/artgen/Nations.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/PortraitSets.h"
#include "tools/artgen/Rng.h"

namespace artgen {

namespace {

// Colours and headgear that tell one army's figures from another's. A leader's cap overrides hat,
// while cloth, gear and skin still apply to him.
struct Uniform {
    Colour cloth, gear, skin;
    int hat; // 0 helmet, 1 soft cap, 2 conical hat, 3 fur cap
};

// DrawSoldier wraps its nation into the first five rows, so the sixth is reached only through the
// uniform index that DrawMen takes from PortraitOf. That index must stay within 0 to 5.
const Uniform kUniforms[] = {
    {Rgb(104, 110, 64), Rgb(70, 72, 44), Rgb(214, 170, 130), 0},
    {Rgb(128, 124, 78), Rgb(86, 80, 50), Rgb(206, 164, 120), 1},
    {Rgb(94, 108, 70), Rgb(60, 70, 44), Rgb(200, 158, 114), 0},
    {Rgb(44, 44, 50), Rgb(92, 84, 60), Rgb(196, 152, 110), 2},
    {Rgb(136, 116, 76), Rgb(90, 76, 50), Rgb(220, 176, 136), 3},
    {Rgb(92, 104, 60), Rgb(66, 74, 44), Rgb(196, 152, 110), 1}, // Kalvaro-Cong, set a
};

// Fills the path with the current colour and outlines it; the path is used up.
void Outline(cairo_t* cr, double w) {
    // The fill has to keep the path, or there would be nothing left to stroke. Afterwards the dark
    // colour and width w stay set, so the next part must choose its own colour.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, w);
    SetColour(cr, Rgb(18, 18, 14));
    cairo_stroke(cr);
}

// One standing or kneeling soldier of height 1 with his feet at (0, 0).
void Soldier(cairo_t* cr, const Uniform& u, int weapon, bool kneel, bool leader, bool mask,
             double lw) {
    // Kneeling squeezes the figure to three quarters of its height instead of bending the legs.
    // Later positions are multiplied by body by hand, because the scale is dropped after the
    // torso.
    const double body = kneel ? 0.75 : 1.0;
    cairo_save(cr);
    // Only legs and torso are drawn under this scale. Keeping it for the head would flatten the
    // circle into an ellipse.
    cairo_scale(cr, 1, body);
    // Legs.
    cairo_move_to(cr, -0.09, 0);
    cairo_line_to(cr, -0.05, -0.45);
    cairo_line_to(cr, 0.06, -0.45);
    cairo_line_to(cr, 0.1, 0);
    cairo_close_path(cr);
    SetColour(cr, Scaled(u.cloth, 0.85));
    Outline(cr, lw);
    cairo_fill(cr);
    // Torso.
    RoundRectPath(cr, -0.11, -0.78, 0.22, 0.36, 0.05);
    SetColour(cr, u.cloth);
    Outline(cr, lw);
    cairo_fill(cr);
    SetColour(cr, u.gear);
    // The belt overlaps the lower torso and is filled without an outline.
    cairo_rectangle(cr, -0.11, -0.52, 0.22, 0.05);
    cairo_fill(cr);
    cairo_restore(cr);
    // Feet are at 0 and up is negative. The head centre is at -0.86 for a standing man and -0.645
    // for a kneeling one.
    const double hy = -0.86 * body;
    CirclePath(cr, 0, hy, 0.085);
    SetColour(cr, mask ? Rgb(70, 74, 64) : u.skin);
    Outline(cr, lw);
    cairo_fill(cr);
    if (mask) {
        // The single eyepiece sits right of the head's centre because the figure faces right.
        CirclePath(cr, 0.04, hy + 0.01, 0.03);
        SetColour(cr, Rgb(170, 200, 210));
        cairo_fill(cr);
    }
    // Each case leaves a path and a colour for the shared outline after the switch. A leader takes
    // the soft cap whatever his uniform says.
    switch (leader ? 1 : u.hat) {
    case 0:
        // With y growing downwards, the arc from pi to 2 pi runs over the top of the head, and
        // closing it makes the flat rim.
        cairo_arc(cr, 0, hy - 0.01, 0.1, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        SetColour(cr, Scaled(u.cloth, 0.8));
        break;
    case 1:
        cairo_rectangle(cr, -0.09, hy - 0.11, 0.18, 0.06);
        // The dark red cap sets a leader apart from men who wear the soft cap as part of their
        // uniform.
        SetColour(cr, leader ? Rgb(120, 40, 30) : Scaled(u.cloth, 0.9));
        break;
    case 2:
        cairo_move_to(cr, -0.17, hy - 0.04);
        cairo_line_to(cr, 0, hy - 0.16);
        cairo_line_to(cr, 0.17, hy - 0.04);
        cairo_close_path(cr);
        SetColour(cr, Rgb(206, 186, 120));
        break;
    default:
        cairo_rectangle(cr, -0.095, hy - 0.14, 0.19, 0.1);
        SetColour(cr, Rgb(90, 70, 50));
        break;
    }
    Outline(cr, lw);
    cairo_fill(cr);
    // The weapon across the chest.
    cairo_set_line_width(cr, weapon == 2 ? 0.07 : 0.045);
    SetColour(cr, Rgb(40, 34, 28));
    // The weapon's height follows the squeezed body, so it drops to -0.465 when the man kneels.
    const double wy = -0.62 * body;
    if (weapon == 3) { // launcher on the shoulder
        cairo_set_line_width(cr, 0.08);
        SetColour(cr, Rgb(70, 80, 50));
        cairo_move_to(cr, -0.25, hy + 0.04);
        cairo_line_to(cr, 0.3, hy - 0.02);
    } else {
        cairo_move_to(cr, -0.12, wy + 0.1);
        // A short arm ends at 0.22 instead of 0.34. Both rise to the right, the way the man faces.
        cairo_line_to(cr, weapon == 1 ? 0.22 : 0.34, wy - 0.12);
    }
    cairo_stroke(cr);
    if (leader) {
        // Binoculars and a pistol belt mark the leader.
        SetColour(cr, Rgb(20, 20, 20));
        cairo_rectangle(cr, -0.05, -0.7 * body, 0.1, 0.05);
        cairo_fill(cr);
    }
}

} // namespace

void DrawSoldier(cairo_t* cr, int nation, int weapon, bool kneel, bool leader, double lineWidth) {
    // Adding 5 after the first remainder keeps negative nations in range: -1 gives -1, then 4,
    // then row 4.
    Soldier(cr, kUniforms[((nation % 5) + 5) % 5], weapon, kneel, leader, false, lineWidth);
}

// Composes picture p from its slot within a block of ten, which decides head count, weapons and
// pose, while PortraitOf supplies the uniform. Picture 23, for example, is slot 3: three men with
// short arms, the last one kneeling. Masks change only the heads.
void DrawMen(cairo_t* cr, int p, double w, double h, bool gasMask) {
    const int slot = p % 10;
    const Uniform& u = kUniforms[PortraitOf(p).uniform];
    const bool leader = slot < 2;
    // Slots 0 and 1 hold a lone leader, 2 to 4 three men, and 5 to 9 two men.
    const int men = leader ? 1 : (slot < 5 ? 3 : 2);
    cairo_save(cr);
    const double unit = h * 0.86;
    // Figures are drawn in units of their own height, so the wanted pixel width is divided by
    // unit. In a box 32 high, unit is 27.52 and 0.9 pixels become about 0.033.
    const double lw = 1.0 / unit * (h > 60 ? 1.6 : 0.9);
    for (int i = 0; i < men; ++i) {
        // Three men stand at 0.26, 0.5 and 0.74 of the width, two at 0.26 and 0.74. A lone man is
        // handled apart because men - 1 would be zero.
        const double x = men == 1 ? w * 0.5 : w * (0.26 + 0.48 * i / (men - 1));
        // The middle man of three stands further back: his feet are 0.06 of the box higher and he
        // is drawn at 0.94 of full size.
        const double back = (men == 3 && i == 1) ? -0.06 : 0.0;
        cairo_save(cr);
        cairo_translate(cr, x, h * (0.95 + back));
        cairo_scale(cr, unit * (1 + back), unit * (1 + back));
        // The order of the tests matters. In slot 6 the second man gets the launcher, and the
        // first falls through to the multiple-of-three test and gets a short arm.
        const int weapon = leader                  ? 1
                           : (slot == 5 && i == 0) ? 2
                           : (slot == 6 && i == 1) ? 3
                           : (slot % 3 == 0)       ? 1
                                                   : 0;
        // Only the last man of an odd slot kneels, and a leader never does.
        Soldier(cr, u, weapon, !leader && i == men - 1 && slot % 2, leader, gasMask, lw);
        cairo_restore(cr);
    }
    // This runs after the figure's own scale has been restored, so positions and line width are in
    // box units again.
    if (leader && slot == 1) { // a radio man's antenna beside the leader
        cairo_set_line_width(cr, h > 60 ? 1.5 : 0.8);
        SetColour(cr, Rgb(30, 30, 30));
        cairo_move_to(cr, w * 0.62, h * 0.5);
        cairo_line_to(cr, w * 0.75, h * 0.05);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

namespace {

// The hub is painted over the tyre, so the order counts. Callers derive r from the box height
// alone, which keeps wheels round in boxes of any proportion.
void Wheel(cairo_t* cr, double x, double y, double r) {
    CirclePath(cr, x, y, r);
    SetColour(cr, Rgb(30, 30, 30));
    cairo_fill(cr);
    CirclePath(cr, x, y, r * 0.45);
    SetColour(cr, Rgb(110, 110, 100));
    cairo_fill(cr);
}

// Points are fractions of the box and n must match the array's length. The line width is not
// scaled. The outline colour and lw stay set, so a caller that draws on must set both again where
// they differ.
void Poly(cairo_t* cr, const double (*pts)[2], int n, double w, double h, Colour c, double lw) {
    cairo_move_to(cr, pts[0][0] * w, pts[0][1] * h);
    for (int i = 1; i < n; ++i)
        cairo_line_to(cr, pts[i][0] * w, pts[i][1] * h);
    cairo_close_path(cr);
    SetColour(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, lw);
    SetColour(cr, Rgb(18, 18, 14));
    cairo_stroke(cr);
}

} // namespace

// Vehicles in the database's numbering: 0 jeep, 1 truck, 2 tracked armoured carrier,
// 3 wheeled armoured carrier, 4 medium tank, 5 heavy tank, 6 helicopter, 7 attack aircraft,
// 8 patrol boat, 9 light tank, 10 tank destroyer, 11 self-propelled gun, then the same in
// other paint. Drawings: 0 light, 1 medium, 2 heavy tank, 3 tank destroyer, 4 tracked
// carrier, 5 truck, 6 jeep, 7 self-propelled gun, 8 helicopter, 9 aircraft, 10 boat,
// 11 wheeled carrier.
constexpr int kVehicleDrawing[12] = {6, 5, 4, 11, 1, 2, 8, 9, 10, 0, 3, 7};

// Wraps any p, negative ones included, onto the twelve kinds. Picture 16 gives index 4, the medium
// tank.
int VehicleDrawing(int p) {
    return kVehicleDrawing[((p % 12) + 12) % 12];
}

// Pictures 0 to 11 get the green paint and 12 onwards the sandy one, so 4 and 16 are the same tank
// in two colours.
Colour VehiclePaint(int p) {
    return p / 12 == 0 ? Rgb(98, 108, 64) : Rgb(126, 118, 80);
}

// True for pictures 6 and 18 of the 24. p must not be negative, as the remainder is used directly
// as an index.
static bool IsHelicopterPicture(int p) {
    return kVehicleDrawing[p % 12] == 8;
}

// Picks the drawing by p % 12 and the paint by the block of twelve. Parts go on from back to
// front, usually hull, running gear, then gun. p must be zero or more.
void DrawVehicle(cairo_t* cr, int p, double w, double h) {
    const int kind = kVehicleDrawing[p % 12];
    // Flying kinds leave before cairo_save, so the save and restore below stay balanced.
    if (kind == 8 || kind == 9) {
        DrawAircraft(cr, p, w, h);
        return;
    }
    const Colour paint = VehiclePaint(p);
    // Outlines are a fixed width picked by box height, not a fraction of it, so small pictures
    // keep a visible edge without clogging.
    const double lw = h > 40 ? 1.6 : 0.8;
    cairo_save(cr);
    if (kind == 10) { // patrol boat: hull, wheelhouse and bow wave
        const double hull[][2] = {{0.03, 0.5}, {0.97, 0.5}, {0.86, 0.8}, {0.1, 0.8}};
        Poly(cr, hull, 4, w, h, Rgb(110, 118, 118), lw);
        const double house[][2] = {{0.35, 0.5}, {0.38, 0.3}, {0.6, 0.3}, {0.62, 0.5}};
        Poly(cr, house, 4, w, h, Rgb(140, 146, 144), lw);
        // Poly left its dark colour and thinner line set, so the pale wave needs both chosen
        // afresh.
        cairo_set_line_width(cr, lw * 1.5);
        SetColour(cr, Rgb(220, 236, 240));
        cairo_move_to(cr, w * 0.86, h * 0.86);
        cairo_line_to(cr, w * 0.99, h * 0.78);
        cairo_stroke(cr);
    } else if (kind == 11) { // wheeled carrier: armoured box on four wheels
        const double hull[][2] = {{0.05, 0.66}, {0.14, 0.38}, {0.86, 0.38},
                                  {0.96, 0.6},  {0.92, 0.74}, {0.08, 0.74}};
        Poly(cr, hull, 6, w, h, paint, lw);
        // Wheel centres fall at 0.18, 0.39, 0.6 and 0.81 of the width.
        for (int i = 0; i < 4; ++i)
            Wheel(cr, w * (0.18 + i * 0.21), h * 0.78, h * 0.12);
        SetColour(cr, Rgb(30, 30, 26));
        cairo_rectangle(cr, w * 0.58, h * 0.28, w * 0.05, h * 0.1);
        cairo_fill(cr);
    } else if (kind <= 3) { // tanks: light, medium, heavy, tank destroyer
        const double hull[][2] = {{0.06, 0.62}, {0.12, 0.48}, {0.9, 0.48},
                                  {0.97, 0.62}, {0.88, 0.86}, {0.12, 0.86}};
        Poly(cr, hull, 6, w, h, paint, lw);
        // The dark track band covers the lower hull, and the road wheels then go on top of it.
        // Drawn earlier, the track would vanish behind the hull.
        SetColour(cr, Rgb(40, 40, 36));
        RoundRectPath(cr, w * 0.08, h * 0.7, w * 0.84, h * 0.2, h * 0.1);
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i)
            Wheel(cr, w * (0.17 + i * 0.165), h * 0.8, h * 0.07);
        // The tank destroyer gets a fixed sloping superstructure in place of a turret. Both are a
        // little lighter than the hull so that they stand out.
        if (kind == 3) {
            const double sup[][2] = {{0.3, 0.48}, {0.36, 0.3}, {0.72, 0.3}, {0.8, 0.48}};
            Poly(cr, sup, 4, w, h, Scaled(paint, 1.08), lw);
        } else {
            // The turret grows with weight and stays centred: a heavy tank's 0.42 spans 0.29 to
            // 0.71 of the width.
            const double tw = kind == 0 ? 0.3 : kind == 1 ? 0.36 : 0.42;
            RoundRectPath(cr, w * (0.5 - tw / 2), h * 0.28, w * tw, h * 0.22, h * 0.06);
            SetColour(cr, Scaled(paint, 1.08));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, lw);
            SetColour(cr, Rgb(18, 18, 14));
            cairo_stroke(cr);
        }
        // The barrel starts at 0.6 of the width, inside even the narrowest turret, which ends at
        // 0.65, so no gap shows. The heavy tank's reaches the box edge.
        cairo_set_line_width(cr, h * (kind == 0 ? 0.05 : 0.07));
        SetColour(cr, Rgb(30, 30, 26));
        cairo_move_to(cr, w * 0.6, h * 0.37);
        cairo_line_to(cr, w * (kind == 2 ? 1.0 : 0.96), h * 0.36);
        cairo_stroke(cr);
    } else if (kind == 4) { // armoured personnel carrier
        const double hull[][2] = {{0.05, 0.7}, {0.2, 0.36}, {0.92, 0.36},
                                  {0.96, 0.7}, {0.9, 0.86}, {0.1, 0.86}};
        Poly(cr, hull, 6, w, h, paint, lw);
        SetColour(cr, Rgb(40, 40, 36));
        RoundRectPath(cr, w * 0.08, h * 0.72, w * 0.84, h * 0.18, h * 0.09);
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i)
            Wheel(cr, w * (0.17 + i * 0.165), h * 0.81, h * 0.06);
        SetColour(cr, Rgb(30, 30, 26));
        cairo_rectangle(cr, w * 0.55, h * 0.26, w * 0.08, h * 0.1);
        cairo_fill(cr);
    } else if (kind == 5 || kind == 6) { // truck, jeep
        // Truck and jeep share an eight-point body. The flag narrows the truck's cab to leave room
        // for the canvas tilt behind it.
        const bool truck = kind == 5;
        const double body[][2] = {{0.05, 0.5},
                                  {truck ? 0.28 : 0.3, 0.5},
                                  {truck ? 0.3 : 0.34, 0.3},
                                  {truck ? 0.44 : 0.58, 0.3},
                                  {truck ? 0.46 : 0.62, 0.5},
                                  {0.95, 0.5},
                                  {0.95, 0.76},
                                  {0.05, 0.76}};
        Poly(cr, body, 8, w, h, paint, lw);
        if (truck) {
            const double tilt[][2] = {{0.48, 0.2}, {0.95, 0.2}, {0.95, 0.52}, {0.48, 0.52}};
            Poly(cr, tilt, 4, w, h, Rgb(150, 140, 96), lw);
        }
        Wheel(cr, w * 0.2, h * 0.8, h * 0.12);
        Wheel(cr, w * 0.78, h * 0.8, h * 0.12);
        // The truck has a third wheel, just ahead of the rear one.
        if (truck)
            Wheel(cr, w * 0.62, h * 0.8, h * 0.12);
    } else { // self-propelled gun
        const double hull[][2] = {{0.06, 0.62}, {0.12, 0.5},  {0.9, 0.5},
                                  {0.97, 0.62}, {0.88, 0.86}, {0.12, 0.86}};
        Poly(cr, hull, 6, w, h, paint, lw);
        // The open-topped look comes from a tall box on the hull, with the barrel drawn last and
        // rising from 0.34 to 0.18 of the height.
        const double box[][2] = {{0.2, 0.5}, {0.24, 0.26}, {0.62, 0.26}, {0.66, 0.5}};
        Poly(cr, box, 4, w, h, Scaled(paint, 1.1), lw);
        SetColour(cr, Rgb(40, 40, 36));
        RoundRectPath(cr, w * 0.08, h * 0.7, w * 0.84, h * 0.2, h * 0.1);
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i)
            Wheel(cr, w * (0.17 + i * 0.165), h * 0.8, h * 0.07);
        cairo_set_line_width(cr, h * 0.07);
        SetColour(cr, Rgb(30, 30, 26));
        cairo_move_to(cr, w * 0.5, h * 0.34);
        cairo_line_to(cr, w * 0.99, h * 0.18);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The drawing of each small-arms picture number, in the numbering of the unit database:
// 0 rifle, 1 carbine, 2 light machine gun, 3 light anti-tank rocket, 4 rocket launcher,
// 5 radio, 6 flamethrower, 7 satchel charge, 8 and 9 tank guns, 10 vehicle machine gun,
// 11 and 12 mounted heavy machine guns, 13 vehicle radio, 14 bomb rack, 15 rocket pod; the
// rest are spares. Drawings: 0 rifle, 1 carbine, 2 machine gun, 3 heavy machine gun,
// 4 sniper rifle, 5 assault rifle, 6 flamethrower, 7 grenades, 8 satchel, 9 radio,
// 10 rocket tube, 11 rocket launcher with warhead, 12 tank gun, 13 bomb.
constexpr int kSmallWeaponDrawing[kWeaponPictures] = {0, 1, 2, 10, 11, 9,  6, 8, 12, 12,
                                                      2, 3, 3, 9,  13, 10, 4, 7, 5,  0,
                                                      1, 2, 3, 10, 11, 9,  6, 8, 12, 13};

// Draws an upright weapon with its muzzle at the top, working from the centre of the box. p may be
// any number: -1 wraps to 29, the bomb. The mounted flag changes only the metal colour, so
// drawings that don't use that colour look the same either way.
void DrawSmallWeapon(cairo_t* cr, int p, double w, double h, bool mounted) {
    const int kind =
        kSmallWeaponDrawing[((p % kWeaponPictures) + kWeaponPictures) % kWeaponPictures];
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Varies the proportions by kind so that similar weapons differ. The division by 3 is a
    // whole-number one: kind 4 gives a length of 0.61 h and a thickness of 0.21 w.
    const double len = h * (0.45 + 0.04 * (kind % 5)), thick = w * (0.16 + 0.05 * (kind % 10 / 3));
    const Colour wood = Rgb(124, 84, 48), metal = mounted ? Rgb(70, 74, 70) : Rgb(46, 46, 46);
    if (kind == 10 || kind == 11) { // rocket tubes, the launcher with its warhead showing
        const double tube = w * 0.34, tl = h * 0.8;
        SetColour(cr, Rgb(78, 88, 54));
        cairo_rectangle(cr, -tube / 2, -tl / 2, tube, tl);
        cairo_fill(cr);
        SetColour(cr, Rgb(40, 40, 36));
        cairo_rectangle(cr, -tube * 0.7, tl * 0.05, tube * 0.4, tl * 0.12);
        cairo_fill(cr);
        // The warhead is wider than the tube, 0.9 of its width to either side, and its point
        // reaches -0.5 h, the top edge of the box.
        if (kind == 11) {
            cairo_move_to(cr, -tube * 0.9, -tl / 2);
            cairo_line_to(cr, 0, -tl / 2 - h * 0.1);
            cairo_line_to(cr, tube * 0.9, -tl / 2);
            cairo_close_path(cr);
            SetColour(cr, Rgb(70, 66, 50));
            cairo_fill(cr);
        }
    } else if (kind == 12) { // tank gun: mantlet and a long heavy barrel
        SetColour(cr, metal);
        cairo_rectangle(cr, -w * 0.4, h * 0.2, w * 0.8, h * 0.2);
        cairo_fill(cr);
        cairo_set_line_width(cr, w * 0.22);
        cairo_move_to(cr, 0, h * 0.2);
        cairo_line_to(cr, 0, -h * 0.45);
        cairo_stroke(cr);
        // A short, wider stroke over the last part of the barrel thickens the muzzle.
        cairo_set_line_width(cr, w * 0.34);
        cairo_move_to(cr, 0, -h * 0.38);
        cairo_line_to(cr, 0, -h * 0.45);
        cairo_stroke(cr);
    } else if (kind == 13) { // bomb with its fins
        // The unit circle is added under an uneven scale to make an ellipse. The path survives the
        // restore, which returns to box units before the fins are placed.
        cairo_save(cr);
        cairo_scale(cr, w * 0.3, h * 0.3);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColour(cr, Rgb(70, 76, 60));
        cairo_fill(cr);
        cairo_move_to(cr, -w * 0.35, h * 0.42);
        cairo_line_to(cr, 0, h * 0.22);
        cairo_line_to(cr, w * 0.35, h * 0.42);
        cairo_close_path(cr);
        SetColour(cr, Rgb(50, 54, 44));
        cairo_fill(cr);
    } else if (kind == 7) { // grenades
        // Spacing comes from the height and radius from the width, so tall boxes leave gaps and
        // broader ones make the grenades overlap.
        for (int i = 0; i < 3; ++i) {
            CirclePath(cr, 0, (i - 1) * h * 0.18, w * 0.3);
            SetColour(cr, Rgb(80, 90, 50));
            cairo_fill(cr);
        }
    } else if (kind == 9) { // radio
        RoundRectPath(cr, -w * 0.35, -h * 0.15, w * 0.7, h * 0.3, w * 0.1);
        SetColour(cr, Rgb(90, 96, 64));
        cairo_fill(cr);
        cairo_set_line_width(cr, w * 0.06);
        SetColour(cr, Rgb(20, 20, 20));
        cairo_move_to(cr, w * 0.2, -h * 0.15);
        cairo_line_to(cr, w * 0.25, -h * 0.45);
        cairo_stroke(cr);
    } else {
        // Stock, body and barrel, upright.
        SetColour(cr, kind == 5 || kind == 6 ? Rgb(80, 90, 56) : wood);
        cairo_rectangle(cr, -thick / 2, len * 0.2, thick, len * 0.5);
        cairo_fill(cr);
        SetColour(cr, metal);
        // The body runs from -0.3 to 0.25 of the length and so covers the top of the stock, which
        // starts at 0.2.
        cairo_rectangle(cr, -thick * 0.35, -len * 0.3, thick * 0.7, len * 0.55);
        cairo_fill(cr);
        // The minimum keeps the barrel visible on small sheets. In a box 9 wide, a rifle's
        // thickness is 1.44, and 0.3 of that would be only 0.43 pixels.
        cairo_set_line_width(cr, std::max(1.0, thick * 0.3));
        cairo_move_to(cr, 0, -len * 0.3);
        cairo_line_to(cr, 0, -len * 0.95);
        cairo_stroke(cr);
        if (kind == 2 || kind == 3) { // magazines and bipods of machine guns
            cairo_set_line_width(cr, std::max(0.8, thick * 0.18));
            // The two legs are separate subpaths from one point on the barrel, drawn by a single
            // stroke.
            cairo_move_to(cr, 0, -len * 0.7);
            cairo_line_to(cr, -thick, -len * 0.5);
            cairo_move_to(cr, 0, -len * 0.7);
            cairo_line_to(cr, thick, -len * 0.5);
            cairo_stroke(cr);
        }
        if (kind == 4) { // sniper scope
            SetColour(cr, Rgb(20, 20, 20));
            cairo_rectangle(cr, thick * 0.4, -len * 0.35, thick * 0.4, len * 0.3);
            cairo_fill(cr);
        }
        if (kind == 6) { // flamethrower tank
            CirclePath(cr, 0, len * 0.85, thick * 0.9);
            SetColour(cr, Rgb(110, 100, 60));
            cairo_fill(cr);
        }
        if (kind == 8) { // satchel
            cairo_rectangle(cr, -thick, len * 0.6, thick * 2, thick * 1.4);
            SetColour(cr, Rgb(120, 110, 70));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Heavy weapons in the database's numbering: 0 heavy machine gun, 1 light mortar,
// 2 and 3 medium mortars, 4 recoilless rifle, then spares. Drawings: 0 machine gun on its
// tripod, 1 light mortar, 2 medium mortar, 3 recoilless rifle, 4 raised machine gun.
constexpr int kHeavyWeaponDrawing[kHeavyPictures] = {0, 1, 2, 2, 3, 4, 1, 2, 3, 0, 0, 1, 2, 2, 3};

// Mortars have their own drawing, and the other kinds share a mount and differ in barrel. p must
// not be negative. Picture 5 maps to kind 4, the raised machine gun.
void DrawHeavyWeapon(cairo_t* cr, int p, double w, double h) {
    const int kind = kHeavyWeaponDrawing[p % kHeavyPictures];
    const double lw = h > 40 ? 1.6 : 0.7;
    cairo_save(cr);
    // Round caps suit the tubes and legs. The save just above keeps this setting from reaching the
    // caller's later strokes.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Rgb(40, 42, 36));
    if (kind == 1 || kind == 2) { // mortars
        // The kind number itself sets the calibre: 0.14 of the height for the light mortar and
        // 0.18 for the medium one.
        cairo_set_line_width(cr, h * (0.1 + 0.04 * kind));
        cairo_move_to(cr, w * 0.35, h * 0.85);
        cairo_line_to(cr, w * 0.62, h * 0.12);
        cairo_stroke(cr);
        cairo_set_line_width(cr, lw * 1.5);
        cairo_move_to(cr, w * 0.55, h * 0.4);
        cairo_line_to(cr, w * 0.7, h * 0.88);
        cairo_stroke(cr);
        SetColour(cr, Rgb(70, 70, 64));
        cairo_rectangle(cr, w * 0.2, h * 0.85, w * 0.3, h * 0.08);
        cairo_fill(cr);
    } else {
        // Tripod or wheeled mount.
        cairo_set_line_width(cr, lw * 1.6);
        cairo_move_to(cr, w * 0.45, h * 0.5);
        cairo_line_to(cr, w * 0.25, h * 0.92);
        cairo_move_to(cr, w * 0.45, h * 0.5);
        cairo_line_to(cr, w * 0.62, h * 0.92);
        cairo_stroke(cr);
        RoundRectPath(cr, w * 0.22, h * 0.36, w * 0.36, h * 0.18, h * 0.05);
        SetColour(cr, Rgb(60, 64, 52));
        cairo_fill(cr);
        cairo_set_line_width(cr, h * (kind == 3 ? 0.14 : 0.07));
        SetColour(cr, Rgb(36, 36, 32));
        cairo_move_to(cr, w * 0.5, h * 0.44);
        // Only the raised machine gun lifts its muzzle to 0.2 of the height. The others end at
        // 0.4, nearly level.
        cairo_line_to(cr, w * 0.97, h * (kind == 4 ? 0.2 : 0.4));
        cairo_stroke(cr);
        if (kind == 3) { // recoilless rifle venturi
            // The rear tube reuses the barrel's width and colour, so it must follow directly after
            // that stroke.
            cairo_move_to(cr, w * 0.1, h * 0.48);
            cairo_line_to(cr, w * 0.3, h * 0.45);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

// Guns in the database's numbering: 0 howitzer (raised barrel), 1 field gun (level), then
// spares. Drawings by elevation and barrel: 0 level, 1 raised, 2 long, 3 high angle, 4 heavy.
constexpr int kGunDrawing[5] = {1, 0, 2, 3, 4};

// Five drawings repeat over the picture numbers, so picture 5 looks like picture 0. Trail, shield,
// barrel and wheel are laid on in that order. p must be zero or more.
void DrawGun(cairo_t* cr, int p, double w, double h) {
    const int kind = kGunDrawing[p % 5];
    const double lw = h > 40 ? 1.6 : 0.7;
    cairo_save(cr);
    const Colour paint = Rgb(86, 94, 62);
    // Trail legs and wheel.
    cairo_set_line_width(cr, h * 0.07);
    SetColour(cr, Scaled(paint, 0.8));
    cairo_move_to(cr, w * 0.45, h * 0.66);
    cairo_line_to(cr, w * 0.04, h * 0.9);
    cairo_stroke(cr);
    const double shield[][2] = {{0.4, 0.3}, {0.56, 0.26}, {0.58, 0.72}, {0.42, 0.76}};
    // The high-angle gun goes without a shield.
    if (kind != 3)
        Poly(cr, shield, 4, w, h, paint, lw);
    // Elevations are in radians: 0.35 is about 20 degrees, 0.7 about 40 and 0.12 about 7.
    const double elev = kind == 1 ? 0.35 : kind == 3 ? 0.7 : 0.12;
    const double blen = kind == 2 ? 0.55 : kind == 4 ? 0.45 : 0.5;
    cairo_set_line_width(cr, h * (kind == 4 ? 0.1 : 0.07));
    SetColour(cr, Rgb(40, 42, 36));
    cairo_move_to(cr, w * 0.48, h * 0.5);
    // Barrel length is a fraction of the width across and of the height upwards, with 1.6
    // exaggerating the rise. The raised gun's muzzle lands near 0.95 w and 0.23 h.
    cairo_line_to(cr, w * (0.48 + blen * std::cos(elev)), h * (0.5 - blen * std::sin(elev) * 1.6));
    cairo_stroke(cr);
    // Drawn last, so the wheel covers the foot of the shield and the front of the trail.
    Wheel(cr, w * 0.5, h * 0.78, h * 0.17);
    cairo_restore(cr);
}

// Five drawings repeat by p % 5, and p must not be negative. Each branch sets its own colours and
// widths, and the outer save and restore keep them from the caller.
void DrawMisc(cairo_t* cr, int p, double w, double h) {
    cairo_save(cr);
    const int kind = p % 5;
    const double lw = h > 40 ? 1.6 : 0.8;
    if (kind == 0) { // radio set with antenna
        RoundRectPath(cr, w * 0.25, h * 0.45, w * 0.5, h * 0.4, w * 0.05);
        SetColour(cr, Rgb(90, 96, 64));
        cairo_fill(cr);
        cairo_set_line_width(cr, lw);
        SetColour(cr, Rgb(20, 20, 20));
        cairo_move_to(cr, w * 0.65, h * 0.45);
        cairo_line_to(cr, w * 0.8, h * 0.08);
        cairo_stroke(cr);
    } else if (kind == 1) { // ladder
        cairo_set_line_width(cr, lw * 1.5);
        SetColour(cr, Rgb(130, 96, 56));
        cairo_move_to(cr, w * 0.3, h * 0.95);
        cairo_line_to(cr, w * 0.42, h * 0.05);
        cairo_move_to(cr, w * 0.6, h * 0.95);
        cairo_line_to(cr, w * 0.72, h * 0.05);
        // Rungs are interpolated along the slanting rails. For i = 3, t is 0.5 and the rung runs
        // from 0.36 to 0.66 of the width at half height. Starting at 1 and stopping at 5 leaves
        // the rail ends free.
        for (int i = 1; i < 6; ++i) {
            const double t = i / 6.0;
            cairo_move_to(cr, w * (0.3 + 0.12 * (1 - t)), h * (0.95 - 0.9 * (1 - t)));
            cairo_line_to(cr, w * (0.6 + 0.12 * (1 - t)), h * (0.95 - 0.9 * (1 - t)));
        }
        cairo_stroke(cr);
    } else if (kind == 2) { // rope coil
        cairo_set_line_width(cr, lw * 1.3);
        SetColour(cr, Rgb(176, 150, 100));
        // Four flattened rings, each wider and slightly lower than the last, give the coil its
        // depth.
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_translate(cr, w / 2, h * (0.5 + i * 0.03));
            cairo_scale(cr, 1, 0.55);
            CirclePath(cr, 0, 0, w * (0.18 + i * 0.04));
            // Restoring before the stroke matters: under the squeezed scale the line itself would
            // be thinner at top and bottom.
            cairo_restore(cr);
            cairo_stroke(cr);
        }
    } else if (kind == 3) { // demolition charge
        cairo_rectangle(cr, w * 0.25, h * 0.4, w * 0.5, h * 0.35);
        SetColour(cr, Rgb(150, 130, 80));
        cairo_fill(cr);
        cairo_set_line_width(cr, lw);
        SetColour(cr, Rgb(200, 40, 30));
        cairo_move_to(cr, w * 0.5, h * 0.4);
        cairo_curve_to(cr, w * 0.5, h * 0.2, w * 0.8, h * 0.3, w * 0.85, h * 0.12);
        cairo_stroke(cr);
    } else { // inflatable boat
        // The same squeeze turns a circle into the hull's ellipse, and the path outlives the
        // restore.
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.6);
        cairo_scale(cr, 1, 0.4);
        CirclePath(cr, 0, 0, w * 0.42);
        cairo_restore(cr);
        SetColour(cr, Rgb(60, 66, 50));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Draws a helicopter for pictures 6 and 18 and an aeroplane for the rest, even for numbers that
// DrawVehicle shows as ground vehicles. It serves both DrawVehicle and the aircraft sheet.
void DrawAircraft(cairo_t* cr, int p, double w, double h) {
    const bool heli = IsHelicopterPicture(p);
    const double lw = h > 40 ? 1.6 : 0.8;
    cairo_save(cr);
    const Colour paint = p < 2 ? Rgb(96, 106, 70) : p < 4 ? Rgb(120, 126, 120) : Rgb(140, 120, 80);
    if (heli) {
        const double body[][2] = {{0.15, 0.5}, {0.25, 0.36}, {0.55, 0.34},
                                  {0.62, 0.5}, {0.55, 0.62}, {0.2, 0.62}};
        Poly(cr, body, 6, w, h, paint, lw);
        cairo_set_line_width(cr, h * 0.05);
        // Poly finished on the outline colour, so the paint must be set again for the tail boom.
        SetColour(cr, paint);
        cairo_move_to(cr, w * 0.6, h * 0.46);
        cairo_line_to(cr, w * 0.95, h * 0.42);
        cairo_stroke(cr);
        cairo_set_line_width(cr, lw);
        SetColour(cr, Rgb(20, 20, 20));
        // The rotor is a thin line just above the cabin roof, not touching it.
        cairo_move_to(cr, w * 0.05, h * 0.3);
        cairo_line_to(cr, w * 0.75, h * 0.3);
        cairo_stroke(cr);
    } else {
        const double body[][2] = {{0.05, 0.5}, {0.15, 0.44}, {0.85, 0.44}, {0.95, 0.32},
                                  {0.97, 0.5}, {0.85, 0.56}, {0.15, 0.56}};
        Poly(cr, body, 7, w, h, paint, lw);
        // The near wing hangs below the fuselage and is darker, so it reads as a separate surface.
        const double wing[][2] = {{0.35, 0.5}, {0.55, 0.5}, {0.45, 0.82}, {0.38, 0.82}};
        Poly(cr, wing, 4, w, h, Scaled(paint, 0.85), lw);
    }
    cairo_restore(cr);
}

} // namespace artgen
