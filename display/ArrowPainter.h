#pragma once
// The waypoint arrows of the map view: a broad arrow from one hex centre to another, its
// shaft as wide as the head is long, drawn as an outline so the map shows through; a
// waypoint on the hex it starts from gets a circle instead.

#include <vector>

#include "platform/Rect.h"

class Canvas;

class ArrowPainter {
public:
    // The closed outline of an arrow of size s from start to end: in the arrow's own frame
    // (along the line, across it) the points (0, 0), (0, s / 2), (L - s, s / 2), (L - s, s),
    // (L, 0), (L - s, -s), (L - s, -s / 2), (0, -s / 2) and (0, 0) again, L the length,
    // turned onto the line. Empty when the points coincide.
    static std::vector<Point> Outline(Point start, Point end, int size);

    // Draws the outline with the canvas's pen and no fill; when the points coincide, a
    // circle of radius 3s / 4 around them.
    static void DrawArrow(Canvas& canvas, Point start, Point end, int size);
};
