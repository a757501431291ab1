// The players' list of the multi-player dialog as the X server shows it: the commander's
// row in bold, a ready player's name in red, every row with its number icon.

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <vector>

#include "net/PlayerRecord.h"
#include "shell/game/PlayerListBox.h"
#include "tests/platform/wx/WxTestSupport.h"

namespace {

// A bitmap of cells like the game's "Players": cell 0 white, the others blue.
wxBitmap Icons() {
    wxImage image(18 * 17, 12);
    image.SetRGB(wxRect(0, 0, 18 * 17, 12), 255, 255, 255);
    for (int cell = 1; cell < 17; ++cell)
        image.SetRGB(wxRect(cell * 18 + 3, 1, 12, 10), 40, 70, 200);
    return wxBitmap(image);
}

// The window's client area as the screen shows it.
wxImage Grab(wxWindow* w) {
    const wxSize size = w->GetClientSize();
    wxScreenDC screen;
    const wxPoint at = w->ClientToScreen(wxPoint(0, 0));
    wxBitmap bmp(size.x, size.y);
    wxMemoryDC mem(bmp);
    mem.Blit(0, 0, size.x, size.y, &screen, at.x, at.y);
    mem.SelectObject(wxNullBitmap);
    return bmp.ConvertToImage();
}

struct RowInk {
    int dark = 0, red = 0, icon = 0;
};

// What one row shows: dark text pixels, red text pixels, icon pixels.
RowInk Ink(const wxImage& img, int row) {
    RowInk ink;
    for (int y = row * PlayerListBox::kRowHeight; y < (row + 1) * PlayerListBox::kRowHeight; ++y)
        for (int x = 0; x < img.GetWidth(); ++x) {
            const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
            if (x < PlayerListBox::kIconWidth) {
                if (b > 150 && r < 100)
                    ++ink.icon;
            } else if (r < 90 && g < 90 && b < 90) {
                ++ink.dark;
            } else if (r > 180 && g < 90 && b < 90) {
                ++ink.red;
            }
        }
    return ink;
}

TEST(PlayerListBoxTest, CommanderBoldReadyRedEveryRowWithItsIcon) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "players", wxPoint(0, 0), wxSize(300, 200));
    std::vector<PlayerRecord> players(3);
    for (std::size_t i = 0; i < players.size(); ++i) {
        players[i].id = static_cast<std::uint32_t>(i + 1);
        players[i].name = "Anna Berg";
    }
    players[2].flags = PlayerRecord::kReady;
    auto* list = new PlayerListBox(frame, wxID_ANY, players, Icons());
    list->SetSize(0, 0, 200, 3 * PlayerListBox::kRowHeight + 10);
    frame->Show();
    frame->Raise();
    ASSERT_TRUE(RunEventsUntil([&] { return list->IsShownOnScreen(); }));
    list->Refresh();
    list->Update();
    RunEventsFor(100);
    RowInk rows[3];
    ASSERT_TRUE(RunEventsUntil([&] {
        const wxImage img = Grab(list);
        for (int r = 0; r < 3; ++r)
            rows[r] = Ink(img, r);
        return rows[1].dark > 0 && rows[2].red > 0;
    }));
    // The same name is drawn heavier in the commander's row.
    EXPECT_GT(rows[0].dark, rows[1].dark * 11 / 10);
    EXPECT_EQ(rows[0].red, 0);
    EXPECT_EQ(rows[1].red, 0);
    // The ready player's name is red, not black.
    EXPECT_GT(rows[2].red, rows[1].dark / 2);
    EXPECT_LT(rows[2].dark, rows[1].dark / 4);
    for (const RowInk& r : rows)
        EXPECT_GT(r.icon, 40);
    frame->Destroy();
    RunEventsFor(10);
}

} // namespace
