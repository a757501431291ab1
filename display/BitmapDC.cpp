/*
 * Copies a surface's rectangle aside and later blits it back; before any save, Restore does
 * nothing.
 */
#include "display/BitmapDC.h"

void BitmapDC::SaveUnder(const Surface& dc, const Rect& r) {
    rect_ = r;
    copy_.Blit(Rect::FromSize(0, 0, r.Width(), r.Height()), dc, {r.left, r.top});
    saved_ = true;
}

void BitmapDC::Restore(Surface& dc) const {
    if (saved_)
        dc.Blit(rect_, copy_, {0, 0});
}
