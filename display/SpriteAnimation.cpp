/*
 * Steps a sprite through its cells over a saved background: Start captures what lies under the
 * rectangle, and RestoreAndStep puts that back before Step draws and advances.
 */
#include "display/SpriteAnimation.h"

void SpriteAnimation::Start(const Surface& dc, const Rect& dst, const MaskedBitmap* sheet,
                            Point firstCell, int frameCount, int restartFrame) {
    sheet_ = sheet;
    frame_ = 0;
    frameCount_ = frameCount;
    restartFrame_ = restartFrame;
    sourceX_ = firstCellX_ = firstCell.x;
    sourceY_ = firstCell.y;
    dst_ = dst;
    saveUnder_.SaveUnder(dc, dst);
}

void SpriteAnimation::SetFrame(int n) {
    frame_ = n;
    sourceX_ = n * dst_.Width() + firstCellX_;
}

bool SpriteAnimation::Step(Surface& dc) {
    if (frame_ >= frameCount_ && restartFrame_ != -1)
        SetFrame(restartFrame_);
    if (frame_ < frameCount_) {
        if (sheet_)
            sheet_->Draw(dc, dst_, {sourceX_, sourceY_});
        sourceX_ += dst_.Width();
    }
    ++frame_;
    return frame_ <= frameCount_;
}

bool SpriteAnimation::RestoreAndStep(Surface& dc) {
    // With three frames, frame_ is 3 after the last drawing, so one more call erases it; with no
    // restart, later calls restore nothing.
    if (frame_ > 0 && frame_ <= frameCount_)
        saveUnder_.Restore(dc);
    return Step(dc);
}
