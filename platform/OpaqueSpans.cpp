#include "platform/OpaqueSpans.h"

namespace {

// A row keeps its runs when they average at least this many pixels; shorter runs cost more
// as separate copies than blending the row eight pixels at a time.
constexpr int kShortestAverageRun = 8;

bool Opaque(Colour pixel, Colour key) {
    return ((pixel ^ key) & kColourMask) != 0;
}

} // namespace

const OpaqueSpans* OpaqueSpans::For(const Colour* pixels, int width, int height, Colour key) {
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
