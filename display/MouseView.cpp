#include "display/MouseView.h"

#include <algorithm>

#include "common/HexGeometry.h"

MouseView::MouseView(const HexMap& map) : JumpMapView(map) {}

MouseView::~MouseView() = default;

int MouseView::OnCreate() {
    if (JumpMapView::OnCreate() < 0)
        return -1;
    const char* names[4] = {"2DExplosions100.bmp", "2DExplosions50.bmp", "3DExplosions100.bmp",
                            "3DExplosions50.bmp"};
    for (int i = 0; i < 4; ++i)
        explosionSheets[i] = LoadMaskedBitmap(names[i]);
    return 0;
}

const MaskedBitmap* MouseView::ExplosionSheet() const {
    return explosionSheets[static_cast<int>(viewMode) & 3].get();
}

HexPos MouseView::HexAtClient(Point p) const {
    return PixelToHex(p.x + ScrollOffsetX(), p.y + ScrollOffsetY());
}

void MouseView::OnMouse(const MouseEvent& e) {
    JumpMapView::OnMouse(e);
    // Inside or outside as the release was made: a release held through a wait stays a drag
    // end even when the window has scrolled its point out of view since.
    const Size c = ClientSize();
    const bool inside = e.inside.value_or(Rect{0, 0, c.width, c.height}.Contains(e.pos.x, e.pos.y));
    switch (e.action) {
    case MouseAction::LeftDown:
        OnLButtonDown(HexAtClient(e.pos));
        break;
    case MouseAction::LeftUp:
        // A release outside the client area would be clamped to a border hex: it only ends
        // the press.
        if (!inside)
            buttonDown = false;
        else
            OnLButtonUp(HexAtClient(e.pos));
        break;
    case MouseAction::LeftDouble:
        OnLButtonDblClk();
        break;
    case MouseAction::RightDown:
    case MouseAction::RightDouble:
        // The toolkit turns the second of two quick right presses into a double click and
        // drops its press: each is one right click (an order), the map knows no right
        // double click.
        OnRButtonDown(HexAtClient(e.pos));
        break;
    case MouseAction::CaptureLost:
        buttonDown = false;
        break;
    default:
        break;
    }
}

void MouseView::OnLButtonDown(const HexPos& h) {
    buttonDown = true;
    if (h != hotSpot)
        MoveHotSpot(h.x, h.y);
    Call(clickCallback);
}

void MouseView::OnLButtonUp(const HexPos& h) {
    targetHex = h;
    const bool wasDown = buttonDown;
    buttonDown = false;
    if (wasDown && h != hotSpot)
        Call(dragEndCallback);
}

void MouseView::OnLButtonDblClk() {
    buttonDown = true;
    Call(doubleClickCallback);
}

void MouseView::OnRButtonDown(const HexPos& h) {
    targetHex = h;
    Call(rightClickCallback);
}

void MouseView::KeepInMiddleHalf(int x, int y, int& column, int& row) const {
    int c = 0, r = 0;
    VisibleHexCount(c, r);
    column = hPos;
    if (x < hPos + c / 4)
        column = x - c / 4;
    else if (hPos + 3 * c / 4 < x)
        column = x - 3 * c / 4;
    row = vPos;
    if (y < vPos + r / 4)
        row = y - r / 4;
    else if (vPos + 3 * r / 4 < y)
        row = y - 3 * r / 4;
    column = std::clamp(column, 0, std::max(0, hMax));
    row = std::clamp(row, 0, std::max(0, vMax));
}

void MouseView::ScrollToHex(int x, int y, bool centre) {
    if (!hexMap->Contains(x, y))
        return;
    int column = 0, row = 0;
    if (centre)
        CentredScrollPos(x, y, column, row);
    else
        KeepInMiddleHalf(x, y, column, row);
    if (!smoothScroll) {
        if (DrawingDeferred())
            MovePositionDeferred(column, row);
        else
            ScrollTo(column, row);
        return;
    }
    // A smooth scroll is shown as it goes.
    const int depth = SuspendDeferredDrawing();
    while (hPos != column)
        ScrollTo(hPos + (column > hPos ? 1 : -1), vPos);
    while (vPos != row)
        ScrollTo(column, vPos + (row > vPos ? 1 : -1));
    ResumeDeferredDrawing(depth);
}

void MouseView::JumpToMapPoint(Point mapPixel) {
    const HexPos h = PixelToHex(mapPixel.x, mapPixel.y);
    int column = 0, row = 0;
    CentredScrollPos(h.x, h.y, column, row);
    ScrollTo(column, row);
    MoveHotSpot(h.x, h.y);
}

void MouseView::RedrawHexList(const HexList& hexes) {
    for (const HexPos& h : hexes)
        RedrawHex(h.x, h.y);
}

void MouseView::RedrawHexesWithin(int x, int y, int radius) {
    if (!hexMap->Contains(x, y))
        return;
    if (radius == 0) {
        RedrawAround(x, y, false);
        return;
    }
    std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    hexMap->ClampedBox(x, y, radius, x0, x1, y0, y1);
    for (int i = x0; i <= x1; ++i)
        for (int j = y0; j <= y1; ++j)
            if (HexDistance(x, y, i, j) <= radius)
                RedrawHex(i, j);
}

void MouseView::SwitchViewMode(ViewMode mode, bool keepCentre) {
    if (!keepCentre) {
        SetViewMode(mode, hotSpot.x, hotSpot.y);
        return;
    }
    int c = 0, r = 0;
    VisibleHexCount(c, r);
    SetViewMode(mode, hPos + c / 2, vPos + r / 2);
}
