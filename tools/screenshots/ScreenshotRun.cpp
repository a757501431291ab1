/*
 * Collects picture sets in one static list, runs them in turn, and gives them the means to wait,
 * grab and save. File-scope Registration objects fill the list during start-up; RunAll then passes
 * this run to each set, which builds its window, waits with WaitFor and saves. The window savers
 * grab a Surface and end in SaveSurface, which does the PNG writing and the record of paths.
 * WaitFor keeps the event loop turning, so a set can wait for painting without leaving its own
 * function.
 */
#include "tools/screenshots/ScreenshotRun.h"

#include "common/ProgramSettings.h"
#include "platform/wx/ScreenGrab.h"
#include "rules/MovePath.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

wxImage ToImage(const Surface& s) {
    wxImage image(s.Width(), s.Height());
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const Colour c = s.Pixel(x, y);
            image.SetRGB(x, y, RedOf(c), GreenOf(c), BlueOf(c));
        }
    return image;
}

} // namespace

bool ScreenshotRun::SamePixels(const Surface& a, const Surface& b) {
    // The size test comes first because std::equal reads as many pixels from b as a has.
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + static_cast<std::size_t>(a.Width()) * a.Height(),
                      b.Data());
}

ScreenshotRun::ScreenshotRun(std::string folder) : folder_(std::move(folder)) {}

std::vector<ScreenshotRun::Entry>& ScreenshotRun::Sets() {
    // Built on first use, so registrations from other source files work whatever order their
    // statics are initialised in.
    static std::vector<Entry> sets;
    return sets;
}

void ScreenshotRun::Register(const char* name, PictureSet set) {
    Sets().push_back({name, set});
}

bool ScreenshotRun::RunAll() {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    bool ok = true;
    for (const Entry& e : Sets()) {
        const bool done = e.set(*this);
        if (!done)
            std::fprintf(stderr, "screenshots: %s failed\n", e.name);
        // A failed set makes the result false, but the sets after it still run.
        ok = ok && done;
    }
    return ok;
}

// Xvfb has no window manager, so a frame has no decorations and its size is its client
// size; a shown frame must not be resized there (GTK then stops drawing it).
wxFrame* ScreenshotRun::NewFrame(const std::string& title, int width, int height) {
    return new wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), wxSize(width, height));
}

bool ScreenshotRun::ShowFrame(wxFrame* frame, int width, int height) {
    frame->Show();
    return WaitFor([&] {
        const wxSize s = frame->GetClientSize();
        return frame->IsShownOnScreen() && s.x == width && s.y == height;
    });
}

bool ScreenshotRun::WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the deadline, so it gets a last look after the final sleep.
    // One that is always false turns the call into a pause that still handles events.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        // With true, a nested call returns quietly instead of asserting, as can happen when a wait
        // runs inside an event handler.
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
    return true;
}

bool ScreenshotRun::WaitForSteadyPicture(wxWindow* frame, int timeoutMs) {
    constexpr int kSameGrabs = 3;
    Surface last;
    int same = 0;
    return WaitFor(
        [&] {
            frame->Update(); // paints what is pending now
            Surface now = GrabFrame(frame);
            // An empty or changed grab starts the count again. The first grab is compared with the
            // empty surface and gives 0, so three matches need at least four grabs.
            same = !now.IsEmpty() && SamePixels(now, last) ? same + 1 : 0;
            last = std::move(now);
            return same >= kSameGrabs;
        },
        timeoutMs);
}

Surface ScreenshotRun::GrabWindow(wxWindow* window) {
    return GrabClientArea(window);
}

bool ScreenshotRun::SaveWindow(wxWindow* window, const std::string& fileName) {
    const Surface grabbed = GrabWindow(window);
    return !grabbed.IsEmpty() && SaveSurface(grabbed, fileName);
}

Surface ScreenshotRun::GrabFrame(wxWindow* frame, wxWindow* over) {
    wxRect r = frame->GetScreenRect();
    if (over)
        r.Union(over->GetScreenRect());
    return GrabScreenRect(Rect::FromSize(r.x, r.y, r.width, r.height));
}

bool ScreenshotRun::SaveFrame(wxWindow* frame, const std::string& fileName, wxWindow* over) {
    return SaveSurface(GrabFrame(frame, over), fileName);
}

bool ScreenshotRun::SaveSurface(const Surface& surface, const std::string& fileName) {
    const std::string path = (std::filesystem::path(folder_) / fileName).string();
    if (surface.IsEmpty() || !ToImage(surface).SaveFile(path, wxBITMAP_TYPE_PNG)) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", path.c_str());
        return false;
    }
    // Reached only after a successful write, so failed pictures are not listed.
    written_.push_back(path);
    std::printf("%s\n", path.c_str());
    return true;
}

std::unique_ptr<MovePath> ScreenshotRun::LoadDemoBattle() {
    // This changes the program-wide settings, and the change stays after the return.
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
