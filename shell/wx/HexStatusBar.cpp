#include "shell/wx/HexStatusBar.h"

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>
#include <utility>

HexStatusBar::HexStatusBar(wxWindow* parent)
    : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP) {
    SetFieldsCount(2);
    // The hex pane is 50 pixels, or as wide as the widest coordinates need in the
    // toolkit's font, so that they are never cut off.
    const int widest = GetTextExtent("(999, 999)").x + 12;
    const int widths[2] = {-1, std::max(kHexPaneWidth, widest)};
    SetStatusWidths(2, widths);
    iconWindow_ = new wxWindow(this, wxID_ANY);
    iconWindow_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    iconWindow_->Bind(wxEVT_PAINT, &HexStatusBar::OnIconPaint, this);
    iconWindow_->Hide();
    Bind(wxEVT_SIZE, &HexStatusBar::OnBarSize, this);
    Bind(wxEVT_IDLE, &HexStatusBar::OnBarIdle, this);
}

void HexStatusBar::OnBarIdle(wxIdleEvent& e) {
    e.Skip();
    // The toolkit tells a child nothing when its frame is disabled, and its bar draws the
    // texts in the foreground colour whatever its state; idle time comes during modal
    // loops too.
    const bool greyed = !IsEnabled();
    if (greyed == greyed_)
        return;
    greyed_ = greyed;
    SetForegroundColour(greyed ? wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT) : wxNullColour);
    Refresh();
}

int HexStatusBar::IconCell(int icon) {
    static const int cells[] = {-1, 24, 25, 27, 26};
    return icon >= 1 && icon <= 4 ? cells[icon] : -1;
}

void HexStatusBar::SetSymbolSheetSource(SymbolSheetSource source) {
    sheetSource_ = std::move(source);
    PlaceIcon();
}

void HexStatusBar::SetTurnIcon(int icon) {
    icon_ = icon;
    PlaceIcon();
    Refresh();
}

wxRect HexStatusBar::IconRect() const {
    wxRect pane;
    GetFieldRect(0, pane);
    const int top = pane.y + pane.height / 2 - kCellSize / 2;
    return {pane.GetRight() + 1 - 48, top, kCellSize, kCellSize};
}

void HexStatusBar::OnBarSize(wxSizeEvent& e) {
    e.Skip();
    CallAfter([this] { PlaceIcon(); });
}

void HexStatusBar::PlaceIcon() {
    const Surface* sheet = Sheet();
    const bool shown = icon_ != kNoIcon && sheet && !sheet->IsEmpty() && IconCell(icon_) >= 0;
    if (!shown) {
        iconWindow_->Hide();
        return;
    }
    // The part of the square that lies inside the bar.
    const wxRect r = IconRect().Intersect(wxRect(wxPoint(0, 0), GetClientSize()));
    iconWindow_->SetSize(r);
    iconWindow_->Show();
    iconWindow_->Refresh();
}

void HexStatusBar::OnIconPaint(wxPaintEvent&) {
    wxPaintDC dc(iconWindow_);
    const int cell = IconCell(icon_);
    const Surface* sheet = Sheet();
    if (!sheet || sheet->IsEmpty() || cell < 0)
        return;
    const wxRect square = IconRect();
    const wxPoint at = iconWindow_->GetPosition();
    // The cell's pixels, from the sheet's column cell % 12 and row cell / 12. The sheet's
    // key colour (its top-left pixel) is transparent: the bar shows through it.
    wxImage image(kCellSize, kCellSize);
    unsigned char* rgb = image.GetData();
    const int sx = (cell % 12) * kCellSize;
    const int sy = (cell / 12) * kCellSize;
    for (int y = 0; y < kCellSize; ++y)
        for (int x = 0; x < kCellSize; ++x) {
            const Colour c = sheet->Pixel(sx + x, sy + y);
            *rgb++ = static_cast<unsigned char>(RedOf(c));
            *rgb++ = static_cast<unsigned char>(GreenOf(c));
            *rgb++ = static_cast<unsigned char>(BlueOf(c));
        }
    const Colour key = sheet->Pixel(0, 0);
    image.SetMaskColour(static_cast<unsigned char>(RedOf(key)),
                        static_cast<unsigned char>(GreenOf(key)),
                        static_cast<unsigned char>(BlueOf(key)));
    dc.DrawBitmap(wxBitmap(image), square.x - at.x, square.y - at.y, true);
}
