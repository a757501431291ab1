#pragma once
// The jump dialog's window: the whole map as a miniature (the jump-map layer draws it, with
// the visible area and the hot spot marked), redrawn every second while it is open; a left
// click gives the map point under it and ends the dialog with OK. It is run as a modal
// dialog by the frame (a SurfaceDialog in the programs) at JumpDialog::DialogSize; the frame
// then centres the map view on Result().

#include "display/JumpMapView.h"
#include "platform/Surface.h"
#include "platform/SurfaceWindow.h"

class JumpDialog : public SurfaceWindow {
public:
    static constexpr int kRedrawTimer = 1;
    static constexpr unsigned kRedrawMs = 1000;
    static constexpr const char* kCaption = "Jump Dialog";

    explicit JumpDialog(JumpMapView& view) : view_(view) {}

    // The miniature's size for a map of w x h hexes: 640 wide, or 480 high for tall maps,
    // smaller for small maps; at least 1 x 1 for any map. The dialog's client area is given
    // exactly this size, so that the miniature keeps the map's proportions; its outer size
    // is that plus the caption and borders (an outer size of d x c would leave the
    // miniature less room than it needs).
    static Size DialogSize(int mapWidth, int mapHeight);
    // The size for the view's map.
    Size DialogSize() const;

    int OnCreate() override;
    void OnSize(int width, int height) override;
    void OnPaint(const Rect& invalid) override;
    void OnTimer(int id) override;
    void OnMouse(const MouseEvent& event) override;

    // The map pixel that was clicked (valid after the dialog ended with OK).
    Point Result() const { return result_; }
    // A client point as a map pixel.
    Point ToMapPixel(Point client) const;

private:
    void DrawMiniature();

    JumpMapView& view_;
    Surface copy_; // the off-screen miniature at the client size
    Point result_;
};
