/*
 * Computes an arrow's outline in a frame laid along the line, turns it onto the map and strokes it
 * on a canvas, or draws a circle when both points coincide.
 */
#include "display/ArrowPainter.h"

#include <cmath>

#include "platform/Canvas.h"

std::vector<Point> ArrowPainter::Outline(Point start, Point end, int size) {
    const double dx = end.x - start.x, dy = end.y - start.y;
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return {};
    const double ux = dx / length, uy = dy / length;
    const double s = size, half = size / 2.0;
    const double frame[][2] = {{0, 0},      {0, half},        {length - s, half},  {length - s, s},
                               {length, 0}, {length - s, -s}, {length - s, -half}, {0, -half},
                               {0, 0}};
    std::vector<Point> points;
    points.reserve(std::size(frame));
    // Turns each point by the line's unit vector: on a line straight down, (0, 1), the corner 10
    // across lands at x -10, to the left of the start.
    for (const auto& [along, across] : frame)
        points.push_back({start.x + static_cast<int>(std::lround(along * ux - across * uy)),
                          start.y + static_cast<int>(std::lround(along * uy + across * ux))});
    return points;
}

void ArrowPainter::DrawArrow(Canvas& canvas, Point start, Point end, int size) {
    const Brush old = canvas.SetBrush({BrushStyle::Null});
    if (start == end) {
        const int r = 3 * size / 4;
        canvas.Ellipse({start.x - r, start.y - r, start.x + r, start.y + r});
    } else {
        const std::vector<Point> outline = Outline(start, end, size);
        // The points differ here, so Outline gave its nine points and index 0 exists.
        canvas.MoveTo(outline[0].x, outline[0].y);
        for (std::size_t i = 1; i < outline.size(); ++i)
            canvas.LineTo(outline[i].x, outline[i].y);
    }
    canvas.SetBrush(old);
}
