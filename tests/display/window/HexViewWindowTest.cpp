// A hex view in a real window: shown through the wx host, scrolled by its bars and by
// edge scrolling (its timer firing), and a click reported as a hex.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "display/HexGeometryView.h"
#include "platform/wx/WxWindowHost.h"
#include "tests/platform/wx/WxTestSupport.h"

namespace {

// Paints every map pixel in a colour of its own hex, and reports clicks as hexes.
class PaintedHexView : public HexGeometryView {
public:
    using HexGeometryView::HexGeometryView;
    // The hex under each left press, in order, found in map coordinates.
    std::vector<HexPos> clicks;

    int OnCreate() override {
        if (HexGeometryView::OnCreate() < 0)
            return -1;
        // Render writes straight into the composite buffer, so it has to exist before the first
        // redraw.
        CreateCompositeBuffer();
        return 0;
    }
    void OnSize(int w, int h) override {
        HexGeometryView::OnSize(w, h);
        // One column fewer than fits counts as in view, which lets the map scroll a step further.
        // With a pitch of 40, for instance, a width of 400 gives 10 - 1 = 9 columns and a range of
        // 30 - 9 = 21. Rows work alike, but with two taken off.
        SetHorizontalRange(ColumnPitch(), hexMap->Width() - (w / ColumnPitch() - 1));
        SetVerticalRange(HexHeight(), hexMap->Height() - (h / HexHeight() - 2));
        RedrawAll();
    }
    // A step of one column changes red by 20 and a step of one row changes green by 20, so a
    // picture shifted by a hex is noticed. Hex (5, 6) is (100, 120, 200).
    static Colour HexColour(HexPos h) { return Rgb(20 * h.x, 20 * h.y, 200); }
    void Render(const Rect& client) {
        Surface& b = *CompositeBuffer();
        // Clipped to the buffer, since the loops below write to its rows directly.
        const Rect r = client.Intersect(b.Bounds());
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                b.Row(y)[x] = HexColour(PixelToHex(x + ScrollOffsetX(), y + ScrollOffsetY()));
    }
    void RedrawAll() override {
        const Size c = ClientSize();
        Render({0, 0, c.width, c.height});
        PresentAll();
    }
    // Paints the strip that a scroll uncovers, then lets the base class present it; in the other
    // order old pixels would be shown. A dx of -40 in a width of 400 paints columns 360 to 399, a
    // dx of 40 columns 0 to 39, and 0 an empty strip.
    void PresentStripX(int dx) override {
        const Size c = ClientSize();
        Render(dx <= 0 ? Rect{c.width + dx, 0, c.width, c.height} : Rect{0, 0, dx, c.height});
        HexGeometryView::PresentStripX(dx);
    }
    // The same for rows: a negative dy uncovers the bottom, a positive one the top.
    void PresentStripY(int dy) override {
        const Size c = ClientSize();
        Render(dy <= 0 ? Rect{0, c.height + dy, c.width, c.height} : Rect{0, 0, c.width, dy});
        HexGeometryView::PresentStripY(dy);
    }
    void OnMouse(const MouseEvent& e) override {
        if (e.action == MouseAction::LeftDown)
            clicks.push_back(PixelToHex(e.pos.x + ScrollOffsetX(), e.pos.y + ScrollOffsetY()));
    }
};

struct HexViewWindowTest : ::testing::Test {
    // Declared before the view, which is constructed from it and so must also be destroyed first.
    HexMap map{30, 20};
    PaintedHexView view{map};
    wxFrame* frame = nullptr;
    WxWindowHost* host = nullptr;

    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "map", wxPoint(0, 0), wxSize(420, 340));
        host = new WxWindowHost(frame);
        frame->Show();
        // The layout arrives through events; the wait gives the view a laid-out drawing area to
        // start from.
        RunEventsUntil([&] { return host->DrawingArea()->GetClientSize().x > 200; });
        ASSERT_TRUE(view.Create(*host));
        RunEventsFor(200);
    }
    void TearDown() override {
        frame->Destroy();
        // wxWidgets puts off deleting a destroyed frame until events are handled, so the loop has
        // to run once more.
        RunEventsFor(20);
    }
    // Hands the event straight to the bar's handler with the thumb where it stands, so a change of
    // position has to come from the handling of the event type.
    void Scroll(Orientation o, wxEventType type) {
        wxScrollBar* bar = host->ScrollBar(o);
        wxScrollEvent e(type, bar->GetId(), bar->GetThumbPosition(),
                        o == Orientation::Vertical ? wxVERTICAL : wxHORIZONTAL);
        e.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(e);
    }
    // What the window shows at a client pixel matches the hex under it.
    bool ShowsMapAt(int x, int y) {
        // The expected colour follows the view's scroll position and the pixel comes from the
        // host, so a scroll that moved only one of them fails here.
        const HexPos h = view.PixelToHex(x + view.ScrollOffsetX(), y + view.ScrollOffsetY());
        return host->Shown().Pixel(x, y) == PaintedHexView::HexColour(h);
    }
};

