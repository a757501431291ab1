#include "platform/wx/WxWindowHost.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <string>
#include <utility>

#include "tests/platform/wx/WxTestSupport.h"

namespace {

class ProbeWindow : public SurfaceWindow {
public:
    Surface buffer;
    std::vector<int> timers;
    std::vector<MouseEvent> mouse;
    std::vector<std::pair<ScrollCode, int>> vscrolls;
    Size size;

    void OnSize(int w, int h) override {
        size = {w, h};
        buffer = Surface(w, h, Rgb(0, 128, 0));
    }
    void OnPaint(const Rect& r) override { PresentBuffer(buffer, r); }
    void OnTimer(int id) override { timers.push_back(id); }
    void OnMouse(const MouseEvent& e) override { mouse.push_back(e); }
    void OnVScroll(ScrollCode code, int pos) override { vscrolls.push_back({code, pos}); }
    void OnMouseWheel(Orientation o, int steps) override { wheel.push_back({o, steps}); }
    std::vector<std::pair<Orientation, int>> wheel;
};

// The colour the X server shows at a client point of the drawing area.
Colour ScreenPixel(wxWindow* area, int x, int y) {
    wxScreenDC dc;
    const wxPoint at = area->ClientToScreen(wxPoint(x, y));
    wxBitmap bmp(1, 1);
    wxMemoryDC mem(bmp);
    mem.Blit(0, 0, 1, 1, &dc, at.x, at.y);
    mem.SelectObject(wxNullBitmap);
    const wxImage img = bmp.ConvertToImage();
    return Rgb(img.GetRed(0, 0), img.GetGreen(0, 0), img.GetBlue(0, 0));
}

struct WxWindowHostTest : ::testing::Test {
    wxFrame* frame = nullptr;
    WxWindowHost* host = nullptr;
    ProbeWindow window;

    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(320, 240));
        host = new WxWindowHost(frame);
        frame->Show();
        RunEventsUntil([&] { return host->DrawingArea()->GetClientSize().x > 100; });
        ASSERT_TRUE(window.Create(*host));
        RunEventsFor(200); // let the X server map the window before reading it back
    }
    void TearDown() override {
        frame->Destroy();
        RunEventsFor(20);
    }
};

TEST_F(WxWindowHostTest, PresentShowsTheBufferAtOnce) {
    const Size s = window.ClientSize();
    EXPECT_EQ(window.size, s);
    window.buffer.Fill({10, 10, 30, 20}, Rgb(255, 0, 0));
    window.PresentBuffer(window.buffer, {0, 0, s.width, s.height});
    EXPECT_EQ(host->Shown().Pixel(15, 15), Rgb(255, 0, 0));
    EXPECT_EQ(ScreenPixel(host->DrawingArea(), 15, 15), Rgb(255, 0, 0));
    EXPECT_EQ(ScreenPixel(host->DrawingArea(), 40, 15), Rgb(0, 128, 0));
}

TEST_F(WxWindowHostTest, HidingTheScrollBarsGivesTheirRoom) {
    const Size with = window.ClientSize();
    window.ShowScrollBars(false);
    const Size without = window.ClientSize();
    EXPECT_GT(without.width, with.width);
    EXPECT_GT(without.height, with.height);
    EXPECT_EQ(window.size, without);
}

TEST_F(WxWindowHostTest, TimersMouseAndScrollBarsReachTheWindow) {
    window.StartTimer(1, 10);
    window.StartTimer(4, 15);
    EXPECT_TRUE(RunEventsUntil([&] {
        return std::count(window.timers.begin(), window.timers.end(), 4) >= 2 &&
               std::count(window.timers.begin(), window.timers.end(), 1) >= 2;
    }));
    window.StopTimer(1);
    window.StopTimer(4);

    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetPosition(wxPoint(33, 44));
    click.SetEventObject(host->DrawingArea());
    host->DrawingArea()->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(window.mouse.size(), 1u);
    EXPECT_EQ(window.mouse[0].action, MouseAction::LeftDouble);
    EXPECT_EQ(window.mouse[0].pos, (Point{33, 44}));

    window.SetScrollRange(Orientation::Vertical, 9, false);
    window.SetScrollPos(Orientation::Vertical, 4, true);
    EXPECT_EQ(host->ScrollBar(Orientation::Vertical)->GetThumbPosition(), 4);
    wxScrollEvent down(wxEVT_SCROLL_LINEDOWN, host->ScrollBar(Orientation::Vertical)->GetId(), 4,
                       wxVERTICAL);
    down.SetEventObject(host->ScrollBar(Orientation::Vertical));
    host->ScrollBar(Orientation::Vertical)->GetEventHandler()->ProcessEvent(down);
    ASSERT_EQ(window.vscrolls.size(), 1u);
    EXPECT_EQ(window.vscrolls[0].first, ScrollCode::LineDown);
}

