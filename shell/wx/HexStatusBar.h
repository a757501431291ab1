#pragma once
// The game's status bar: pane 0 stretches and carries the message line, pane 1 (50 pixels)
// the selected hex. A turn icon, when set, is shown over the right end of pane 0: a cell
// of the 2D symbol sheet (64-pixel cells, 12 a row) chosen by the icon, as a square whose
// left edge lies 48 pixels left of the pane's right edge, centred on the pane; the sheet's
// key colour (its top-left pixel) is transparent, so the bar shows around the symbol. While the
// frame is disabled (a modal dialog or message box runs over it) the bar is disabled with
// it and shows its texts greyed.

#include <wx/statusbr.h>

#include <functional>

#include "platform/Surface.h"

class HexStatusBar : public wxStatusBar {
public:
    // The turn icons: none, the local side may act, one minute left and the local side
    // may act, one minute left and waiting, waiting for the other side.
    enum TurnIcon { kNoIcon = 0, kMayAct = 1, kMinuteLeft = 2, kMinuteWaiting = 3, kWaiting = 4 };
    static constexpr int kCellSize = 64;
    static constexpr int kHexPaneWidth = 50;

    explicit HexStatusBar(wxWindow* parent);

    // Gives the sheet the icons come from (not owned; null shows none). The bar asks for it
    // each time it places or draws the icon, since its owner replaces its sheets (a battle
    // of another climate reloads the map's).
    using SymbolSheetSource = std::function<const Surface*()>;
    void SetSymbolSheetSource(SymbolSheetSource source);
    void SetTurnIcon(int icon);
    int GetTurnIcon() const { return icon_; }
    // The sheet's cell of an icon (24, 25, 27, 26 for icons 1 to 4); -1 for none.
    static int IconCell(int icon);
    // Where the icon is drawn, in the bar's client pixels (the part inside the bar shows).
    wxRect IconRect() const;

private:
    const Surface* Sheet() const { return sheetSource_ ? sheetSource_() : nullptr; }
    void PlaceIcon();
    void OnBarIdle(wxIdleEvent& e);
    void OnIconPaint(wxPaintEvent& e);
    void OnBarSize(wxSizeEvent& e);

    int icon_ = kNoIcon;
    bool greyed_ = false;
    SymbolSheetSource sheetSource_;
    wxWindow* iconWindow_ = nullptr;
};
