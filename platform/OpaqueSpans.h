#pragma once
// What a colour key leaves of a surface used as a keyed source: for each row, the runs of
// pixels that are not the key, found once per content of the surface and key. A keyed blit
// then copies each run whole and never reads the pixels the key makes transparent.
//
// The surface forgets its runs whenever its pixels may change (every non-const access) and
// while a writer that keeps a pointer to its pixels (a canvas) is open. The first keyed blit
// after a change tests its pixels as it goes; the second one finds the runs of the whole
// surface, so that a surface keyed once per content (a scratch picture) never pays for them.
// A surface finds its runs inside a const blit: it must not be a keyed source on two threads
// at once (all drawing happens on one thread).
//
// A sheet's cells are blitted whole again and again: for each source rectangle blitted whole
// the runs also keep that rectangle's pieces (its runs cut to its columns, counted from its
// corner), worked out once, so that such a blit copies them with no search or cut per row.
// The pieces of a surface take at most about a fifth of its pixels' memory; when they would
// take more they are all dropped and found again as the rectangles come.

#include <cstdint>
#include <vector>

#include "platform/Colour.h"
#include "platform/Rect.h"

class OpaqueSpans {
public:
    struct Span {
        int begin; // first opaque pixel of the run
        int end;   // one past its last
    };
    // A piece of a rectangle's keyed copy, counted from the rectangle's corner: n opaque
    // pixels from (x, y) to copy, or for -n a row to blend from x (a row without runs).
    struct Piece {
        int y;
        int x;
        int n;
    };

    OpaqueSpans() = default;
    // A copy or a move knows no runs and no open writers: the pixels it stands for are new.
    OpaqueSpans(const OpaqueSpans&) {}
    OpaqueSpans(OpaqueSpans&&) noexcept {}
    // Assigning replaces the owner's pixels, not the writers open on it.
    OpaqueSpans& operator=(const OpaqueSpans&) {
        Forget();
        return *this;
    }
    OpaqueSpans& operator=(OpaqueSpans&&) noexcept {
        Forget();
        return *this;
    }

    // The pixels may have changed. Kept cheap: it runs on every non-const access, and the
    // pieces are dropped when the runs are next found.
    void Forget() {
        known_ = false;
        keyedUses_ = 0;
    }

    void OpenWriter() {
        ++writers_;
        Forget();
    }
    void CloseWriter() {
        if (writers_ > 0)
            --writers_;
        Forget();
    }

    // The runs of the given pixels (rows top-down, no padding) under the key, or null when
    // the blit should test each pixel itself: while a writer is open and on the first keyed
    // use after a change.
    OpaqueSpans* For(const Colour* pixels, int width, int height, Colour key);

    // A row whose runs average under a few pixels is blended in vectors instead; it keeps no
    // runs.
    bool Dense(int y) const { return dense_[static_cast<std::size_t>(y)] != 0; }
    // The runs of a row, left to right.
    const Span* RowBegin(int y) const {
        return spans_.data() + first_[static_cast<std::size_t>(y)];
    }
    const Span* RowEnd(int y) const {
        return spans_.data() + first_[static_cast<std::size_t>(y) + 1];
    }

    // The pieces of the source rectangle r (inside the surface), in rows top-down; worked
    // out on its first use.
    struct Pieces {
        const Piece* begin;
        const Piece* end;
    };
    Pieces PiecesOf(const Rect& r);

private:
    // A rectangle whose pieces are known: pieces_[first, first + count).
    struct Cell {
        Rect rect;
        std::uint32_t first;
        std::uint32_t count;
    };

    void Find(const Colour* pixels, int width, int height, Colour key);
    void DropPieces();
    std::size_t Slot(const Rect& r) const;
    void Rehash(std::size_t slots);

    std::vector<Span> spans_;
    std::vector<int> first_; // per row its first run in spans_, and one past the last row's
    std::vector<std::uint8_t> dense_;
    std::vector<Cell> cells_;
    std::vector<Piece> pieces_;
    std::vector<std::int32_t> slots_; // open addressing of cells_ by rectangle; -1 is free
    std::size_t pieceBudget_ = 0;
    bool known_ = false;
    int keyedUses_ = 0;
    Colour key_ = 0;
    int writers_ = 0;
};
