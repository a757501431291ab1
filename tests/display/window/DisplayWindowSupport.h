#pragma once
// Helpers of the map display's window tests: the demo battle of the run folder, a view of it
// in a shown frame, the pointer moved over a window by a synthesized event, and the screen
// read back.

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <fstream>
#include <memory>
#include <string>

#include "common/ProgramSettings.h"
#include "platform/Surface.h"
#include "platform/SurfaceWindow.h"
#include "platform/wx/ScreenGrab.h"
#include "platform/wx/WxWindowHost.h"
#include "rules/MovePath.h"
#include "tests/platform/wx/WxTestSupport.h"

namespace display_window_test {

const std::string kRunDir = std::string(KV_BUILD_DIR) + "/run";

// The demo battle started, with the run folder as the data folder (the battle reads the
// unit database of the data folder when it is made); null when it cannot start.
inline std::unique_ptr<MovePath> StartDemoBattle() {
    ProgramSettings::Current().dataFolder = kRunDir;
    auto battle = std::make_unique<MovePath>();
    battle->SetDataFolder(kRunDir);
    battle->SetScenarioFolder(kRunDir);
    std::ifstream in(kRunDir + "/demo.scn");
    if (!in.is_open() || !battle->StartScenario(in, 0))
        return nullptr;
    return battle;
}

// A view of the demo battle in a frame of its own on the screen: Open starts the battle, shows
// the frame and makes the view in its host once the drawing area is wider than minWidth;
// Close destroys them and puts the settings back.
template <class View>
struct DemoViewWindow {
    std::unique_ptr<MovePath> battle;
    std::unique_ptr<View> view;
    wxFrame* frame = nullptr;
    WxWindowHost* host = nullptr;

    void Open(wxSize size, int minWidth) {
        battle = StartDemoBattle();
        ASSERT_NE(battle, nullptr);
        frame = new wxFrame(nullptr, wxID_ANY, "map", wxPoint(0, 0), size);
        host = new WxWindowHost(frame);
        frame->Show();
        ASSERT_TRUE(
            RunEventsUntil([&] { return host->DrawingArea()->GetClientSize().x > minWidth; }));
        view = std::make_unique<View>(*battle);
        ASSERT_TRUE(view->Create(*host));
    }
    void Close() {
        view.reset();
        if (frame)
            frame->Destroy();
        RunEventsFor(20);
        ProgramSettings::Reset();
    }
};

// Moves the pointer to a client point of the window and waits until it is there.
inline void MovePointerTo(wxUIActionSimulator& sim, const SurfaceWindow& window, Point p) {
    const Point origin = window.ClientOrigin();
    sim.MouseMove(origin.x + p.x, origin.y + p.y);
    RunEventsUntil([&] {
        const wxPoint m = wxGetMousePosition();
        return m.x == origin.x + p.x && m.y == origin.y + p.y;
    });
}

// Whether the X server shows the buffer in the window's client area (sampled, but for the
// host's border over the outermost pixels); what it shows is left in shown.
inline bool ScreenShowsBuffer(const wxWindow* area, const Surface& buffer, Surface& shown) {
    shown = GrabClientArea(area);
    if (shown.IsEmpty())
        return false;
    for (int y = 2; y < shown.Height() - 2; y += 7)
        for (int x = 2; x < shown.Width() - 2; x += 5)
            if ((shown.Pixel(x, y) & kColourMask) != (buffer.Pixel(x, y) & kColourMask))
                return false;
    return true;
}

} // namespace display_window_test