// The wheel reaches the window in whole notches towards the map's end: a turn down or to the
// right is positive; Shift turns the upright wheel sideways; the parts of a notch that a
// touchpad sends add up.
TEST_F(WxWindowHostTest, TheWheelReachesTheWindowInNotchesAlongItsAxis) {
    struct Turn {
        int rotation;
        wxMouseWheelAxis axis;
        bool shift;
    };
    const Turn turns[] = {
        {-120, wxMOUSE_WHEEL_VERTICAL, false}, {240, wxMOUSE_WHEEL_VERTICAL, false},
        {-120, wxMOUSE_WHEEL_VERTICAL, true},  {120, wxMOUSE_WHEEL_HORIZONTAL, false},
        {-40, wxMOUSE_WHEEL_VERTICAL, false},  {-40, wxMOUSE_WHEEL_VERTICAL, false},
        {-40, wxMOUSE_WHEEL_VERTICAL, false},
    };
    for (const Turn& t : turns) {
        wxMouseEvent e(wxEVT_MOUSEWHEEL);
        e.m_wheelRotation = t.rotation;
        e.m_wheelDelta = 120;
        e.m_wheelAxis = t.axis;
        e.m_shiftDown = t.shift;
        host->DrawingArea()->GetEventHandler()->ProcessEvent(e);
    }
    using Step = std::pair<Orientation, int>;
    const std::vector<Step> expected = {{Orientation::Vertical, 1},
                                        {Orientation::Vertical, -2},
                                        {Orientation::Horizontal, 1},
                                        {Orientation::Horizontal, 1},
                                        {Orientation::Vertical, 1}};
    EXPECT_EQ(window.wheel, expected);
}

TEST_F(WxWindowHostTest, CaptureAndCursor) {
    window.CaptureMouse();
    EXPECT_TRUE(window.HasCapture());
    window.ReleaseMouse();
    EXPECT_FALSE(window.HasCapture());
    const Cursor cross{StockCursor::Cross, nullptr, {}};
    window.SetCursor(&cross);
    auto image = std::make_shared<Surface>(16, 16, Rgb(255, 0, 255));
    image->Fill({6, 0, 10, 16}, 0);
    const Cursor own{StockCursor::Arrow, image, {8, 8}};
    window.SetCursor(&own);
    window.SetCursor(nullptr);
}

// A step timer of 0 ms whose handler takes a while (a long computer phase) still lets the
// window paint between steps, and stops when the handler stops it.
TEST_F(WxWindowHostTest, BusyZeroTimerLeavesPaintingAlive) {
    struct Stepper : ProbeWindow {
        int steps = 0, paints = 0;
        void OnTimer(int id) override {
            ++steps;
            wxMilliSleep(4);
            if (steps == 200)
                StopTimer(id);
        }
        void OnPaint(const Rect& r) override {
            ++paints;
            ProbeWindow::OnPaint(r);
        }
    };
    frame->Destroy();
    RunEventsFor(20);
    frame = new wxFrame(nullptr, wxID_ANY, "busy", wxPoint(0, 0), wxSize(320, 240));
    host = new WxWindowHost(frame);
    frame->Show();
    Stepper busy;
    ASSERT_TRUE(busy.Create(*host));
    RunEventsFor(100);
    busy.StartTimer(10, 0);
    ASSERT_TRUE(RunEventsUntil([&] { return busy.steps >= 5; }));
    const int paintsBefore = busy.paints;
    busy.InvalidateAll();
    EXPECT_TRUE(RunEventsUntil([&] { return busy.paints > paintsBefore; }, 2000));
    EXPECT_LT(busy.steps, 200) << "the repaint waited for the whole phase";
    ASSERT_TRUE(RunEventsUntil([&] { return busy.steps >= 200; }, 5000));
    RunEventsFor(50);
    EXPECT_EQ(busy.steps, 200);
}

