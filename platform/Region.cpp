#include "platform/Region.h"

#include <algorithm>
#include <cmath>
#include <limits>

Region Region::FromRect(const Rect& r) {
    Region g;
    if (r.IsEmpty())
        return g;
    g.top_ = r.top;
    g.rows_.assign(r.Height(), Spans{{r.left, r.right}});
    return g;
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
    g.top_ = y0;
    g.rows_.resize(y1 - y0);
    std::vector<double> xs;
    for (int y = y0; y < y1; ++y) {
        const double yc = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Point& a = pts[i];
            const Point& b = pts[(i + 1) % pts.size()];
            if ((a.y <= yc) != (b.y <= yc))
                xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        Spans row;
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            const int l = static_cast<int>(std::ceil(xs[i] - 0.5));
            const int r = static_cast<int>(std::ceil(xs[i + 1] - 0.5));
            if (r > l)
                row.push_back({l, r});
        }
        g.rows_[y - y0] = Combine(row, {}, Op::Or); // sorts out touching spans
    }
    g.Trim();
    return g;
}

Rect Region::BoundingBox() const {
    if (rows_.empty())
        return {};
    int l = std::numeric_limits<int>::max(), r = std::numeric_limits<int>::min();
    for (const Spans& s : rows_) {
        if (s.empty())
            continue;
        l = std::min(l, s.front().first);
        r = std::max(r, s.back().second);
    }
    return {l, top_, r, top_ + static_cast<int>(rows_.size())};
}

bool Region::Contains(int x, int y) const {
    const int i = y - top_;
    if (i < 0 || i >= static_cast<int>(rows_.size()))
        return false;
    for (const auto& [l, r] : rows_[i])
        if (x >= l && x < r)
            return true;
    return false;
}

void Region::Offset(int dx, int dy) {
    top_ += dy;
    for (Spans& s : rows_)
        for (auto& span : s) {
            span.first += dx;
            span.second += dx;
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
    if (rows_.empty() && o.rows_.empty())
        return {};
    const int top = rows_.empty() ? o.top_ : o.rows_.empty() ? top_ : std::min(top_, o.top_);
    const int bottom =
        std::max(top_ + static_cast<int>(rows_.size()), o.top_ + static_cast<int>(o.rows_.size()));
    static const Spans none;
    Region g;
    g.top_ = top;
    g.rows_.resize(bottom - top);
    for (int y = top; y < bottom; ++y) {
        const int ia = y - top_, ib = y - o.top_;
        const Spans& a = ia >= 0 && ia < static_cast<int>(rows_.size()) ? rows_[ia] : none;
        const Spans& b = ib >= 0 && ib < static_cast<int>(o.rows_.size()) ? o.rows_[ib] : none;
        g.rows_[y - top] = Combine(a, b, op);
    }
    g.Trim();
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

void Region::Trim() {
    std::size_t first = 0;
    while (first < rows_.size() && rows_[first].empty())
        ++first;
    std::size_t last = rows_.size();
    while (last > first && rows_[last - 1].empty())
        --last;
    if (first == last) {
        rows_.clear();
        top_ = 0;
        return;
    }
    rows_ = std::vector<Spans>(rows_.begin() + first, rows_.begin() + last);
    top_ += static_cast<int>(first);
}

std::vector<Rect> Region::Rects() const {
    std::vector<Rect> out;
    std::size_t i = 0;
    while (i < rows_.size()) {
        std::size_t j = i + 1;
        while (j < rows_.size() && rows_[j] == rows_[i])
            ++j;
        for (const auto& [l, r] : rows_[i])
            out.push_back({l, top_ + static_cast<int>(i), r, top_ + static_cast<int>(j)});
        i = j;
    }
    return out;
}
