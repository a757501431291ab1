// The map view on the demo battle: the normal view with both sides in sight, the same with
// location labels and compass, the half-size view, and the jump map's miniature.
#include <wx/frame.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

#include "common/ProgramSettings.h"
#include "display/TerrainView.h"
#include "platform/wx/WxWindowHost.h"
#include "rules/MovePath.h"
#include "tools/screenshots/ScreenshotRun.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

// The demo battle of the run folder (the working folder).
std::unique_ptr<MovePath> LoadDemoBattle() {
    ProgramSettings::Current().dataFolder = ".";
    auto battle = std::make_unique<MovePath>();
    battle->SetDataFolder(".");
    battle->SetScenarioFolder(".");
    std::ifstream in("demo.scn");
    if (!in || !battle->StartScenario(in, 0)) {
        std::fprintf(stderr, "screenshots: cannot start demo.scn in the working folder\n");
        return nullptr;
    }
    return battle;
}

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

// One picture: a fresh frame with the view set up, saved as the screen shows it.
bool SaveView(ScreenshotRun& run, MovePath& battle, const char* name,
              const std::function<void(TerrainView&)>& setUp) {
    wxFrame* frame = run.NewFrame("Map view", kWidth, kHeight);
    auto* host = new WxWindowHost(frame);
    TerrainView view(battle.map);
    bool ok = run.ShowFrame(frame, kWidth, kHeight) && view.Create(*host);
    if (ok) {
        view.SetBlinkHotSpot(false);
        setUp(view);
    }
    if (ok &&
        !ScreenshotRun::WaitFor([&] { return ScreenShowsBuffer(host->DrawingArea(), view); })) {
        std::fprintf(stderr, "screenshots: %s: the screen never showed the view\n", name);
        ok = false;
    }
    ok = ok && run.SaveWindow(host, name);
    frame->Destroy();
    ScreenshotRun::WaitFor([] { return false; }, 50);
    return ok;
}

bool MapViewPictures(ScreenshotRun& run) {
    auto battle = LoadDemoBattle();
    if (!battle)
        return false;
    const HexPos middle = MiddleOfBothSides(*battle);
    auto centre = [&](TerrainView& view) {
        view.MoveHotSpot(middle.x, middle.y);
        view.UpdateScrollRanges();
        view.RedrawAll();
    };
    bool ok = SaveView(run, *battle, "map-2d.png", centre);
    ok = SaveView(run, *battle, "map-2d-labels.png",
                  [&](TerrainView& view) {
                      centre(view);
                      view.ShowLocationLabels(true);
                  }) &&
         ok;
    ok = SaveView(run, *battle, "map-2d-half.png",
                  [&](TerrainView& view) {
                      centre(view);
                      view.SetViewMode(ViewMode::Half2D, middle.x, middle.y);
                  }) &&
         ok;
    return ok;
}

const ScreenshotRun::Registration registration("map view", &MapViewPictures);

} // namespace
