#pragma once
// Shows a SurfaceWindow in a wxWidgets child window: a drawing area with its own
// horizontal and vertical scroll bars (hidden while edge scrolling is on), timers by id,
// mouse buttons, double clicks and capture, the wheel (Shift turns it sideways), cursors,
// and presenting that puts a buffer
// on the screen at once. The window keeps a copy of what it shows, so an exposed area is
// painted again without asking the SurfaceWindow.

#include <wx/scrolbar.h>
#include <wx/window.h>

#include <map>
#include <memory>

#include "platform/SurfaceWindow.h"
#include "platform/wx/WxTimerSet.h"

class WxWindowHost : public wxWindow, public WindowHost {
public:
    WxWindowHost(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);
    ~WxWindowHost() override;

    // The drawing area (the client area of the SurfaceWindow).
    wxWindow* DrawingArea() const { return area_; }
    wxScrollBar* ScrollBar(Orientation o) const {
        return o == Orientation::Horizontal ? hbar_ : vbar_;
    }
    // What the window shows, as the last presents left it.
    const Surface& Shown() const { return shown_; }

    Size ClientSize() const override;
    void StartTimer(int id, unsigned periodMs) override;
    void StopTimer(int id) override;
    void Present(const Surface& buffer, const Rect& r) override;
    void ScrollContents(int dx, int dy) override;
    void Invalidate(const Rect& r) override;
    void Validate(const Rect& r) override;
    void Update() override;
    void SetScrollRange(Orientation o, int max, bool redraw) override;
    void SetScrollPos(Orientation o, int pos, bool redraw) override;
    void ShowScrollBars(bool show) override;
    void SetCursor(const Cursor* cursor) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    bool HasCapture() const override;
    Point CursorScreenPos() const override;
    Size ScreenSize() const override;
    Point ClientOrigin() const override;
    // Ends the modal dialog the host lies in, if any.
    void EndDialog(DialogResult result) override;

protected:
    void ClientGone() override;

private:
    void LayoutChildren();
    void OnHostSize(wxSizeEvent& e);
    void OnAreaSize(wxSizeEvent& e);
    void OnAreaPaint(wxPaintEvent& e);
    void OnAreaMouse(wxMouseEvent& e);
    void OnAreaWheel(wxMouseEvent& e);
    void OnAreaSetCursor(wxSetCursorEvent& e);
    void OnCaptureLost(wxMouseCaptureLostEvent& e);
    void OnScroll(wxScrollEvent& e);
    void StopAllTimers();

    wxWindow* area_ = nullptr;
    wxScrollBar* hbar_ = nullptr;
    wxScrollBar* vbar_ = nullptr;
    bool barsShown_ = true;
    int max_[2] = {0, 0};
    // What the wheel turned along each axis short of a whole notch (touchpads send parts).
    int wheelRest_[2] = {0, 0};
    Surface shown_;
    bool painting_ = false;
    WxTimerSet timers_{[this](int id) {
        if (Client())
            Client()->OnTimer(id);
    }};
    std::unique_ptr<wxCursor> cursor_;
};
