#include "platform/Surface.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies n pixels, leaving destination pixels whose source is the key colour (the top byte
// of neither counts), one pixel at a time.
inline void KeyedPixels(Colour* d, const Colour* s, int n, Colour key) {
    for (int i = 0; i < n; ++i)
        d[i] = ((s[i] ^ key) & kColourMask) ? s[i] : d[i];
}

// KeyedRow does the same for a row of a blit: eight pixels at a time where the compiler has
// vectors (one 256-bit step with AVX2, two 128-bit halves with SSE2 on every x86-64 or NEON
// on ARM), where a lane mask of the key pixels picks the destination there and the source
// elsewhere; one at a time for rows under eight pixels and where there are no vectors. A
// row that is not a multiple of eight ends with eight pixels that overlap the ones before;
// doing a pixel twice gives the same result, since the source is never the destination.
// Machines with AVX2 get a copy of their own. Every group is blended the same way: telling
// groups of all sprite or all key pixels apart costs more in mispredicted branches along the
// sprites' outlines than it saves.
#if defined(__GNUC__) && (defined(__SSE2__) || defined(__ARM_NEON))
using Lanes = Colour __attribute__((vector_size(32)));
constexpr int kLanes = 8;

// Vectors pass through memory rather than as values: a 256-bit vector is passed
// differently with and without AVX, and the default copy has none.
inline void LoadLanes(Lanes& v, const Colour* p) {
    std::memcpy(&v, p, sizeof v);
}

inline void StoreLanes(Colour* p, const Lanes& v) {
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
    auto lanes = [&](int at, Lanes& out) {
        Lanes p, q;
        LoadLanes(p, s + at);
        LoadLanes(q, d + at);
        const Lanes isKey = reinterpret_cast<Lanes>((p & mask) == k);
        out = (q & isKey) | (p & ~isKey);
    };
    // The last lanes are worked out before anything is stored, so that reading them never
    // waits for a store that overlaps them.
    Lanes last, v;
    lanes(n - kLanes, last);
    for (int i = 0; i + kLanes <= n; i += kLanes) {
        lanes(i, v);
        StoreLanes(d + i, v);
    }
    StoreLanes(d + n - kLanes, last);
}
#else
void KeyedRow(Colour* d, const Colour* s, int n, Colour key) {
    KeyedPixels(d, s, n, key);
}
#endif

// Copies n pixels with no call and no loop for runs of up to 64 pixels: the first and the
// last vectors of eight (one, two or four of them; or halves, or pairs) of the run,
// overlapping in the middle; longer runs copy 32 pixels at a time between their first and
// their last 32. As above, the
// source is never the destination, so a pixel copied twice is copied the same.
#if defined(__GNUC__) && (defined(__SSE2__) || defined(__ARM_NEON))
// GCC would turn the copies of runs into calls of memcpy, which cost more for rows of a
// sprite's width than the vectors.
#if defined(__clang__)
#define KV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KV_VECTOR_CLONES                                                                           \
    __attribute__((target_clones("avx2", "default"), optimize("no-tree-loop-distribute-"           \
                                                              "patterns")))
#endif
// Loads of k vectors from s, then their stores to d; written out, so that the vectors stay
// in registers.
inline void CopyLanes1(Colour* __restrict d, const Colour* __restrict s) {
    Lanes a;
    LoadLanes(a, s);
    StoreLanes(d, a);
}

inline void CopyLanes2(Colour* __restrict d, const Colour* __restrict s) {
    Lanes a, b;
    LoadLanes(a, s);
    LoadLanes(b, s + kLanes);
    StoreLanes(d, a);
    StoreLanes(d + kLanes, b);
}

