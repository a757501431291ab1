/*
 * Builds the flattened hex of the 3D map and the solid shapes drawn in its oblique view. Side
 * middles average two corners, outlines scale the corners, and lane distances hand the side
 * middles to the same spoke search that serves the 2D hex. Solids are painted with later shapes
 * covering earlier ones, so the order of the drawing steps matters.
 */
#include "tools/artgen/Geometry3D.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Paint.h"

namespace artgen {

Vec FaceCorner(int k) {
    static const Vec corners[6] = {{-kFaceEdge, -kFaceHalfH}, {kFaceEdge, -kFaceHalfH},
                                   {kFaceHalfW, 0},           {kFaceEdge, kFaceHalfH},
                                   {-kFaceEdge, kFaceHalfH},  {-kFaceHalfW, 0}};
    return corners[((k % 6) + 6) % 6];
}

Vec FaceSideMid(int d) {
    // Side 5 asks for corner 6, which FaceCorner wraps to 0. Side 1 averages (50, -43) and (100,
    // 0) to (75, -21.5).
    const Vec a = FaceCorner(d), b = FaceCorner(d + 1);
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

void FacePath(cairo_t* cr, double cx, double cy, double grow) {
    // Each axis has its own factor, so the flat edges and the side tips move out by exactly grow;
    // one shared factor would add more to the width than to the height.
    const double sx = (kFaceHalfW + grow) / kFaceHalfW, sy = (kFaceHalfH + grow) / kFaceHalfH;
    for (int k = 0; k < 6; ++k) {
        const Vec c = FaceCorner(k);
        if (k == 0)
            cairo_move_to(cr, cx + c.x * sx, cy + c.y * sy);
        else
            cairo_line_to(cr, cx + c.x * sx, cy + c.y * sy);
    }
    cairo_close_path(cr);
}

double FaceLaneDistance(double x, double y, int mask, double yWeight) {
    return SpokeDistance(x, y, mask, FaceSideMid, yWeight);
}

bool OnFace(double x, double y, double margin) {
    const double ay = std::abs(y), ax = std::abs(x);
    // The margin counts half vertically. With margin 14 and y = 21.5 this test passes (21.5 <=
    // 36), the limit is 75 and x may reach 61 to either side.
    if (ay > kFaceHalfH - margin * 0.5)
        return false;
    // The slanted edges run from (kFaceEdge, kFaceHalfH) to (kFaceHalfW, 0).
    const double limit = kFaceHalfW - (kFaceHalfW - kFaceEdge) * ay / kFaceHalfH;
    return ax <= limit - margin;
}

void DrawBox(cairo_t* cr, double x, double y, double w, double d, double h, Colour wall, Colour top,
             int roof) {
    const double x0 = x - w / 2, x1 = x + w / 2, side = d * 0.45;
    cairo_set_line_width(cr, 0.8);
    // Right side wall, receding up and right.
    cairo_move_to(cr, x1, y);
    cairo_line_to(cr, x1 + side, y - d);
    cairo_line_to(cr, x1 + side, y - d - h);
    cairo_line_to(cr, x1, y - h);
    cairo_close_path(cr);
    SetColour(cr, Scaled(wall, 0.72));
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb(30, 26, 22), 0.6);
    cairo_stroke(cr);
    // Front wall.
    cairo_rectangle(cr, x0, y - h, w, h);
    SetColour(cr, wall);
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb(30, 26, 22), 0.6);
    cairo_stroke(cr);
    // Top or roof.
    const double ridge = roof == 1 ? std::min(w, d) * 0.35 : 0;
    cairo_move_to(cr, x0, y - h);
    cairo_line_to(cr, x1, y - h);
    cairo_line_to(cr, x1 + side, y - h - d);
    cairo_line_to(cr, x0 + side, y - h - d);
    cairo_close_path(cr);
    SetColour(cr, top);
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb(30, 26, 22), 0.6);
    cairo_stroke(cr);
    // With w = 30 and d = 20 the ridge is raised by 7, so the front slope ends 17 above the wall
    // top, while the back edge drawn before lies at 20 and still shows behind it.
    if (roof == 1) {
        // The ridge line halfway back, raised, with the sunlit front slope.
        cairo_move_to(cr, x0, y - h);
        cairo_line_to(cr, x1, y - h);
        cairo_line_to(cr, x1 + side / 2, y - h - d / 2 - ridge);
        cairo_line_to(cr, x0 + side / 2, y - h - d / 2 - ridge);
        cairo_close_path(cr);
        SetColour(cr, Scaled(top, 1.12));
        cairo_fill_preserve(cr);
        SetColour(cr, Rgb(30, 26, 22), 0.6);
        cairo_stroke(cr);
    }
}

} // namespace artgen

namespace artgen {

void DrawBlock(cairo_t* cr, double cx, double cy, Colour face, Colour wall) {
    // With the centre at y = 43 the face's bottom edge lies at 86, so this depth ends the walls
    // exactly at the foot of the 124 pixel cell.
    constexpr double kWall = 38;
    // Corners 5 (left), 4 (bottom-left), 3 (bottom-right), 2 (right) and the same dropped.
    for (int k = 5; k > 2; --k) {
        const Vec a = FaceCorner(k), b = FaceCorner(k - 1);
        cairo_move_to(cr, cx + a.x, cy + a.y);
        cairo_line_to(cr, cx + b.x, cy + b.y);
        cairo_line_to(cr, cx + b.x, cy + b.y + kWall);
        cairo_line_to(cr, cx + a.x, cy + a.y + kWall);
        cairo_close_path(cr);
        // Light comes from the upper left: the south-west wall is the brightest.
        SetColour(cr, Scaled(wall, k == 5 ? 1.0 : k == 4 ? 0.82 : 0.64));
        cairo_fill(cr);
    }
    // Strata lines along the walls.
    cairo_set_line_width(cr, 0.8);
    SetColour(cr, Scaled(wall, 0.5), 0.45);
    // Lines at 11, 22 and 33 follow the three lower edges and gather in one path for a single
    // stroke.
    for (double dy = 11; dy < kWall; dy += 11) {
        cairo_move_to(cr, cx - kFaceHalfW, cy + dy);
        cairo_line_to(cr, cx - kFaceEdge, cy + kFaceHalfH + dy);
        cairo_line_to(cr, cx + kFaceEdge, cy + kFaceHalfH + dy);
        cairo_line_to(cr, cx + kFaceHalfW, cy + dy);
    }
    cairo_stroke(cr);
    // The face goes on last and half a pixel larger, covering the seam along the walls' upper
    // edges.
    FacePath(cr, cx, cy, 0.5);
    SetColour(cr, face);
    cairo_fill(cr);
}

} // namespace artgen