TEST_F(HexViewWindowTest, ScrollBarsScrollTheShownMap) {
    EXPECT_GT(view.HMax(), 0);
    EXPECT_TRUE(ShowsMapAt(10, 10));
    Scroll(Orientation::Vertical, wxEVT_SCROLL_LINEDOWN);
    EXPECT_EQ(view.VPos(), 1);
    Scroll(Orientation::Horizontal, wxEVT_SCROLL_PAGEDOWN);
    EXPECT_EQ(view.HPos(), view.PageCols());
    EXPECT_EQ(host->ScrollBar(Orientation::Horizontal)->GetThumbPosition(), view.HPos());
    const Size c = view.ClientSize();
    // The far corner lies in the strips uncovered by scrolling down and right; the other points
    // cover the part that was moved along.
    for (Point p : {Point{0, 0}, Point{c.width - 1, c.height - 1}, Point{c.width / 2, 5},
                    Point{3, c.height - 2}})
        EXPECT_TRUE(ShowsMapAt(p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(HexViewWindowTest, EdgeScrollingFollowsThePointer) {
    // Starts away from column 0, so that there is something to scroll at the left edge.
    view.SetColumnPos(3);
    view.SetAutoScroll(true);
    RunEventsFor(50);
    EXPECT_FALSE(host->ScrollBar(Orientation::Horizontal)->IsShown());
    const Point origin = view.ClientOrigin();
    // WarpPointer takes client coordinates: with the client area at screen x 10, -10 lands on
    // screen x 0.
    host->DrawingArea()->WarpPointer(-origin.x, 100); // screen x 0: the left edge
    ASSERT_TRUE(RunEventsUntil([&] { return view.HPos() == 0; }));
    host->DrawingArea()->WarpPointer(100, 100); // away from the edges: no more scrolling
    RunEventsFor(150);
    view.SetAutoScroll(false);
    EXPECT_TRUE(host->ScrollBar(Orientation::Horizontal)->IsShown());
    // The bar was hidden while the view scrolled, so its thumb must have been brought up to date.
    EXPECT_EQ(host->ScrollBar(Orientation::Horizontal)->GetThumbPosition(), 0);
    EXPECT_TRUE(ShowsMapAt(20, 20));
}

TEST_F(HexViewWindowTest, ClickIsReportedAsAHex) {
    // With the map scrolled, a click converted without the scroll offsets would give another hex
    // than (5, 6).
    view.ScrollTo(2, 3);
    const int x = view.HexCentreX(5, 6) - view.ScrollOffsetX();
    const int y = view.HexCentreY(5, 6) - view.ScrollOffsetY();
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(wxPoint(x, y));
    down.SetEventObject(host->DrawingArea());
    host->DrawingArea()->GetEventHandler()->ProcessEvent(down);
    ASSERT_EQ(view.clicks.size(), 1u);
    EXPECT_EQ(view.clicks[0], HexPos(5, 6));
}

} // namespace
