#pragma once
// The tracer of a fire: a run of dashes moving from the firer to the target, each one dash
// long with gaps of the same length, at most `trail` of them visible, one more per step,
// then draining away behind the last. Each dash is drawn over a save-under that puts the
// picture back when the dash is erased, so the buffer is left as it was.

#include "platform/Pen.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

class FireTracer {
public:
    static constexpr int kSaveUnders = 4;
    static constexpr int kMaxDash = 12;

    // Points in map pixels; side 0 or 1 picks the pen family.
    void Start(Point start, Point end, int dashLength, int trail, int side);
    // Erases the oldest dash, draws the next; false once every dash is gone. The buffer's
    // pixel (0, 0) is map pixel `origin`.
    bool Step(Surface& buffer, Point origin);

    Point DashStart(int k) const;
    Point DashEnd(Point from) const;
    bool BeforeEnd(int k) const;
    int Drawn() const { return drawn_; }
    int Erased() const { return erased_; }

private:
    void EraseOldest(Surface& buffer, Point origin);
    void DrawNext(Surface& buffer, Point origin);
    Point Advance(Point from, int distance) const;

    Point start_, end_;
    int dash_ = kMaxDash;
    int side_ = 0;
    int trail_ = 1;
    bool majorX_ = true;
    int drawn_ = 0;
    int erased_ = 0;
    bool trailFull_ = false;
    Surface saved_[kSaveUnders] = {Surface(14, 14), Surface(14, 14), Surface(14, 14),
                                   Surface(14, 14)};
    Rect savedRect_[kSaveUnders];
};
