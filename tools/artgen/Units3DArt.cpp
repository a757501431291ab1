// Units of the 3D map: vehicles seen from the oblique view in each of the six facings
// (140 x 108 cells, a row per vehicle picture), and each nation's base plates and infantry
// figures (100 x 100 cells: six facings standing, six on the ground; a row per strength).
// Vehicles and guns are built of shaded boxes turned to their facing, so every facing of a
// picture shows the same machine.
//
// The infantry sheets by letter: a leaders (row 0 alone, 1 with a rifleman, 2 with a radio
// man, 3 with two men), b riflemen, c a machine-gun team, d a mortar crew, e an anti-tank
// team with its launcher, f a gun crew with a light field gun, g a radio team. Row r of
// b to g holds r + 1 men; the weapon lists of Info/ name the letters the weapons use.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/Families.h"
#include "tools/artgen/Geometry.h"
#include "tools/artgen/Nations.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/UnitArt.h"

namespace artgen {

namespace {

// The facing's unit vector on the ground (N up the screen), before the ground is
// flattened to half its depth.
Vec FacingVector(int f) {
    const double a = (-90 + 60 * f) * M_PI / 180;
    return {std::cos(a), std::sin(a)};
}

// A box of the vehicle's own frame: u forward, v to the right, z up.
struct Part {
    double u0, u1, v0, v1, z0, z1;
    Colour colour;
    int layer; // 0 on the ground, 1 on top of the hull, 2 high above it (rotors, wings)
};

struct Projector {
    double ox, oy;
    Vec f, r;
    Vec At(double u, double v, double z) const {
        const double gx = f.x * u + r.x * v, gy = f.y * u + r.y * v;
        return {ox + gx, oy + gy * 0.5 - z};
    }
    double Depth(const Part& p) const {
        const double u = (p.u0 + p.u1) / 2, v = (p.v0 + p.v1) / 2;
        return f.y * u + r.y * v;
    }
};

void Quad(cairo_t* cr, Vec a, Vec b, Vec c, Vec d, Colour colour) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_line_to(cr, d.x, d.y);
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    SetColour(cr, Rgb(20, 20, 16), 0.7);
    cairo_stroke(cr);
}

void DrawPart(cairo_t* cr, const Projector& pr, const Part& p) {
    const double us[2] = {p.u0, p.u1}, vs[2] = {p.v0, p.v1};
    // Side faces: front and back (normal +-f), right and left (normal +-r); a face is seen
    // when its normal points towards the viewer (down the screen).
    struct Face {
        Vec normal;
        double shade;
        int fixedAxis, index;
    };
    const Face faces[4] = {{pr.f, 0.8, 0, 1},
                           {{-pr.f.x, -pr.f.y}, 0.8, 0, 0},
                           {pr.r, 0.65, 1, 1},
                           {{-pr.r.x, -pr.r.y}, 0.65, 1, 0}};
    for (const Face& face : faces) {
        if (face.normal.y <= 0.05)
            continue;
        const double light = face.normal.x < 0 ? 1.1 : 1.0;
        Vec a, b, c, d;
        if (face.fixedAxis == 0) {
            const double u = us[face.index];
            a = pr.At(u, p.v0, p.z0);
            b = pr.At(u, p.v1, p.z0);
            c = pr.At(u, p.v1, p.z1);
            d = pr.At(u, p.v0, p.z1);
        } else {
            const double v = vs[face.index];
            a = pr.At(p.u0, v, p.z0);
            b = pr.At(p.u1, v, p.z0);
            c = pr.At(p.u1, v, p.z1);
            d = pr.At(p.u0, v, p.z1);
        }
        Quad(cr, a, b, c, d, Scaled(p.colour, face.shade * light));
    }
    Quad(cr, pr.At(p.u0, p.v0, p.z1), pr.At(p.u1, p.v0, p.z1), pr.At(p.u1, p.v1, p.z1),
         pr.At(p.u0, p.v1, p.z1), Scaled(p.colour, 1.12));
}

void DrawParts(cairo_t* cr, const Projector& pr, std::vector<Part> parts) {
    std::stable_sort(parts.begin(), parts.end(), [&](const Part& a, const Part& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        return pr.Depth(a) < pr.Depth(b);
    });
    for (const Part& p : parts)
        DrawPart(cr, pr, p);
}

void Shadow(cairo_t* cr, double x, double y, double rx, double ry) {
    EllipsePath(cr, x, y, rx, ry);
    SetColour(cr, pal::Shadow, 0.35);
    cairo_fill(cr);
}

void Tracks(std::vector<Part>& parts, double len, double half) {
    const Colour track = Rgb(46, 46, 42);
    parts.push_back({-len, len, -half - 5, -half, 0, 11, track, 0});
    parts.push_back({-len, len, half, half + 5, 0, 11, track, 0});
}

void Wheels(std::vector<Part>& parts, std::initializer_list<double> at, double half) {
    const Colour tyre = Rgb(36, 36, 34);
    for (double u : at) {
        parts.push_back({u - 5, u + 5, -half - 4, -half, 0, 9, tyre, 0});
        parts.push_back({u - 5, u + 5, half, half + 4, 0, 9, tyre, 0});
    }
}

std::vector<Part> VehicleParts(int p) {
    const int kind = VehicleDrawing(p);
    const Colour paint = VehiclePaint(p), dark = Scaled(paint, 0.8), light = Scaled(paint, 1.1);
    std::vector<Part> parts;
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3: {
        const double len = 26 + 3 * kind, half = 12 + kind;
        Tracks(parts, len + 2, half);
        parts.push_back({-len, len, -half, half, 4, 15, paint, 0});
        if (kind == 3) {
            parts.push_back({-6, len - 4, -half + 3, half - 3, 15, 25, light, 1});
            parts.push_back({len - 4, len + 22, -1.8, 1.8, 18, 21, Rgb(40, 40, 36), 1});
        } else {
            const double t = 8 + 2 * kind;
            parts.push_back({-t - 4, t - 2, -t + 1, t - 1, 15, 24, light, 1});
            parts.push_back({t - 2, t + 22 + 6 * kind, -1.6, 1.6, 18, 21, Rgb(40, 40, 36), 1});
        }
        break;
    }
    case 4:
        Tracks(parts, 28, 12);
        parts.push_back({-28, 28, -12, 12, 4, 22, paint, 0});
        parts.push_back({6, 14, -4, 4, 22, 26, dark, 1});
        break;
    case 5:
        Wheels(parts, {-20, -8, 20}, 11);
        parts.push_back({-30, 30, -11, 11, 6, 10, dark, 0});
        parts.push_back({14, 30, -11, 11, 10, 24, paint, 1});
        parts.push_back({-30, 12, -11, 11, 10, 28, Rgb(150, 140, 96), 1});
        break;
    case 6:
        Wheels(parts, {-11, 11}, 8);
        parts.push_back({-17, 17, -8, 8, 5, 13, paint, 0});
        parts.push_back({3, 5, -8, 8, 13, 20, Rgb(150, 170, 180), 1});
        break;
    case 7:
        Tracks(parts, 30, 13);
        parts.push_back({-30, 30, -13, 13, 4, 15, paint, 0});
        parts.push_back({-22, 4, -11, 11, 15, 27, light, 1});
        parts.push_back({4, 44, -1.8, 1.8, 21, 24, Rgb(40, 40, 36), 1});
        break;
    case 8: // helicopter: body and tail boom high over the ground
        parts.push_back({-18, 16, -7, 7, 30, 44, paint, 2});
        parts.push_back({-46, -18, -2, 2, 38, 42, dark, 2});
        parts.push_back({-3, 3, -3, 3, 44, 48, dark, 2});
        break;
    case 9: // aircraft: fuselage and wings
        parts.push_back({-30, 30, -5, 5, 40, 48, paint, 2});
        parts.push_back({-6, 8, -38, 38, 44, 46, light, 2});
        parts.push_back({-30, -22, -12, 12, 45, 47, light, 2});
        break;
    case 10: // boat
        parts.push_back({-32, 32, -12, 12, 0, 10, Rgb(110, 118, 118), 0});
        parts.push_back({-8, 10, -7, 7, 10, 20, Rgb(140, 146, 144), 1});
        break;
    default: // wheeled carrier
        Wheels(parts, {-18, 0, 18}, 12);
        parts.push_back({-28, 28, -12, 12, 6, 20, paint, 0});
        parts.push_back({4, 12, -4, 4, 20, 24, dark, 1});
        break;
    }
    return parts;
}

