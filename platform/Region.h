#pragma once
// A clip region: any set of pixels built from rectangles and polygons, combined by
// intersection, union and subtraction. Held as sorted spans per pixel row, so every
// operation is exact. A polygon covers the pixels whose centres lie inside it (even-odd
// rule).

#include <utility>
#include <vector>

#include "platform/Rect.h"

class Region {
public:
    Region() = default;
    static Region FromRect(const Rect& r);
    static Region FromPolygon(const std::vector<Point>& points);

    bool IsEmpty() const { return rows_.empty(); }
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
    enum class Op { And, Or, AndNot };
    static Spans Combine(const Spans& a, const Spans& b, Op op);
    Region Combine(const Region& o, Op op) const;
    void Trim();

    int top_ = 0;
    std::vector<Spans> rows_; // rows_[i] holds the spans of pixel row top_ + i
};
