#pragma once
// A save-under: keeps a copy of one rectangle of a surface so that it can be put back
// after something was drawn over it.

#include "platform/Surface.h"

class BitmapDC {
public:
    BitmapDC(int width, int height) : copy_(width, height) {}

    void SaveUnder(const Surface& dc, const Rect& r);
    void Restore(Surface& dc) const;
    bool HasSaved() const { return saved_; }
    const Rect& SavedRect() const { return rect_; }

private:
    Surface copy_;
    Rect rect_;
    bool saved_ = false;
};
