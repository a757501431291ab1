#pragma once
// Geometry of the 3D map cells, in full-size pixels relative to a hex's centre: the top
// face of a hex block (200 wide, 86 high, flat top and bottom edges), its hexside middles
// and the lanes that opening tiles leave free along them, and the boxes that houses and
// bunkers are built of in the oblique view (seen from the south, from above).

#include <cairo.h>

#include <cstdint>

#include "platform/Colour.h"
#include "platform/Rect.h"
#include "tools/artgen/Geometry.h"

namespace artgen {

// Half the width of the face's flat edges, half the face's width, half its height.
constexpr double kFaceEdge = 50, kFaceHalfW = 100, kFaceHalfH = 43;
// Where the hex centre lies in a ground or water cell (200 x 124) and in an object,
// terrain or bridge cell (200 x 125).
constexpr Vec kGroundCentre{100, 43};
constexpr Vec kObjectCentre{100, 81};

// Corner k of the face: 0 top-left, 1 top-right, 2 right, 3 bottom-right, 4 bottom-left,
// 5 left (hexside d runs from corner d to corner d + 1).
Vec FaceCorner(int k);
// The middle of hexside d (0 N .. 5 NW).
Vec FaceSideMid(int d);
// The face as a path centred on (cx, cy), grown outwards by grow pixels.
void FacePath(cairo_t* cr, double cx, double cy, double grow = 0);
// Distance of (x, y), relative to the hex centre, from the nearest spoke (centre to
// hexside middle) of the mask, vertical offsets counted yWeight times (2 measures along the
// flattened ground, 1 on the screen); a large value for an empty mask.
double FaceLaneDistance(double x, double y, int mask, double yWeight = 2);
// Whether (x, y), relative to the centre, lies on the face shrunk by margin pixels.
bool OnFace(double x, double y, double margin = 0);

// A box standing with the middle of its front foot at (x, y): w wide, d deep (drawn
// upwards, foreshortened), h tall; front wall, right side wall and top, each shaded from
// the given colour. roof: 0 flat, 1 gable along the width.
void DrawBox(cairo_t* cr, double x, double y, double w, double d, double h, Colour wall, Colour top,
             int roof);

} // namespace artgen

namespace artgen {

class Paint;

// A hex block of a ground or water cell: the walls below the face's three lower edges,
// down to the cell's foot (38 pixels under the face), then the face itself.
void DrawBlock(cairo_t* cr, double cx, double cy, Colour face, Colour wall);

} // namespace artgen
