/*
 * Draws players as rows of a virtual list over a vector it holds by reference. After the vector
 * changes, RefreshRows has to run: it gives wxVListBox the new count and repaints, and the base
 * class then asks the two overrides for heights and drawing.
 */
#include "shell/game/PlayerListBox.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include "net/PlayerRecord.h"

PlayerListBox::PlayerListBox(wxWindow* parent, wxWindowID id,
                             const std::vector<PlayerRecord>& players, const wxBitmap& icons)
    : wxVListBox(parent, id, wxDefaultPosition, wxSize(180, 90), wxBORDER_SUNKEN),
      players_(players), icons_(icons) {
    SetBackgroundColour(*wxWHITE);
    RefreshRows();
}

void PlayerListBox::RefreshRows() {
    SetItemCount(players_.size());
    RefreshAll();
}

wxCoord PlayerListBox::OnMeasureItem(size_t) const {
    return kRowHeight;
}

void PlayerListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
    // The vector may shrink before RefreshRows runs, so a row of the old count can lie past its
    // end.
    if (n >= players_.size())
        return;
    const PlayerRecord& p = players_[n];
    const int cell = static_cast<int>(n) + 1;
    // The test uses the cell's right edge: row 0 takes cell 1, pixels 18 to 35, and needs a bitmap
    // at least 36 wide. Otherwise the icon is left out and the name still drawn.
    if (icons_.IsOk() && (cell + 1) * kIconWidth <= icons_.GetWidth()) {
        const wxBitmap icon =
            icons_.GetSubBitmap(wxRect(cell * kIconWidth, 0, kIconWidth, kIconHeight));
        dc.DrawBitmap(icon, rect.x, rect.y + (rect.height - kIconHeight) / 2, true);
    }
    wxFont font(wxFontInfo(9).FaceName("MS Sans Serif"));
    if (n == 0)
        font.MakeBold();
    dc.SetFont(font);
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.SetTextForeground(p.IsReady() ? wxColour(255, 0, 0) : wxColour(0, 0, 0));
    const wxString name = wxString::FromUTF8(p.name);
    const wxSize extent = dc.GetTextExtent(name);
    dc.DrawText(name, rect.x + kTextIndent, rect.y + (rect.height - extent.y) / 2);
}