void DrawVehicle3D(cairo_t* cr, int p, int f) {
    const Vec fv = FacingVector(f);
    const Projector pr{70, 66, fv, {-fv.y, fv.x}};
    const int kind = VehicleDrawing(p);
    Shadow(cr, 70, 66, kind >= 8 && kind <= 9 ? 26 : 36, kind >= 8 && kind <= 9 ? 9 : 14);
    DrawParts(cr, pr, VehicleParts(p));
    if (kind == 8) { // the rotor disc
        EllipsePath(cr, 70, 66 - 48, 38, 19);
        SetColour(cr, Rgb(40, 40, 40), 0.4);
        cairo_fill(cr);
    }
}

// --- Infantry -----------------------------------------------------------------------

enum Letter { Leaders, Rifles, MachineGun, Mortar, AntiTank, GunCrew, Radio, kLetters };

// A man of the group: his place on the ground relative to the anchor (right of the
// facing, ahead of it), weapon, pose.
struct Man {
    double side, ahead;
    int weapon;
    bool leader, radio;
};

std::vector<Man> Group(int letter, int row) {
    std::vector<Man> men;
    const int count = row + 1;
    const double gap = 14;
    auto add = [&](int i, int weapon, bool leader = false, bool radio = false) {
        const double side = (i - (count - 1) / 2.0) * gap;
        men.push_back({side, (i % 2) ? -5.0 : 3.0, weapon, leader, radio});
    };
    if (letter == Leaders) {
        const int n = row == 0 ? 1 : row == 3 ? 3 : 2;
        for (int i = 0; i < n; ++i) {
            const double side = (i - (n - 1) / 2.0) * gap;
            men.push_back({side, i == 0 ? 4.0 : -4.0, i == 0 ? 1 : 0, i == 0, row == 2 && i == 1});
        }
        return men;
    }
    for (int i = 0; i < count; ++i) {
        int weapon = i % 3 == 2 ? 1 : 0;
        bool radio = false;
        if (i == 0 && letter == MachineGun)
            weapon = 2;
        if (i == 0 && letter == AntiTank)
            weapon = 3;
        if (i == 0 && letter == Radio)
            radio = true;
        add(i, weapon, false, radio);
    }
    return men;
}

