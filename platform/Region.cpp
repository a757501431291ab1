/*
 * Keeps a set of pixels as horizontal bands from top to bottom, each with its spans from left to
 * right; tops and lefts are included, bottoms and rights excluded. Set operations and polygons
 * build their result row range by row range through Append, with the span Combine working out each
 * range. Bands never overlap or hold an empty span list, and the queries rely on that order.
 */
#include "platform/Region.h"

#include <algorithm>
#include <cmath>
#include <limits>

Region Region::FromRect(const Rect& r) {
    Region g;
    if (!r.IsEmpty())
        g.bands_.push_back({r.top, r.bottom, Spans{{r.left, r.right}}});
    return g;
}

void Region::Append(int top, int bottom, Spans spans) {
    if (spans.empty() || bottom <= top)
        return;
    // A band that continues the last one with the same spans only lengthens it, so a rectangular
    // polygon added row by row ends as one band. This works only if callers append from top to
    // bottom.
    if (!bands_.empty() && bands_.back().bottom == top && bands_.back().spans == spans) {
        bands_.back().bottom = bottom;
        return;
    }
    bands_.push_back({top, bottom, std::move(spans)});
}

Region Region::FromPolygon(const std::vector<Point>& pts) {
    Region g;
    if (pts.size() < 3)
        return g;
    int y0 = std::numeric_limits<int>::max(), y1 = std::numeric_limits<int>::min();
    for (const Point& p : pts) {
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    std::vector<double> xs;
    for (int y = y0; y < y1; ++y) {
        const double yc = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Point& a = pts[i];
            const Point& b = pts[(i + 1) % pts.size()];
            // Points have whole coordinates and yc lies halfway between two, so no vertex falls on
            // the sampled line. A level edge has both ends on the same side and is skipped, which
            // also keeps the division from meeting zero.
            if ((a.y <= yc) != (b.y <= yc))
                xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        Spans row;
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // A pixel belongs to the row when its centre lies between a pair of crossings. For the
            // triangle (0,0), (4,0), (0,4), row 0 crosses at 0 and 3.5, giving l = 0 and r = 3:
            // pixel 3 has its centre at 3.5, on the right edge, and is left out.
            const int l = static_cast<int>(std::ceil(xs[i] - 0.5));
            const int r = static_cast<int>(std::ceil(xs[i + 1] - 0.5));
            if (r > l)
                row.push_back({l, r});
        }
        g.Append(y, y + 1, Combine(row, {}, Op::Or)); // sorts out touching spans
    }
    return g;
}

Rect Region::BoundingBox() const {
    if (bands_.empty())
        return {};
    int l = std::numeric_limits<int>::max(), r = std::numeric_limits<int>::min();
    for (const Band& b : bands_) {
        // The spans are sorted and a band has at least one, so its first and last give its extent.
        l = std::min(l, b.spans.front().first);
        r = std::max(r, b.spans.back().second);
    }
    return {l, bands_.front().top, r, bands_.back().bottom};
}

bool Region::Contains(int x, int y) const {
    // Finds the first band that ends below row y; if that band starts after y, the row falls in a
    // gap between bands.
    const auto band = std::upper_bound(bands_.begin(), bands_.end(), y,
                                       [](int row, const Band& b) { return row < b.bottom; });
    if (band == bands_.end() || y < band->top)
        return false;
    for (const auto& [l, r] : band->spans)
        if (x >= l && x < r)
            return true;
    return false;
}

void Region::Offset(int dx, int dy) {
    for (Band& b : bands_) {
        b.top += dy;
        b.bottom += dy;
        for (auto& span : b.spans) {
            span.first += dx;
            span.second += dx;
        }
    }
}

Region::Spans Region::Combine(const Spans& a, const Spans& b, Op op) {
    // Sweep over every span edge and keep the stretches where the operation holds.
    std::vector<int> edges;
    for (const auto& [l, r] : a) {
        edges.push_back(l);
        edges.push_back(r);
    }
    for (const auto& [l, r] : b) {
        edges.push_back(l);
        edges.push_back(r);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    auto inside = [](const Spans& s, int x) {
        for (const auto& [l, r] : s)
            if (x >= l && x < r)
                return true;
        return false;
    };
    Spans out;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const int x = edges[i];
        // No span starts or ends between two neighbouring edges, so testing the left one settles
        // the whole stretch. {0, 10} minus {4, 6} has edges 0, 4, 6, 10 and keeps {0, 4} and {6,
        // 10}.
        const bool ia = inside(a, x), ib = inside(b, x);
        const bool keep = op == Op::And ? (ia && ib) : op == Op::Or ? (ia || ib) : (ia && !ib);
        if (!keep)
            continue;
        if (!out.empty() && out.back().second == x)
            out.back().second = edges[i + 1];
        else
            out.push_back({x, edges[i + 1]});
    }
    return out;
}

Region Region::Combine(const Region& o, Op op) const {
    Region g;
    if (bands_.empty() && o.bands_.empty())
        return g;
    // Every row where a band of either region starts or ends cuts the sweep; between two
    // cuts each region has one set of spans (or none).
    std::vector<int> cuts;
    cuts.reserve(2 * (bands_.size() + o.bands_.size()));
    for (const Band& b : bands_) {
        cuts.push_back(b.top);
        cuts.push_back(b.bottom);
    }
    for (const Band& b : o.bands_) {
        cuts.push_back(b.top);
        cuts.push_back(b.bottom);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    static const Spans none;
    auto ia = bands_.begin(), ib = o.bands_.begin();
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int top = cuts[i], bottom = cuts[i + 1];
        // The cuts only grow, so both iterators move forward only and each band list is walked
        // once.
        while (ia != bands_.end() && ia->bottom <= top)
            ++ia;
        while (ib != o.bands_.end() && ib->bottom <= top)
            ++ib;
        // A band that has begun by this cut covers the whole stretch, since its bottom is a cut as
        // well. Bands 0 to 10 and 5 to 15 give the stretches 0 to 5, 5 to 10 and 10 to 15, with
        // both present only in the middle one.
        const Spans& a = ia != bands_.end() && ia->top <= top ? ia->spans : none;
        const Spans& b = ib != o.bands_.end() && ib->top <= top ? ib->spans : none;
        if (a.empty() && b.empty())
            continue;
        g.Append(top, bottom, Combine(a, b, op));
    }
    return g;
}

Region Region::Intersect(const Region& o) const {
    return Combine(o, Op::And);
}
Region Region::Union(const Region& o) const {
    return Combine(o, Op::Or);
}
Region Region::Subtract(const Region& o) const {
    return Combine(o, Op::AndNot);
}

std::vector<Rect> Region::Rects() const {
    std::vector<Rect> out;
    for (const Band& b : bands_)
        for (const auto& [l, r] : b.spans)
            out.push_back({l, b.top, r, b.bottom});
    return out;
}
