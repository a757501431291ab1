#include "shell/wx/HexStatusBar.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <algorithm>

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
    bar->SetSymbolSheet(&sheet);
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