inline void CopyLanes4(Colour* __restrict d, const Colour* __restrict s) {
    Lanes a, b, c, e;
    LoadLanes(a, s);
    LoadLanes(b, s + kLanes);
    LoadLanes(c, s + 2 * kLanes);
    LoadLanes(e, s + 3 * kLanes);
    StoreLanes(d, a);
    StoreLanes(d + kLanes, b);
    StoreLanes(d + 2 * kLanes, c);
    StoreLanes(d + 3 * kLanes, e);
}

inline void CopyPixels(Colour* __restrict d, const Colour* __restrict s, int n) {
    if (n >= 2 * kLanes) {
        if (n <= 4 * kLanes) {
            CopyLanes2(d, s);
            CopyLanes2(d + n - 2 * kLanes, s + n - 2 * kLanes);
            return;
        }
        if (n > 8 * kLanes)
            for (int i = 4 * kLanes; i + 4 * kLanes < n; i += 4 * kLanes)
                CopyLanes4(d + i, s + i);
        CopyLanes4(d, s);
        CopyLanes4(d + n - 4 * kLanes, s + n - 4 * kLanes);
    } else if (n >= kLanes) {
        CopyLanes1(d, s);
        CopyLanes1(d + n - kLanes, s + n - kLanes);
    } else if (n >= 4) {
        std::memcpy(d, s, 16);
        std::memcpy(d + n - 4, s + n - 4, 16);
    } else if (n >= 2) {
        std::memcpy(d, s, 8);
        std::memcpy(d + n - 2, s + n - 2, 8);
    } else if (n == 1) {
        d[0] = s[0];
    }
}
#else
#define KV_VECTOR_CLONES
inline void CopyPixels(Colour* d, const Colour* s, int n) {
    std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
}
#endif

// A plain copy of rows of n pixels; rows wider than a sprite go to memcpy, which moves big
// blocks faster.
KV_VECTOR_CLONES void CopyRows(Colour* d, std::size_t dPitch, const Colour* s, std::size_t sPitch,
                               int n, int rows) {
    if (n > 256) {
        for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch)
            std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
        return;
    }
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch)
        CopyPixels(d, s, n);
}

// A keyed copy of a rectangle whose pieces are known, from the source's corner s to the
// destination's corner d: each piece of opaque pixels copied, each row without runs blended.
KV_VECTOR_CLONES void KeyedPieceRows(Colour* d, std::size_t dPitch, const Colour* s,
                                     std::size_t sPitch, OpaqueSpans::Pieces pieces, Colour key) {
    for (const OpaqueSpans::Piece* p = pieces.begin; p != pieces.end; ++p) {
        const auto y = static_cast<std::size_t>(p->y);
        Colour* to = d + y * dPitch + p->x;
        const Colour* from = s + y * sPitch + p->x;
        if (p->n > 0)
            CopyPixels(to, from, p->n);
        else
            KeyedRow(to, from, -p->n, key);
    }
}

// A keyed copy of rows of n pixels from column `from` of the source's rows from sy on, whose
// opaque runs are known: each run that falls in the columns is copied whole and the key's
// pixels between them are never read; rows without runs of their own are blended.
KV_VECTOR_CLONES void KeyedRunRows(Colour* d, std::size_t dPitch, const Colour* s,
                                   std::size_t sPitch, const OpaqueSpans& runs, int sy, int from,
                                   int n, int rows, Colour key) {
    const int to = from + n;
    for (int y = sy; y < sy + rows; ++y, d += dPitch) {
        const Colour* row = s + static_cast<std::size_t>(y) * sPitch;
        if (runs.Dense(y)) {
            KeyedRow(d, row + from, n, key);
            continue;
        }
        // The first run that ends past `from`: counted from the left in a row of a few runs
        // (a sheet's row holds a handful of cells), searched for in a longer one.
        const OpaqueSpans::Span* end = runs.RowEnd(y);
        const OpaqueSpans::Span* run = runs.RowBegin(y);
        if (end - run > 16)
            run = std::partition_point(run, end,
                                       [&](const OpaqueSpans::Span& r) { return r.end <= from; });
        while (run != end && run->end <= from)
            ++run;
        for (; run != end && run->begin < to; ++run) {
            const int x0 = std::max(run->begin, from), x1 = std::min(run->end, to);
            CopyPixels(d + (x0 - from), row + x0, x1 - x0);
        }
    }
}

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
    opaque_.Forget();
    std::fill(pixels_.begin(), pixels_.end(), c & kColourMask);
}