// The window's button events as letters: d press, w double click, u release (upper case
// for the right button, m and n for the middle one's press and release).
std::string ButtonLetters(const std::vector<MouseEvent>& events) {
    static constexpr std::pair<MouseAction, char> kLetters[] = {
        {MouseAction::LeftDown, 'd'},    {MouseAction::LeftDouble, 'w'},
        {MouseAction::LeftUp, 'u'},      {MouseAction::RightDown, 'D'},
        {MouseAction::RightDouble, 'W'}, {MouseAction::RightUp, 'U'},
        {MouseAction::MiddleDown, 'm'},  {MouseAction::MiddleUp, 'n'},
    };
    std::string s;
    for (const MouseEvent& e : events)
        for (const auto& [action, letter] : kLetters)
            if (e.action == action)
                s += letter;
    return s;
}

// Quick presses of one button in one place, each released before the next, as a player
// makes them: the toolkit counts them as double and triple clicks. Every press reaches the
// window once, as a press or as a double click after a press, each with its release.
TEST_F(WxWindowHostTest, EveryQuickPressReachesTheWindowOnce) {
    struct Case {
        int button;
        int presses;
        const char* seen;
    };
    const Case cases[] = {
        {wxMOUSE_BTN_LEFT, 1, "du"},
        {wxMOUSE_BTN_LEFT, 2, "duwu"},
        {wxMOUSE_BTN_LEFT, 3, "duwudu"},
        {wxMOUSE_BTN_LEFT, 4, "duwududu"},
        {wxMOUSE_BTN_RIGHT, 1, "DU"},
        {wxMOUSE_BTN_RIGHT, 2, "DUWU"},
        {wxMOUSE_BTN_RIGHT, 3, "DUWUDU"},
        {wxMOUSE_BTN_RIGHT, 4, "DUWUDUDU"},
        // The window knows no middle double click: each press is a press.
        {wxMOUSE_BTN_MIDDLE, 2, "mnmn"},
        {wxMOUSE_BTN_MIDDLE, 3, "mnmnmn"},
    };
    wxUIActionSimulator sim;
    int spot = 0;
    for (const Case& c : cases) {
        // Each series in a place of its own, so that it does not continue the last.
        const Point p{20 + 25 * (spot % 10), 30 + 40 * (spot / 10)};
        ++spot;
        const wxPoint at = host->DrawingArea()->ClientToScreen(wxPoint(p.x, p.y));
        sim.MouseMove(at);
        ASSERT_TRUE(RunEventsUntil([&] { return wxGetMousePosition() == at; }));
        RunEventsUntil([&] { return !window.mouse.empty() && window.mouse.back().pos == p; });
        window.mouse.clear();
        // All at once: the X server stamps them as they come, well inside the double-click
        // time however busy this program is.
        for (int k = 0; k < c.presses; ++k) {
            sim.MouseDown(c.button);
            sim.MouseUp(c.button);
        }
        auto releases = [&] {
            const std::string s = ButtonLetters(window.mouse);
            return std::count_if(s.begin(), s.end(),
                                 [](char ch) { return ch == 'u' || ch == 'U' || ch == 'n'; });
        };
        EXPECT_TRUE(RunEventsUntil([&] { return releases() >= c.presses; }));
        EXPECT_EQ(ButtonLetters(window.mouse), c.seen)
            << c.presses << " presses of button " << c.button;
        for (const MouseEvent& e : window.mouse) {
            if (e.action != MouseAction::Move && e.action != MouseAction::Leave) {
                EXPECT_EQ(e.pos, p) << ButtonLetters(window.mouse);
            }
        }
    }
}

TEST(WxWindowHostLifetime, DestroyingTheToolkitWindowFirstUnbindsTheWindow) {
    ProbeWindow window;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(200, 150));
    auto* host = new WxWindowHost(frame);
    ASSERT_TRUE(window.Create(*host));
    window.StartTimer(2, 5);
    delete frame;
    EXPECT_FALSE(window.IsCreated());
    RunEventsFor(30);
    EXPECT_TRUE(window.timers.empty());
}

} // namespace
