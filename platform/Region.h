#pragma once
// A clip region: any set of pixels built from rectangles and polygons, combined by
// intersection, union and subtraction. Held as bands of pixel rows that share the same
// sorted spans, so every operation is exact and a rectangle is one band. A polygon covers
// the pixels whose centres lie inside it (even-odd rule).

#include <utility>
#include <vector>

#include "platform/Rect.h"

class Region {
public:
    Region() = default;
    static Region FromRect(const Rect& r);
    static Region FromPolygon(const std::vector<Point>& points);

    bool IsEmpty() const { return bands_.empty(); }
    Rect BoundingBox() const;
    bool Contains(int x, int y) const;
    void Offset(int dx, int dy);

    Region Intersect(const Region& o) const;
    Region Union(const Region& o) const;
    Region Subtract(const Region& o) const;

    // Disjoint rectangles covering exactly the region, top to bottom; rows with the same
    // spans are merged into one rectangle.
    std::vector<Rect> Rects() const;

    friend bool operator==(const Region&, const Region&) = default;

private:
    using Spans = std::vector<std::pair<int, int>>; // [left, right) per span, sorted
    // Rows top to bottom - 1, all with the same spans (never none). Bands are sorted, and
    // two touching bands never have the same spans: each region has one form.
    struct Band {
        int top = 0;
        int bottom = 0;
        Spans spans;
        friend bool operator==(const Band&, const Band&) = default;
    };
    enum class Op { And, Or, AndNot };
    static Spans Combine(const Spans& a, const Spans& b, Op op);
    Region Combine(const Region& o, Op op) const;
    // Appends rows below the last band, joining them to it when they continue it.
    void Append(int top, int bottom, Spans spans);

    std::vector<Band> bands_;
};
