#pragma once
// The players of one side in the multi-player dialog, one row each in the side's order: the
// row's number icon (cell row + 1 of the "Players" bitmap, 18 x 12), then the name, in bold
// for the first row (the side's commander) and in red for a player who is ready (pressed
// Next and waits for the phase to end). Rows keep their order.

#include <wx/bitmap.h>
#include <wx/vlbox.h>

#include <cstdint>
#include <vector>

struct PlayerRecord;

class PlayerListBox : public wxVListBox {
public:
    static constexpr int kRowHeight = 14;
    static constexpr int kIconWidth = 18, kIconHeight = 12;
    static constexpr int kTextIndent = 20;

    // `players` (not owned) must outlive the list; `icons` is the "Players" bitmap.
    PlayerListBox(wxWindow* parent, wxWindowID id, const std::vector<PlayerRecord>& players,
                  const wxBitmap& icons);

    // The rows follow the side's players again.
    void RefreshRows();

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    const std::vector<PlayerRecord>& players_;
    wxBitmap icons_;
};
