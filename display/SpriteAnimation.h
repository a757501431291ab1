#pragma once
// Plays the cells of one row of a masked sheet, left to right, in one destination
// rectangle whose width is the cell width, restoring what lay beneath between frames.

#include "display/BitmapDC.h"
#include "display/MaskedBitmap.h"

class SpriteAnimation {
public:
    SpriteAnimation(int width, int height) : saveUnder_(width, height) {}

    // frameCount cells from firstCell; after the last, restartFrame (-1: stop there).
    void Start(const Surface& dc, const Rect& dst, const MaskedBitmap* sheet, Point firstCell,
               int frameCount, int restartFrame);
    void SetFrame(int n);
    // Draws the next frame; true while frames remain (the call that draws the last frame
    // still gives true, the next one false).
    bool Step(Surface& dc);
    // Erases the previous frame before stepping.
    bool RestoreAndStep(Surface& dc);

    int Frame() const { return frame_; }

private:
    const MaskedBitmap* sheet_ = nullptr;
    int frame_ = 0;
    int frameCount_ = 0;
    int sourceX_ = 0;
    int sourceY_ = 0;
    int restartFrame_ = -1;
    int firstCellX_ = 0;
    Rect dst_;
    BitmapDC saveUnder_;
};
