// The unit panel on the demo battle's most crowded hex, in the normal and the detail view,
// and the jump dialog over the demo map.
#include <wx/frame.h>

#include <cstdio>
#include <memory>

#include "display/JumpDialog.h"
#include "display/MouseView.h"
#include "display/UnitPanel.h"
#include "platform/wx/SurfaceDialog.h"
#include "platform/wx/WxWindowHost.h"
#include "rules/MovePath.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

// The panel at the width of a small screen, so that the crowded hex needs its shift buttons.
constexpr int kWidth = 1024, kPanelHeight = 125;

// The hex with the most units (the first of them).
HexPos MostCrowdedHex(const MovePath& b) {
    HexPos best(0, 0);
    std::size_t most = 0;
    for (int x = 0; x < b.map.Width(); ++x)
        for (int y = 0; y < b.map.Height(); ++y)
            if (b.StackAt(x, y).Count() > most) {
                most = b.StackAt(x, y).Count();
                best = HexPos(x, y);
            }
    return best;
}

// What the X server shows of the panel equals its buffer, pixel for pixel.
bool ScreenShowsBuffer(wxWindow* area, UnitPanel& panel) {
    const Surface shown = ScreenshotRun::GrabWindow(area);
    const Surface* buffer = panel.TerrainBuffer();
    if (shown.IsEmpty() || !buffer || shown.Width() != panel.ClientSize().width)
        return false;
    // The theme's rounded border reaches 4 pixels into each corner of the area.
    constexpr int kCorner = 4;
    const int w = shown.Width(), h = shown.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool corner =
                (x < kCorner || x >= w - kCorner) && (y < kCorner || y >= h - kCorner);
            if (!corner && (shown.Pixel(x, y) & kColourMask) != (buffer->Pixel(x, y) & kColourMask))
                return false;
        }
    return true;
}

void SendMouse(wxWindow* area, wxEventType type) {
    wxMouseEvent e(type);
    e.SetPosition(wxPoint(20, 20));
    e.SetEventObject(area);
    area->GetEventHandler()->ProcessEvent(e);
}

bool PanelPictures(ScreenshotRun& run) {
    auto battle = ScreenshotRun::LoadDemoBattle();
    if (!battle)
        return false;
    // The panel lies inside a margin: the toolkit rounds the frame's corners.
    constexpr int kMargin = 8;
    wxFrame* frame = run.NewFrame("Unit panel", kWidth, kPanelHeight);
    // The frame fills its one child: the host lies on a backing window inside it.
    auto* backing = new wxWindow(frame, wxID_ANY);
    auto* host = new WxWindowHost(backing, wxID_ANY, wxPoint(kMargin, kMargin),
                                  wxSize(kWidth, kPanelHeight));
    // The host's border lies outside the drawing area, which gets the panel's full size.
    const wxSize border = host->GetSize() - host->GetClientSize();
    host->SetSize(kWidth + border.x, kPanelHeight + border.y);
    const int frameWidth = kWidth + border.x + 2 * kMargin;
    const int frameHeight = kPanelHeight + border.y + 2 * kMargin;
    frame->SetClientSize(frameWidth, frameHeight);
    auto panel = std::make_unique<UnitPanel>(*battle);
    bool ok = run.ShowFrame(frame, frameWidth, frameHeight) && panel->Create(*host);
    if (ok) {
        // The pointer would show in the grab.
        host->DrawingArea()->WarpPointer(kWidth / 2, kPanelHeight + 300);
        const HexPos hex = MostCrowdedHex(*battle);
        panel->ShowHex(hex.x, hex.y);
        const int first = 0;
        panel->SetSelection(&first, 1);
        auto save = [&](const char* name) {
            if (!ScreenshotRun::WaitFor([&] {
                    panel->PresentAll();
                    return ScreenShowsBuffer(host->DrawingArea(), *panel);
                })) {
                std::fprintf(stderr, "screenshots: %s: the screen never showed the panel\n", name);
                run.SaveWindow(host->DrawingArea(), std::string("debug-") + name);
                run.SaveSurface(*panel->TerrainBuffer(), std::string("debug-buffer-") + name);
                return false;
            }
            return run.SaveWindow(host->DrawingArea(), name);
        };
        ok = save("panel.png");
        SendMouse(host->DrawingArea(), wxEVT_RIGHT_DOWN);
        ok = panel->DetailView() && save("panel-detail.png") && ok;
        SendMouse(host->DrawingArea(), wxEVT_RIGHT_UP);
    }
    panel.reset();
    frame->Destroy();
    ScreenshotRun::WaitFor([] { return false; }, 50);
    return ok;
}

bool JumpDialogPicture(ScreenshotRun& run) {
    auto battle = ScreenshotRun::LoadDemoBattle();
    if (!battle)
        return false;
    wxFrame* frame = run.NewFrame("Map view", 1280, 800);
    auto* host = new WxWindowHost(frame);
    auto view = std::make_unique<MouseView>(battle->map);
    bool ok = run.ShowFrame(frame, 1280, 800) && view->Create(*host);
    if (ok) {
        view->JumpToMapPoint({view->MapPixelWidth() / 2, view->MapPixelHeight() / 2});
        view->RedrawAll();
        JumpDialog jump(*view);
        SurfaceDialog dialog(frame, JumpDialog::kCaption, jump.DialogSize());
        // Grabbed from inside the modal loop once the miniature is on the screen, then the
        // dialog is cancelled.
        bool saved = false;
        dialog.CallAfter([&] {
            const Size size = jump.DialogSize();
            ScreenshotRun::WaitFor([&] {
                const Surface shown = ScreenshotRun::GrabWindow(dialog.Host()->DrawingArea());
                return shown.Width() == size.width && shown.Height() == size.height &&
                       (shown.Pixel(size.width / 2, size.height / 2) & kColourMask) != 0;
            });
            saved = run.SaveWindow(dialog.Host()->DrawingArea(), "jump-dialog.png");
            dialog.EndModal(wxID_CANCEL);
        });
        ok = dialog.Run(jump) == DialogResult::Cancel && saved;
    }
    view.reset();
    frame->Destroy();
    ScreenshotRun::WaitFor([] { return false; }, 50);
    return ok;
}

const ScreenshotRun::Registration panel("unit panel", &PanelPictures);
const ScreenshotRun::Registration jump("jump dialog", &JumpDialogPicture);

} // namespace