void Surface::Fill(const Rect& r, Colour c, const std::vector<Rect>* clip) {
    opaque_.Forget();
    ForEachClipped(r.Intersect(Bounds()), clip, [&](const Rect& part) {
        for (int y = part.top; y < part.bottom; ++y)
            std::fill(RowAt(y) + part.left, RowAt(y) + part.right, c & kColourMask);
    });
}

void Surface::CopyWithin(const Rect& dst, Point src) {
    Blit(dst, *this, src);
}

void Surface::Blit(const Rect& dstIn, const Surface& src, Point srcPoint, const BlitOptions& opt) {
    opaque_.Forget();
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
                    std::memmove(RowAt(dst.top + y) + dst.left, RowAt(sy + y) + sx, n * 4);
            } else {
                for (int y = dst.Height() - 1; y >= 0; --y)
                    std::memmove(RowAt(dst.top + y) + dst.left, RowAt(sy + y) + sx, n * 4);
            }
            return;
        }
        Surface scratch(dst.Width(), dst.Height());
        scratch.Blit(scratch.Bounds(), *this, {sx, sy});
        CopyRect(dst, scratch, {0, 0}, opt, false);
        return;
    }
    CopyRect(dst, src, {sx, sy}, opt, dst == dstIn);
}

// dst lies inside this surface and its source inside src.
// A keyed copy moves the source's opaque runs when it knows them (a rectangle blitted whole
// by its pieces), and blends the rows otherwise.
void Surface::CopyRect(const Rect& dst, const Surface& src, Point sp, const BlitOptions& opt,
                       bool whole) {
    OpaqueSpans* runs = opt.keyed ? src.OpaqueRuns(opt.key) : nullptr;
    if (runs && whole) {
        // A clip rectangle holding the whole blit leaves it whole: the others can only
        // write again some of what it writes, the same.
        bool inside = !opt.clip;
        for (std::size_t i = 0; !inside && i < opt.clip->size(); ++i)
            inside = (*opt.clip)[i].Intersect(dst) == dst;
        if (inside) {
            const Rect from = Rect::FromSize(sp.x, sp.y, dst.Width(), dst.Height());
            KeyedPieceRows(RowAt(dst.top) + dst.left, static_cast<std::size_t>(width_),
                           src.Row(sp.y) + sp.x, static_cast<std::size_t>(src.width_),
                           runs->PiecesOf(from), opt.key);
            return;
        }
    }
    ForEachClipped(dst, opt.clip, [&](const Rect& part) {
        const int ox = sp.x + part.left - dst.left;
        const int oy = sp.y + part.top - dst.top;
        const int n = part.Width();
        Colour* d = RowAt(part.top) + part.left;
        const auto dPitch = static_cast<std::size_t>(width_);
        const auto sPitch = static_cast<std::size_t>(src.width_);
        if (runs) {
            KeyedRunRows(d, dPitch, src.Data(), sPitch, *runs, oy, ox, n, part.Height(), opt.key);
            return;
        }
        const Colour* s = src.Row(oy) + ox;
        if (!opt.keyed) {
            CopyRows(d, dPitch, s, sPitch, n, part.Height());
            return;
        }
        for (int y = 0; y < part.Height(); ++y, d += dPitch, s += sPitch)
            KeyedRow(d, s, n, opt.key);
    });
}

void Surface::StretchBlit(const Rect& dst, const Surface& srcIn, const Rect& srcRect,
                          const BlitOptions& opt) {
    opaque_.Forget();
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
            Colour* d = RowAt(y);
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
