/*
 * Polls the screen on a 40 ms timer until the titled box holds still, then saves the grab and
 * closes the box so that its modal loop can return.
 */
#include "tools/screenshots/BoxPicture.h"

#include <wx/uiaction.h>
#include <wx/window.h>

#include <optional>

#include "platform/wx/ScreenGrab.h"
#include "platform/wx/ShownWindows.h"
#include "tools/screenshots/ScreenshotRun.h"

BoxPicture::BoxPicture(ScreenshotRun& run, wxWindow* frame, std::string title, std::string fileName)
    : run_(run), frame_(frame), title_(std::move(title)), fileName_(std::move(fileName)) {
    Start(40);
}

void BoxPicture::Notify() {
    const std::optional<wxRect> box = ShownWindowTitled(title_);
    if (!box)
        return;
    wxRect r = frame_->GetScreenRect();
    r.Union(*box);
    Surface now = GrabScreenRect(Rect::FromSize(r.x, r.y, r.width, r.height));
    same_ = !now.IsEmpty() && ScreenshotRun::SamePixels(now, last_) ? same_ + 1 : 0;
    last_ = std::move(now);
    // Three matches in a row, so four equal grabs, end the wait; failing that the 100th grab does,
    // and the box is still answered but saved stays false.
    if (same_ < 3 && ++grabs_ < 100)
        return;
    Stop();
    saved = same_ >= 3 && run_.SaveSurface(last_, fileName_);
    answered = true;
    wxUIActionSimulator sim;
    sim.MouseMove(box->GetPosition() + wxPoint(box->width / 2, box->height / 2));
    sim.Char(WXK_ESCAPE);
}
