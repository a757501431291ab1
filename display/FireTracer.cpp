/*
 * Moves a broken line from one point to another across a surface, one dash per step, and takes it
 * off again. Start fixes the path and clears the counters; Step then erases, draws and tests for a
 * full trail, in that order, until it returns false. Dashes numbered from erased_ up to drawn_ are
 * the visible ones, each with its save-under in slot number % kSaveUnders. A new Start before Step
 * has returned false forgets the dashes still in the buffer.
 */
#include "display/FireTracer.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Canvas.h"

namespace {

constexpr Pen kPens[2][4] = {{{PenStyle::Solid, 2, Rgb(255, 80, 0)},
                              {PenStyle::Solid, 2, Rgb(255, 140, 0)},
                              {PenStyle::Solid, 2, Rgb(255, 120, 0)},
                              {PenStyle::Solid, 2, Rgb(255, 100, 0)}},
                             {{PenStyle::Solid, 1, Rgb(160, 245, 0)},
                              {PenStyle::Solid, 1, Rgb(220, 245, 0)},
                              {PenStyle::Solid, 1, Rgb(200, 245, 0)},
                              {PenStyle::Solid, 1, Rgb(180, 245, 0)}}};

int Towards(int from, int to) {
    return to >= from ? 1 : -1;
}

} // namespace

void FireTracer::Start(Point start, Point end, int dashLength, int trail, int side) {
    start_ = start;
    end_ = end;
    dash_ = std::clamp(dashLength, 1, kMaxDash);
    // A longer trail than there are save-under slots would overwrite a save that is still needed.
    trail_ = std::clamp(trail, 1, kSaveUnders);
    side_ = side == 1 ? 1 : 0;
    majorX_ = std::abs(start.x - end.x) >= std::abs(start.y - end.y);
    drawn_ = erased_ = 0;
    trailFull_ = false;
}

Point FireTracer::Advance(Point from, int distance) const {
    const int major = majorX_ ? end_.x - start_.x : end_.y - start_.y;
    const int minor = majorX_ ? end_.y - start_.y : end_.x - start_.x;
    if (major == 0)
        return from;
    const int along = majorX_ ? from.x - start_.x : from.y - start_.y;
    const int d = std::abs(along) + distance;
    const int a = Towards(0, major) * d;
    // Worked out from the start point each time, so rounding does not add up: from (0, 0) to (30,
    // 10), distance 10 gives (10, 3) and 15 gives (15, 5).
    const int b = Towards(0, minor) * (std::abs(minor) * d / std::abs(major));
    return majorX_ ? Point{start_.x + a, start_.y + b} : Point{start_.x + b, start_.y + a};
}

Point FireTracer::DashStart(int k) const {
    return Advance(start_, 2 * k * dash_);
}

Point FireTracer::DashEnd(Point from) const {
    return Advance(from, dash_);
}

bool FireTracer::BeforeEnd(int k) const {
    // A fire into its own hex has no line to run along.
    if (start_ == end_)
        return false;
    const int length = majorX_ ? std::abs(end_.x - start_.x) : std::abs(end_.y - start_.y);
    // The last dash may start on the target and run past it: length 30 with dash 5 gives starts 0,
    // 10, 20 and 30.
    return 2 * k * dash_ <= length;
}

bool FireTracer::Step(Surface& buffer, Point origin) {
    EraseOldest(buffer, origin);
    DrawNext(buffer, origin);
    if (erased_ + trail_ == drawn_)
        trailFull_ = true;
    return erased_ < drawn_;
}

void FireTracer::DrawNext(Surface& buffer, Point origin) {
    if (!BeforeEnd(drawn_)) {
        // A line too short to fill the trail must still start draining.
        trailFull_ = true;
        return;
    }
    const Point a = DashStart(drawn_), b = DashEnd(a);
    const Rect r = Rect{std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1, std::max(a.x, b.x) + 2,
                        std::max(a.y, b.y) + 2}
                       .Offset(-origin.x, -origin.y);
    const int slot = drawn_ % kSaveUnders;
    // Kept in buffer pixels, so the erase needs no origin. A 12-pixel dash spans 12 + 3 = 15, cut
    // to the save surface's 14.
    savedRect_[slot] =
        Rect::FromSize(r.left, r.top, std::min(r.Width(), 14), std::min(r.Height(), 14));
    saved_[slot].Blit(Rect::FromSize(0, 0, savedRect_[slot].Width(), savedRect_[slot].Height()),
                      buffer, {savedRect_[slot].left, savedRect_[slot].top});
    Canvas dc(buffer);
    dc.SetViewportOrigin({-origin.x, -origin.y});
    dc.SetPen(kPens[side_][drawn_ % 4]);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
    ++drawn_;
}

void FireTracer::EraseOldest(Surface& buffer, Point) {
    if (!trailFull_ || erased_ >= drawn_)
        return;
    const int slot = erased_ % kSaveUnders;
    buffer.Blit(savedRect_[slot], saved_[slot], {0, 0});
    ++erased_;
}
