/*
 * Paints each row of a virtual list box off screen and copies the result into the window.
 * OnDrawItem gathers a row's text, its unit from UnitAt, its grey flag from IsGreyed and the
 * list's colours and selection into a RowStyle, has DrawRow paint them on a Surface of the row's
 * size, then turns that into a bitmap. UnitAt and IsGreyed get the index that also picks the text
 * in rows_, so a derived list must keep its own data in step with SetRows.
 */
#include "shell/wx/UnitListBox.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>

#include "common/OobNode.h"
#include "common/PlacedUnit.h"
#include "common/UnitNode.h"
#include "display/MaskedBitmap.h"
#include "platform/Canvas.h"
#include "platform/Surface.h"

namespace {

Colour FromWx(const wxColour& c) {
    return Rgb(c.Red(), c.Green(), c.Blue());
}

void DrawCell(Surface& surface, const MaskedBitmap* symbols, int cell, Point at, const Rect& clip) {
    if (!symbols || cell < 0)
        return;
    // A 64-pixel cell is far taller than a 14-pixel row, so without the clip it would paint over
    // whatever lies around the row.
    const std::vector<Rect> within{clip};
    // Cells are numbered left to right, then down: cell 28 is column 4 of row 2, so its source
    // corner is (256, 128).
    symbols->Draw(surface, Rect::FromSize(at.x, at.y, UnitListBox::kCell, UnitListBox::kCell),
                  Point{UnitListBox::kCell * (cell % UnitListBox::kCellsPerRow),
                        UnitListBox::kCell * (cell / UnitListBox::kCellsPerRow)},
                  &within);
}

// Flips the 24 colour bits, so a second call restores the pixels. The loop bounds are clamped, so
// a rectangle reaching past the surface is cut to it.
void Invert(Surface& surface, const Rect& r) {
    for (int y = std::max(0, r.top); y < std::min(surface.Height(), r.bottom); ++y)
        for (int x = std::max(0, r.left); x < std::min(surface.Width(), r.right); ++x)
            surface.SetPixel(x, y, surface.Pixel(x, y) ^ 0xFFFFFFu);
}

} // namespace

UnitListBox::UnitListBox(wxWindow* parent, wxWindowID id, const MaskedBitmap* symbols, Colour grey,
                         const wxPoint& pos, const wxSize& size)
    : wxVListBox(parent, id, pos, size, wxBORDER_SUNKEN), symbols_(symbols), grey_(grey) {
    SetBackgroundColour(*wxWHITE);
}

// The item count must equal the number of texts, and the cached best size is dropped because
// DoGetBestSize measures these texts.
void UnitListBox::SetRows(std::vector<std::string> texts) {
    rows_ = std::move(texts);
    SetItemCount(rows_.size());
    InvalidateBestSize();
    Refresh();
}

const PlacedUnit* UnitListBox::UnitAt(int) const {
    return nullptr;
}

bool UnitListBox::IsGreyed(int) const {
    return false;
}

Font UnitListBox::RowFont() {
    Font font;
    font.face = "MS Sans Serif";
    font.height = 14;
    font.weight = Font::kBold;
    return font;
}

int UnitListBox::DrawRow(Surface& surface, const Rect& row, const PlacedUnit* unit,
                         const std::string& text, const MaskedBitmap* symbols,
                         const RowStyle& style) {
    if (!unit)
        return row.left;
    // Negative for a normal row: (14 - 64) / 2 = -25, which puts the middle of the cell on the
    // middle of the row.
    const int middle = row.top + (row.Height() - kCell) / 2;
    // The kind's symbol: the cell's left edge 20 pixels left of the row, clipped to it.
    if (unit->type)
        DrawCell(surface, symbols, KindBoxPicture(unit->type), Point{row.left - 20, middle}, row);
    int textLeft = row.left + 24;
    // Pinned wins when a unit has both states, as there is room for one mark.
    const int mark = unit->HasStatus(UnitStatus::kPinned)        ? kPinnedCell
                     : unit->HasStatus(UnitStatus::kDemoralized) ? kDemoralizedCell
                                                                 : -1;
    if (mark >= 0) {
        DrawCell(surface, symbols, mark, Point{textLeft - 22, middle - 1}, row);
        textLeft += 24;
    }
    const Rect area{textLeft, row.top, row.right, row.bottom};
    // Must come after the symbols: their cells reach past textLeft, and this fill covers the
    // overlap before the text is drawn.
    surface.Fill(area, style.background);
    Canvas canvas(surface);
    canvas.SetFont(RowFont());
    canvas.SetTextColour(style.greyed ? style.grey : style.text);
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    canvas.DrawText(text, area, TextFormat::Left | TextFormat::VCentre);
    if (style.focused) {
        canvas.SetPen(Pen{PenStyle::Solid, 1, Rgb(0, 0, 0)});
        canvas.SetBrush(Brush{BrushStyle::Null, 0});
        canvas.Rectangle(area);
    }
    // Last, so that background, text and focus frame are inverted together; the symbol columns
    // keep their colours.
    if (style.selected)
        Invert(surface, area);
    return textLeft;
}

wxSize UnitListBox::DoGetBestSize() const {
    Surface scratch(1, 1, Rgb(255, 255, 255));
    Canvas canvas(scratch);
    canvas.SetFont(RowFont());
    int widest = 0;
    // Measured in the font DrawRow uses; another font would cut or pad the texts.
    for (const std::string& row : rows_)
        widest = std::max(widest, canvas.TextExtent(row).width);
    // The symbol and a state mark before the text, the border and a vertical scroll bar.
    const int width = 2 * 24 + widest + 4 + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    return wxSize(width, wxVListBox::DoGetBestSize().y);
}

wxCoord UnitListBox::OnMeasureItem(size_t) const {
    return kRowHeight;
}

void UnitListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t) const {
    // The row paints its own text area; the rest is the list's background.
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
}

void UnitListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
    if (rect.width <= 0 || rect.height <= 0 || n >= rows_.size())
        return;
    const int row = static_cast<int>(n);
    RowStyle style;
    style.background = FromWx(GetBackgroundColour());
    style.grey = grey_;
    style.text = FromWx(GetForegroundColour());
    style.greyed = IsGreyed(row);
    style.selected = IsSelected(n);
    // Without a selection GetSelection gives -1, which matches no row.
    style.focused = HasFocus() && static_cast<int>(GetSelection()) == row;
    // Filled with the background first, since DrawRow fills only the text area and leaves the
    // columns under the symbols alone.
    Surface surface(rect.width, rect.height, style.background);
    const PlacedUnit* unit = UnitAt(row);
    if (!unit)
        return;
    DrawRow(surface, surface.Bounds(), unit, rows_[n], symbols_, style);
    wxImage image(surface.Width(), surface.Height());
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const Colour p = surface.Pixel(x, y);
            image.SetRGB(x, y, RedOf(p), GreenOf(p), BlueOf(p));
        }
    dc.DrawBitmap(wxBitmap(image), rect.x, rect.y);
}
