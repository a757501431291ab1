#include "platform/Surface.h"

#include <cstring>

namespace {

// Copies n pixels, leaving destination pixels whose source is the key colour (the top byte
// of neither counts), one pixel at a time.
inline void KeyedPixels(Colour* d, const Colour* s, int n, Colour key) {
    for (int i = 0; i < n; ++i)
        d[i] = ((s[i] ^ key) & kColourMask) ? s[i] : d[i];
}

// KeyedRow does the same for a row of a blit: four pixels at a time where the compiler has
// 128-bit vectors (SSE2 on every x86-64, NEON on ARM), where a lane mask of the key pixels
// picks the destination there and the source elsewhere; one at a time elsewhere. A row that
// is not a multiple of four ends with four pixels that overlap the ones before; doing a
// pixel twice gives the same result, since the source is never the destination. Machines
// with AVX2 get a copy of their own. Every group is blended the same way: telling groups of
// all sprite or all key pixels apart costs more in mispredicted branches along the sprites'
// outlines than it saves.
#if defined(__GNUC__) && (defined(__SSE2__) || defined(__ARM_NEON))
using Lanes = Colour __attribute__((vector_size(16)));
constexpr int kLanes = 4;

inline Lanes LoadLanes(const Colour* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void StoreLanes(Colour* p, Lanes v) {
    std::memcpy(p, &v, sizeof v);
}

__attribute__((target_clones("avx2", "default"))) void
KeyedRow(Colour* __restrict d, const Colour* __restrict s, int n, Colour key) {
    if (n < kLanes) {
        KeyedPixels(d, s, n, key);
        return;
    }
    const Lanes mask = Lanes{} + kColourMask;
    const Lanes k = (Lanes{} + key) & mask;
    auto lanes = [&](int at) {
        const Lanes p = LoadLanes(s + at);
        const Lanes isKey = reinterpret_cast<Lanes>((p & mask) == k);
        return (LoadLanes(d + at) & isKey) | (p & ~isKey);
    };
    // The last lanes are worked out before anything is stored, so that reading them never
    // waits for a store that overlaps them.
    const Lanes last = lanes(n - kLanes);
    for (int i = 0; i + kLanes <= n; i += kLanes)
        StoreLanes(d + i, lanes(i));
    StoreLanes(d + n - kLanes, last);
}
#else
void KeyedRow(Colour* d, const Colour* s, int n, Colour key) {
    KeyedPixels(d, s, n, key);
}
#endif

template <typename F>
void ForEachClipped(const Rect& r, const std::vector<Rect>* clip, F&& f) {
    if (!clip) {
        if (!r.IsEmpty())
            f(r);
        return;
    }
    for (const Rect& c : *clip) {
        const Rect part = r.Intersect(c);
        if (!part.IsEmpty())
            f(part);
    }
}

} // namespace

Surface::Surface(int width, int height, Colour fill) {
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
        pixels_.assign(static_cast<std::size_t>(width) * height, fill);
    }
}

Colour Surface::Pixel(int x, int y) const {
    if (!Bounds().Contains(x, y))
        return 0;
    return Row(y)[x] & kColourMask;
}

void Surface::SetPixel(int x, int y, Colour c) {
    if (Bounds().Contains(x, y))
        Row(y)[x] = c & kColourMask;
}

void Surface::Fill(Colour c) {
    std::fill(pixels_.begin(), pixels_.end(), c & kColourMask);
}

void Surface::Fill(const Rect& r, Colour c, const std::vector<Rect>* clip) {
    ForEachClipped(r.Intersect(Bounds()), clip, [&](const Rect& part) {
        for (int y = part.top; y < part.bottom; ++y)
            std::fill(Row(y) + part.left, Row(y) + part.right, c & kColourMask);
    });
}

void Surface::CopyWithin(const Rect& dst, Point src) {
    Blit(dst, *this, src);
}

