#pragma once
// A list of units, one row each: the small symbol of the unit's kind, a pinned or
// demoralized mark, and the row's text, in bold on one line; greyed rows in the grey text
// colour, the selected row inverted. GTK list boxes cannot be drawn by their owner, so the
// list is a wxVListBox whose rows are painted onto a Surface through a Canvas; DrawRow is
// that painting, usable without a window. Derived lists say which unit a row shows
// (UnitAt) and which rows are greyed (IsGreyed); the base shows texts only.

#include <wx/vlbox.h>

#include <string>
#include <vector>

#include "platform/Colour.h"
#include "platform/Font.h"
#include "platform/Rect.h"

class MaskedBitmap;
class Surface;
struct PlacedUnit;

class UnitListBox : public wxVListBox {
public:
    static constexpr int kRowHeight = 14;
    // The symbol sheet's cells and layout.
    static constexpr int kCell = 64;
    static constexpr int kCellsPerRow = 12;
    static constexpr int kPinnedCell = 28;
    static constexpr int kDemoralizedCell = 29;

    struct RowStyle {
        Colour text = Rgb(0, 0, 0);
        Colour grey = Rgb(128, 128, 128);
        Colour background = Rgb(255, 255, 255);
        bool greyed = false;
        bool selected = false;
        bool focused = false;
    };

    // The symbol sheet (not owned; null draws no symbols) is the map view's 2D sheet; it
    // must outlive the list. The grey colour is the system's grey-text colour.
    UnitListBox(wxWindow* parent, wxWindowID id, const MaskedBitmap* symbols, Colour grey,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    void SetRows(std::vector<std::string> texts);
    const std::vector<std::string>& Rows() const { return rows_; }

    virtual const PlacedUnit* UnitAt(int row) const;
    virtual bool IsGreyed(int row) const;

    static Font RowFont(); // "MS Sans Serif", 14 pixels, bold
    // Paints one row into `rowRect` of the surface; nothing without a unit. Returns the
    // left edge of the text (the symbol takes 24 pixels, a state mark 24 more).
    static int DrawRow(Surface& surface, const Rect& rowRect, const PlacedUnit* unit,
                       const std::string& text, const MaskedBitmap* symbols, const RowStyle& style);

protected:
    // As wide as the widest row: its symbol, a state mark and its text whole.
    wxSize DoGetBestSize() const override;
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    const MaskedBitmap* symbols_;
    Colour grey_;
    std::vector<std::string> rows_;
};
