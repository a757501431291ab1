#pragma once
// The map view's mouse layer: turns presses, releases, double clicks and right clicks on
// the map into hexes (the hot spot and the target hex) and hands them to the frame through
// four callbacks; brings a hex into view (by a jump or a smooth scroll), repaints groups of
// hexes, switches the view mode and owns the explosion sheets of the animation layer.

#include <memory>

#include "common/HexPos.h"
#include "common/MemberCallback.h"
#include "display/JumpMapView.h"

class MouseView : public JumpMapView {
public:
    explicit MouseView(const HexMap& map);
    ~MouseView() override;

    int OnCreate() override;
    void OnMouse(const MouseEvent& e) override;

    // The frame's callbacks (owned; null skips the call).
    void SetClickCallback(std::unique_ptr<MemberCallback> c) { clickCallback = std::move(c); }
    void SetDoubleClickCallback(std::unique_ptr<MemberCallback> c) {
        doubleClickCallback = std::move(c);
    }
    void SetRightClickCallback(std::unique_ptr<MemberCallback> c) {
        rightClickCallback = std::move(c);
    }
    void SetDragEndCallback(std::unique_ptr<MemberCallback> c) { dragEndCallback = std::move(c); }

    void ScrollToHex(int x, int y, bool centre);
    void JumpToMapPoint(Point mapPixel);
    void RedrawHexList(const HexList& hexes);
    void RedrawHexesWithin(int x, int y, int radius);
    void SwitchViewMode(ViewMode mode, bool keepCentre);

    // The explosion sheet of the current view mode; null when its file is missing.
    const MaskedBitmap* ExplosionSheet() const;

    bool beepOnError = true;
    bool smoothScroll = true;
    bool ButtonDown() const { return buttonDown; }

protected:
    HexPos HexAtClient(Point p) const;
    void KeepInMiddleHalf(int x, int y, int& column, int& row) const;
    void OnLButtonDown(const HexPos& h);
    void OnLButtonUp(const HexPos& h);
    void OnLButtonDblClk();
    void OnRButtonDown(const HexPos& h);
    static void Call(const std::unique_ptr<MemberCallback>& c) {
        if (c)
            c->Invoke();
    }

    bool buttonDown = false;
    std::unique_ptr<MemberCallback> clickCallback, doubleClickCallback, rightClickCallback,
        dragEndCallback;
    std::unique_ptr<MaskedBitmap> explosionSheets[4];
};