void Surface::Blit(const Rect& dstIn, const Surface& src, Point srcPoint, const BlitOptions& opt) {
    // Trim the destination to this surface and the source rectangle to the source surface,
    // keeping the two aligned.
    Rect dst = dstIn;
    int sx = srcPoint.x, sy = srcPoint.y;
    const int dx0 = std::max({dst.left, 0, dst.left - sx});
    const int dy0 = std::max({dst.top, 0, dst.top - sy});
    const int dx1 = std::min({dst.right, width_, dst.left + (src.width_ - sx)});
    const int dy1 = std::min({dst.bottom, height_, dst.top + (src.height_ - sy)});
    sx += dx0 - dst.left;
    sy += dy0 - dst.top;
    dst = {dx0, dy0, dx1, dy1};
    if (dst.IsEmpty())
        return;
    if (&src == this) {
        // The rows may overlap: copy through a scratch surface unless a plain copy can be
        // ordered so that no row is overwritten before it is read.
        if (!opt.keyed && !opt.clip) {
            const int n = dst.Width();
            if (dst.top <= sy) {
                for (int y = 0; y < dst.Height(); ++y)
                    std::memmove(Row(dst.top + y) + dst.left, Row(sy + y) + sx, n * 4);
            } else {
                for (int y = dst.Height() - 1; y >= 0; --y)
                    std::memmove(Row(dst.top + y) + dst.left, Row(sy + y) + sx, n * 4);
            }
            return;
        }
        Surface scratch(dst.Width(), dst.Height());
        scratch.Blit(scratch.Bounds(), *this, {sx, sy});
        CopyRect(dst, scratch, {0, 0}, opt);
        return;
    }
    CopyRect(dst, src, {sx, sy}, opt);
}

// dst lies inside this surface and its source inside src.
void Surface::CopyRect(const Rect& dst, const Surface& src, Point sp, const BlitOptions& opt) {
    ForEachClipped(dst, opt.clip, [&](const Rect& part) {
        const int ox = sp.x + part.left - dst.left;
        const int oy = sp.y + part.top - dst.top;
        const int n = part.Width();
        for (int y = 0; y < part.Height(); ++y) {
            Colour* d = Row(part.top + y) + part.left;
            const Colour* s = src.Row(oy + y) + ox;
            if (opt.keyed)
                KeyedRow(d, s, n, opt.key);
            else
                std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
        }
    });
}

void Surface::StretchBlit(const Rect& dst, const Surface& srcIn, const Rect& srcRect,
                          const BlitOptions& opt) {
    if (dst.IsEmpty() || srcRect.IsEmpty())
        return;
    if (dst.Width() == srcRect.Width() && dst.Height() == srcRect.Height()) {
        Blit(dst, srcIn, {srcRect.left, srcRect.top}, opt);
        return;
    }
    // A stretch within one surface reads from a copy of its source.
    Surface copy;
    const Surface* src = &srcIn;
    if (&srcIn == this) {
        copy = *this;
        src = &copy;
    }
    const Rect target = dst.Intersect(Bounds());
    if (target.IsEmpty())
        return;
    const long long dw = dst.Width(), dh = dst.Height();
    const long long sw = srcRect.Width(), sh = srcRect.Height();
    std::vector<int> xs(target.Width());
    for (int x = target.left; x < target.right; ++x)
        xs[x - target.left] = srcRect.left + static_cast<int>((x - dst.left) * sw / dw);
    // A keyed stretch gathers each row's source pixels (the key for those outside the
    // source surface, which draw nothing) and copies them as a keyed row.
    std::vector<Colour> gathered(opt.keyed ? xs.size() : 0);
    ForEachClipped(target, opt.clip, [&](const Rect& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            const int syy = srcRect.top + static_cast<int>((y - dst.top) * sh / dh);
            if (syy < 0 || syy >= src->height_)
                continue;
            const Colour* s = src->Row(syy);
            Colour* d = Row(y);
            if (opt.keyed) {
                for (int x = part.left; x < part.right; ++x) {
                    const int sxx = xs[x - target.left];
                    gathered[x - part.left] = sxx < 0 || sxx >= src->width_ ? opt.key : s[sxx];
                }
                KeyedRow(d + part.left, gathered.data(), part.Width(), opt.key);
                continue;
            }
            for (int x = part.left; x < part.right; ++x) {
                const int sxx = xs[x - target.left];
                if (sxx >= 0 && sxx < src->width_)
                    d[x] = s[sxx];
            }
        }
    });
}
