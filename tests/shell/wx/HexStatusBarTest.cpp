#include "shell/wx/HexStatusBar.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

#include "WxTestSupport.h"
#include "platform/wx/ScreenGrab.h"

namespace {

TEST(HexStatusBarTest, TheIconSitsOverTheRightEndOfTheMessagePane) {
    EXPECT_EQ(HexStatusBar::IconCell(0), -1);
    EXPECT_EQ(HexStatusBar::IconCell(1), 24);
    EXPECT_EQ(HexStatusBar::IconCell(2), 25);
    EXPECT_EQ(HexStatusBar::IconCell(3), 27);
    EXPECT_EQ(HexStatusBar::IconCell(4), 26);
    EXPECT_EQ(HexStatusBar::IconCell(5), -1);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bar", wxDefaultPosition, wxSize(500, 200));
    auto* bar = new HexStatusBar(frame);
    frame->SetStatusBar(bar);
    frame->Show();
    Surface sheet(12 * 64, 3 * 64, Rgb(0, 0, 255));
    bar->SetSymbolSheetSource([&] { return &sheet; });
    bar->SetStatusText("(3, 4)", 1);
    EXPECT_EQ(bar->GetStatusText(1), "(3, 4)");
    wxRect pane0, pane1;
    ASSERT_TRUE(RunEventsUntil([&] {
        bar->GetFieldRect(1, pane1);
        return pane1.width > 0;
    }));
    bar->GetFieldRect(0, pane0);
    EXPECT_GE(pane1.width, HexStatusBar::kHexPaneWidth);
    EXPECT_GE(pane1.width, bar->GetTextExtent("(99, 99)").x);
    const wxRect icon = bar->IconRect();
    EXPECT_EQ(icon.x, pane0.GetRight() + 1 - 48);
    EXPECT_EQ(icon.width, 64);
    EXPECT_NEAR(icon.y + 32, pane0.y + pane0.height / 2, 1);

    bar->SetTurnIcon(HexStatusBar::kWaiting);
    EXPECT_EQ(bar->GetTurnIcon(), 4);
    wxWindow* shownIcon = nullptr;
    for (wxWindow* child : bar->GetChildren())
        if (child->IsShown())
            shownIcon = child;
    ASSERT_NE(shownIcon, nullptr);
    EXPECT_EQ(shownIcon->GetPosition().x, icon.x);
    bar->SetTurnIcon(HexStatusBar::kNoIcon);
    EXPECT_FALSE(shownIcon->IsShown());
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

// The icon's cell is drawn with the sheet's key colour (its top-left pixel) transparent:
// where the cell holds the key, the screen shows the bar as it was before the icon.
TEST(HexStatusBarTest, TheIconsKeyColourShowsTheBarBeneath) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bar", wxPoint(0, 0), wxSize(500, 200));
    auto* bar = new HexStatusBar(frame);
    frame->SetStatusBar(bar);
    frame->Show();
    bar->SetStatusText("(3, 4)", 1);
    constexpr Colour kKey = Rgb(255, 0, 255);
    // Each icon's cell: its left half one colour of its own, its right half the key.
    Surface sheet(12 * 64, 3 * 64, Rgb(0, 0, 255));
    sheet.SetPixel(0, 0, kKey);
    auto iconColour = [](int icon) { return Rgb(40 * icon, 200, 10 * icon); };
    for (int icon = 1; icon <= 4; ++icon) {
        const int cell = HexStatusBar::IconCell(icon);
        const int x = (cell % 12) * 64, y = (cell / 12) * 64;
        sheet.Fill(Rect::FromSize(x, y, 32, 64), iconColour(icon));
        sheet.Fill(Rect::FromSize(x + 32, y, 32, 64), kKey);
    }
    bar->SetSymbolSheetSource([&] { return &sheet; });
    ASSERT_TRUE(RunEventsUntil([&] {
        wxRect pane;
        bar->GetFieldRect(1, pane);
        return pane.width > 0 && bar->IsShownOnScreen();
    }));
    RunEventsFor(100);
    // One point in each half of the square, inside the bar.
    const wxRect r = bar->IconRect();
    const int y = std::clamp(r.y + 32, 1, bar->GetClientSize().y - 2);
    const wxPoint drawn = bar->ClientToScreen(wxPoint(r.x + 16, y));
    const wxPoint keyed = bar->ClientToScreen(wxPoint(r.x + 48, y));
    auto shown = [](const wxPoint& p) {
        const Surface s = GrabScreenRect(Rect::FromSize(p.x, p.y, 1, 1));
        return s.IsEmpty() ? Colour(1) : s.Pixel(0, 0) & kColourMask;
    };
    const Colour beneath = shown(keyed);
    ASSERT_NE(beneath, kKey & kColourMask);
    for (int icon = 1; icon <= 4; ++icon) {
        bar->SetTurnIcon(icon);
        EXPECT_TRUE(RunEventsUntil([&] { return shown(drawn) == iconColour(icon); })) << icon;
        EXPECT_EQ(shown(keyed), beneath) << icon;
    }
    bar->SetTurnIcon(HexStatusBar::kNoIcon);
    EXPECT_TRUE(RunEventsUntil([&] { return shown(drawn) != iconColour(4); }));
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

// The bar's owner replaces its sheets (the map view reloads them for a battle of another
// climate) and frees the old one: the icon is placed and drawn from the sheet it holds now.
TEST(HexStatusBarTest, TheIconComesFromTheSheetItsOwnerHoldsNow) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bar", wxPoint(0, 0), wxSize(500, 200));
    auto* bar = new HexStatusBar(frame);
    frame->SetStatusBar(bar);
    frame->Show();
    const auto sheetOf = [](Colour c) {
        auto sheet = std::make_unique<Surface>(12 * 64, 3 * 64, c);
        sheet->SetPixel(0, 0, Rgb(255, 0, 255));
        return sheet;
    };
    std::unique_ptr<Surface> held = sheetOf(Rgb(0, 0, 255));
    bar->SetSymbolSheetSource([&] { return held.get(); });
    bar->SetTurnIcon(HexStatusBar::kMayAct);
    ASSERT_TRUE(RunEventsUntil([&] { return bar->IsShownOnScreen(); }));
    const wxRect r = bar->IconRect();
    const int y = std::clamp(r.y + 32, 1, bar->GetClientSize().y - 2);
    const wxPoint at = bar->ClientToScreen(wxPoint(r.x + 16, y));
    auto shown = [&] {
        const Surface s = GrabScreenRect(Rect::FromSize(at.x, at.y, 1, 1));
        return s.IsEmpty() ? Colour(1) : s.Pixel(0, 0) & kColourMask;
    };
    EXPECT_TRUE(RunEventsUntil([&] { return shown() == Rgb(0, 0, 255); }));
    // A new sheet in place of the old, which is gone; the timer's next icon is drawn.
    held = sheetOf(Rgb(0, 200, 0));
    bar->SetTurnIcon(HexStatusBar::kWaiting);
    EXPECT_TRUE(RunEventsUntil([&] { return shown() == Rgb(0, 200, 0); }));
    // An owner without a sheet shows no icon.
    held.reset();
    bar->SetTurnIcon(HexStatusBar::kMayAct);
    for (wxWindow* child : bar->GetChildren())
        EXPECT_FALSE(child->IsShown());
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

// Pixels of the message pane darker than the greyed text colour.
int DarkPixels(const HexStatusBar& bar) {
    wxRect pane;
    bar.GetFieldRect(0, pane);
    const Surface shown = GrabClientArea(&bar);
    int n = 0;
    for (int y = pane.y; y < std::min(pane.GetBottom(), shown.Height()); ++y)
        for (int x = pane.x; x < std::min(pane.GetRight(), shown.Width()); ++x) {
            const Colour c = shown.Pixel(x, y);
            n += RedOf(c) + GreenOf(c) + BlueOf(c) < 3 * 60;
        }
    return n;
}

TEST(HexStatusBarTest, TheTextsAreGreyedWhileTheFrameIsDisabled) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bar", wxDefaultPosition, wxSize(500, 200));
    auto* bar = new HexStatusBar(frame);
    frame->SetStatusBar(bar);
    frame->Show();
    bar->SetStatusText("MMMMMMMM WWWWWWWW", 0);
    EXPECT_TRUE(RunEventsUntil([&] { return DarkPixels(*bar) > 20; }));
    // What a modal dialog does to the frames under it.
    {
        wxWindowDisabler modal;
        EXPECT_FALSE(bar->IsEnabled());
        EXPECT_TRUE(RunEventsUntil([&] { return DarkPixels(*bar) == 0; }));
    }
    EXPECT_TRUE(bar->IsEnabled());
    EXPECT_TRUE(RunEventsUntil([&] { return DarkPixels(*bar) > 20; }));
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

} // namespace
