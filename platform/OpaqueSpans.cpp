#include "platform/OpaqueSpans.h"

#include <algorithm>

namespace {

// A row keeps its runs when they average at least this many pixels; shorter runs cost more
// as separate copies than blending the row eight pixels at a time.
constexpr int kShortestAverageRun = 8;

// The pieces of a surface may take one for every this many of its pixels (a cover of all its
// cells of sixteen pixels or wider, one piece per row), and a few more for small surfaces;
// and at most this many rectangles.
constexpr std::size_t kPixelsPerPiece = 16;
constexpr std::size_t kSmallestPieceBudget = 4096;
constexpr std::size_t kMostCells = 4096;
constexpr std::size_t kFirstSlots = 64;

bool Opaque(Colour pixel, Colour key) {
    return ((pixel ^ key) & kColourMask) != 0;
}

} // namespace

OpaqueSpans* OpaqueSpans::For(const Colour* pixels, int width, int height, Colour key) {
    if (writers_ > 0)
        return nullptr;
    key &= kColourMask;
    if (key != key_) {
        key_ = key;
        Forget();
    }
    if (known_)
        return this;
    if (++keyedUses_ < 2)
        return nullptr;
    Find(pixels, width, height, key);
    known_ = true;
    return this;
}

void OpaqueSpans::Find(const Colour* pixels, int width, int height, Colour key) {
    DropPieces();
    pieceBudget_ =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / kPixelsPerPiece +
        kSmallestPieceBudget;
    spans_.clear();
    first_.assign(static_cast<std::size_t>(height) + 1, 0);
    dense_.assign(static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        const std::size_t rowFirst = spans_.size();
        first_[static_cast<std::size_t>(y)] = static_cast<int>(rowFirst);
        const Colour* row = pixels + static_cast<std::size_t>(y) * width;
        long long opaque = 0;
        for (int x = 0; x < width;) {
            while (x < width && !Opaque(row[x], key))
                ++x;
            if (x == width)
                break;
            const int begin = x;
            while (x < width && Opaque(row[x], key))
                ++x;
            spans_.push_back({begin, x});
            opaque += x - begin;
        }
        const auto runs = static_cast<long long>(spans_.size() - rowFirst);
        if (runs * kShortestAverageRun > opaque) {
            spans_.resize(rowFirst);
            dense_[static_cast<std::size_t>(y)] = 1;
        }
    }
    first_[static_cast<std::size_t>(height)] = static_cast<int>(spans_.size());
}

void OpaqueSpans::DropPieces() {
    cells_.clear();
    pieces_.clear();
    slots_.clear();
}

std::size_t OpaqueSpans::Slot(const Rect& r) const {
    std::size_t h = static_cast<std::uint32_t>(r.left) * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(r.top) * 0x85EBCA77u;
    h ^= static_cast<std::uint32_t>(r.right) * 0xC2B2AE3Du;
    h ^= static_cast<std::uint32_t>(r.bottom) * 0x27D4EB2Fu;
    h ^= h >> 15;
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = h & mask;
    while (slots_[i] >= 0 && cells_[static_cast<std::size_t>(slots_[i])].rect != r)
        i = (i + 1) & mask;
    return i;
}

void OpaqueSpans::Rehash(std::size_t slots) {
    slots_.assign(slots, -1);
    for (std::size_t c = 0; c < cells_.size(); ++c)
        slots_[Slot(cells_[c].rect)] = static_cast<std::int32_t>(c);
}

OpaqueSpans::Pieces OpaqueSpans::PiecesOf(const Rect& r) {
    if (slots_.empty())
        Rehash(kFirstSlots);
    std::size_t slot = Slot(r);
    if (slots_[slot] < 0) {
        // Rows of the rectangle without runs of their own are blended whole; every other
        // row gives its runs cut to the rectangle's columns.
        std::size_t count = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            if (Dense(y)) {
                ++count;
                continue;
            }
            for (const Span* s = RowBegin(y); s != RowEnd(y); ++s)
                count += s->begin < r.right && s->end > r.left;
        }
        if (cells_.size() >= kMostCells || pieces_.size() + count > pieceBudget_) {
            DropPieces();
            Rehash(kFirstSlots);
            slot = Slot(r);
        }
        const auto first = static_cast<std::uint32_t>(pieces_.size());
        for (int y = r.top; y < r.bottom; ++y) {
            if (Dense(y)) {
                pieces_.push_back({y - r.top, 0, -r.Width()});
                continue;
            }
            for (const Span* s = RowBegin(y); s != RowEnd(y); ++s) {
                const int x0 = std::max(s->begin, r.left), x1 = std::min(s->end, r.right);
                if (x0 < x1)
                    pieces_.push_back({y - r.top, x0 - r.left, x1 - x0});
            }
        }
        slots_[slot] = static_cast<std::int32_t>(cells_.size());
        cells_.push_back({r, first, static_cast<std::uint32_t>(count)});
        if (cells_.size() * 2 > slots_.size())
            Rehash(slots_.size() * 2);
        slot = Slot(r);
    }
    const Cell& cell = cells_[static_cast<std::size_t>(slots_[slot])];
    return {pieces_.data() + cell.first, pieces_.data() + cell.first + cell.count};
}