// The team's weapon standing on the ground at (x, y), pointing right or left.
void DrawTeamWeapon(cairo_t* cr, int letter, double x, double y, double dir, bool prone) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.3 * dir, 1.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (letter == MachineGun) { // tripod and barrel
        cairo_set_line_width(cr, 1.4);
        SetColour(cr, Rgb(30, 30, 28));
        cairo_move_to(cr, -5, 0);
        cairo_line_to(cr, 0, -6);
        cairo_line_to(cr, 5, 0);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 2.6);
        cairo_move_to(cr, -6, -7);
        cairo_line_to(cr, 12, -8);
        cairo_stroke(cr);
    } else if (letter == Mortar) { // baseplate and raised tube
        SetColour(cr, Rgb(40, 40, 36));
        cairo_rectangle(cr, -5, -2, 10, 2);
        cairo_fill(cr);
        cairo_set_line_width(cr, 3.2);
        SetColour(cr, Rgb(60, 66, 48));
        cairo_move_to(cr, 0, -1);
        cairo_line_to(cr, 7, -16);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1);
        SetColour(cr, Rgb(30, 30, 28));
        cairo_move_to(cr, 4, -8);
        cairo_line_to(cr, 8, 0);
        cairo_stroke(cr);
    } else if (letter == GunCrew) { // light field gun: wheel, shield, barrel, trail
        SetColour(cr, Rgb(40, 40, 36));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, -4, -4);
        cairo_line_to(cr, -20, 0);
        cairo_stroke(cr);
        SetColour(cr, Rgb(80, 90, 60));
        cairo_rectangle(cr, -2, -16, 5, 12);
        cairo_fill(cr);
        cairo_set_line_width(cr, 3);
        SetColour(cr, Rgb(40, 40, 36));
        cairo_move_to(cr, 0, -11);
        cairo_line_to(cr, 24, prone ? -11 : -15);
        cairo_stroke(cr);
        CirclePath(cr, 0, -4, 5);
        SetColour(cr, Rgb(30, 30, 28));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void DrawFigureCell(cairo_t* cr, int nation, int letter, int row, int column) {
    const int f = column % 6;
    const bool prone = column >= 6;
    const Vec fv = FacingVector(f), rv{-fv.y, fv.x};
    // Side views: men facing east look right, west left; north and south alternate.
    const double dir = std::abs(fv.x) > 0.1 ? (fv.x > 0 ? 1 : -1) : (f == 3 ? 1 : -1);
    const double ax = 50, ay = 66;
    std::vector<Man> men = Group(letter, row);
    struct Placed {
        double x, y;
        const Man* man;
    };
    std::vector<Placed> placed;
    for (const Man& m : men) {
        const double gx = rv.x * m.side + fv.x * m.ahead, gy = rv.y * m.side + fv.y * m.ahead;
        placed.push_back({ax + gx, ay + gy * 0.5, &m});
    }
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.y < b.y; });
    // The team's weapon stands ahead of the group.
    const bool heavy = letter == MachineGun || letter == Mortar || letter == GunCrew;
    const Vec wpos{ax + fv.x * 18, ay + fv.y * 9 + 2};
    if (heavy && wpos.y < ay)
        DrawTeamWeapon(cr, letter, wpos.x, wpos.y, dir, prone);
    const double height = 40;
    for (const Placed& p : placed) {
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        // A shadow on the ground.
        cairo_save(cr);
        cairo_scale(cr, 1, 0.35);
        CirclePath(cr, 2, 0, prone ? 12 : 7);
        cairo_restore(cr);
        SetColour(cr, pal::Shadow, 0.35);
        cairo_fill(cr);
        cairo_scale(cr, dir, 1);
        if (prone) {
            // Lying along the facing: shortened when the facing runs into the picture.
            const double along = std::abs(fv.x) + 0.5 * std::abs(fv.y);
            cairo_translate(cr, -height * 0.45 * along, -2);
            cairo_scale(cr, along, 0.55);
            cairo_rotate(cr, M_PI / 2);
        }
        cairo_scale(cr, height, height);
        const bool kneel = !prone && letter == Mortar && p.man->weapon == 0;
        DrawSoldier(cr, nation, p.man->weapon, kneel, p.man->leader, 1.0 / height);
        if (p.man->radio) { // the set on his back and its whip antenna
            SetColour(cr, Rgb(60, 64, 44));
            cairo_rectangle(cr, -0.26, -0.78, 0.15, 0.26);
            cairo_fill(cr);
            cairo_set_line_width(cr, 0.035);
            SetColour(cr, Rgb(20, 20, 20));
            cairo_move_to(cr, -0.2, -0.78);
            cairo_line_to(cr, -0.36, -1.45);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    if (heavy && wpos.y >= ay)
        DrawTeamWeapon(cr, letter, wpos.x, wpos.y, dir, prone);
}

void DrawBasePlate(cairo_t* cr, Colour counter, bool highlighted) {
    cairo_save(cr);
    cairo_translate(cr, 64, 64);
    cairo_scale(cr, 1, 0.42);
    CirclePath(cr, 0, 4, 31);
    SetColour(cr, Rgb(20, 20, 16), 0.5);
    cairo_fill(cr);
    CirclePath(cr, 0, 0, 30);
    SetColour(cr, counter);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, highlighted ? 6 : 2.5);
    SetColour(cr, highlighted ? Rgb(255, 236, 60) : Scaled(counter, 0.55));
    cairo_stroke(cr);
    cairo_restore(cr);
}

