// The map view on the demo battle: the normal view with both sides in sight, the same with
// location labels and compass, the half-size view, and the jump map's miniature.
#include <wx/frame.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "display/MapView.h"
#include "platform/wx/WxWindowHost.h"
#include "rules/MovePath.h"
#include "tools/screenshots/MapViewShots.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr int kJumpWidth = 320;

} // namespace

// The hex halfway between the centres of the two sides' units.
HexPos MiddleOfBothSides(const MovePath& b) {
    long sx = 0, sy = 0, n = 0;
    for (int x = 0; x < b.map.Width(); ++x)
        for (int y = 0; y < b.map.Height(); ++y)
            if (b.HexHasUnits(x, y)) {
                sx += x;
                sy += y;
                ++n;
            }
    return n ? HexPos(static_cast<int>(sx / n), static_cast<int>(sy / n)) : HexPos(0, 0);
}

namespace {

// The view's client area as the X server shows it equals its composite buffer (but for
// the outermost pixels, which the toolkit covers with the host's sunken border).
bool ScreenShowsBuffer(wxWindow* area, TerrainView& view) {
    const Surface shown = ScreenshotRun::GrabWindow(area);
    const Surface* buffer = view.CompositeBuffer();
    if (shown.IsEmpty() || !buffer)
        return false;
    for (int y = 2; y < shown.Height() - 2; y += 37)
        for (int x = 2; x < shown.Width() - 2; x += 41)
            if ((shown.Pixel(x, y) & kColourMask) != (buffer->Pixel(x, y) & kColourMask))
                return false;
    return true;
}

} // namespace

// One picture: a fresh frame with the view set up, saved as the screen shows it.
// A null name saves nothing of the window (the set-up saves what it wants).
bool SaveView(ScreenshotRun& run, MovePath& battle, const char* name,
              const std::function<void(MapView&)>& setUp) {
    wxFrame* frame = run.NewFrame("Map view", kWidth, kHeight);
    auto* host = new WxWindowHost(frame);
    MapView view(battle);
    bool ok = run.ShowFrame(frame, kWidth, kHeight) && view.Create(*host);
    if (ok) {
        view.SetBlinkHotSpot(false);
        setUp(view);
    }
    if (ok && name &&
        !ScreenshotRun::WaitFor([&] { return ScreenShowsBuffer(host->DrawingArea(), view); })) {
        std::fprintf(stderr, "screenshots: %s: the screen never showed the view\n", name);
        ok = false;
    }
    ok = ok && (!name || run.SaveWindow(host, name));
    frame->Destroy();
    ScreenshotRun::WaitFor([] { return false; }, 50);
    return ok;
}

namespace {

bool MapViewPictures(ScreenshotRun& run) {
    auto battle = ScreenshotRun::LoadDemoBattle();
    if (!battle)
        return false;
    const HexPos middle = MiddleOfBothSides(*battle);
    auto centre = [&](AnimationView& view) {
        view.MoveHotSpot(middle.x, middle.y);
        view.UpdateScrollRanges();
        view.RedrawAll();
    };
    bool ok = SaveView(run, *battle, "map-2d.png", centre);
    ok = SaveView(run, *battle, "map-2d-labels.png",
                  [&](AnimationView& view) {
                      centre(view);
                      view.ShowLocationLabels(true);
                  }) &&
         ok;
    bool jumpSaved = false;
    ok = SaveView(run, *battle, nullptr,
                  [&](AnimationView& view) {
                      centre(view);
                      // The jump dialog's miniature, as the view draws it into a surface.
                      Surface miniature(kJumpWidth, kJumpWidth * battle->map.Height() * 2 /
                                                        battle->map.Width());
                      Canvas dc(miniature);
                      view.DrawMiniature(dc, miniature.Width(), miniature.Height());
                      jumpSaved = run.SaveSurface(miniature, "jump-map.png");
                  }) &&
         jumpSaved && ok;
    ok = SaveView(run, *battle, "map-2d-half.png",
                  [&](AnimationView& view) {
                      centre(view);
                      view.SetViewMode(ViewMode::Half2D, true);
                  }) &&
         ok;
    return ok;
}

const ScreenshotRun::Registration registration("map view", &MapViewPictures);

} // namespace