const Grid kVehicleGrid{140, 108, 6, kVehiclePictures};
const Grid kFigureGrid{100, 100, 12, 4};
const Grid kBaseGrid{128, 128, 2, 1};

} // namespace

void AddVehicles3D(ArtSet& set) {
    set.AddPair("Map/3DVehicles", kVehicleGrid, [](Paint& p) {
        ForCells(p, kVehicleGrid, 6 * kVehiclePictures,
                 [&](int i, double, double) { DrawVehicle3D(p.Cr(), i / 6, i % 6); });
    });
}

void AddNationFigures3D(ArtSet& set) {
    for (int n = 0; n < int(std::size(kNations)); ++n) {
        const NationStyle& s = kNations[n];
        const std::string dir = s.keyword;
        set.AddPair(dir + "/3DBases", kBaseGrid, [&](Paint& p) {
            ForCells(p, kBaseGrid, 2,
                     [&](int i, double, double) { DrawBasePlate(p.Cr(), s.counter, i == 1); });
        });
        for (int letter = 0; letter < kLetters; ++letter)
            set.AddPair(
                dir + "/3DInfantry", kFigureGrid,
                [&](Paint& p) {
                    ForCells(p, kFigureGrid, 48, [&](int i, double, double) {
                        DrawFigureCell(p.Cr(), n, letter, i / 12, i % 12);
                    });
                },
                std::string(1, char('a' + letter)));
    }
}

} // namespace artgen
