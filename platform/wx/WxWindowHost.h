#pragma once
// Shows a SurfaceWindow in a wxWidgets child window: a drawing area with its own
// horizontal and vertical scroll bars (hidden while edge scrolling is on), timers by id,
// mouse buttons, double clicks and capture, the pointer's moves (its coming in among them,
// and its place read again after each motion the toolkit reports, which may report one late
// and drop the next), the wheel (Shift turns it sideways), cursors,
// and presenting that puts a buffer
// on the screen at once. The window keeps a copy of what it shows, so an exposed area is
// painted again without asking the SurfaceWindow.
//
// Waiting (an animation's frame, a pause) runs the toolkit's events meanwhile
// (WxEventWait). During a wait the window paints only from its copy, so the picture stays
// the one presented last, and it holds its input, scrolling, size changes and timers for
// the SurfaceWindow until the wait has ended, in the order they came, and input that comes
// after the wait while held work waits lines up behind it. A mouse event keeps what the
// player did as it came: the point in the content, whether it lay in the window, the
// window's own note of what it showed there (SurfaceWindow::NoteMouse), and the modifier
// keys, which its handlers read (WxInputKeys). A host whose window only shows what the
// program is (the toolbar) may be told to answer at once instead.

#include <wx/scrolbar.h>
#include <wx/window.h>

#include <functional>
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
    void Wait(unsigned ms) override;

    // Whether the window holds its input, size and timers during a wait (the default) or
    // answers them at once.
    void SetHeldDuringWaits(bool held);

protected:
    void ClientGone() override;

private:
    void LayoutChildren();
    void OnHostSize(wxSizeEvent& e);
    void OnAreaSize(wxSizeEvent& e);
    void OnAreaPaint(wxPaintEvent& e);
    void OnAreaMouse(wxMouseEvent& e);
    // A mouse event noted as it came and carried out (or held).
    void SendMouse(MouseEvent m);
    // The pointer's place read after a motion: told as a move when it differs from the
    // last move told.
    void ReadPointer();
    void OnAreaWheel(wxMouseEvent& e);
    void OnAreaSetCursor(wxSetCursorEvent& e);
    void OnCaptureLost(wxMouseCaptureLostEvent& e);
    void OnScroll(wxScrollEvent& e);
    void StopAllTimers();
    void ApplyAreaSize();
    // Runs `deliver` now, or after the wait that is running when the window holds.
    void Deliver(std::function<void()> deliver);
    bool Holding() const;

    wxWindow* area_ = nullptr;
    wxScrollBar* hbar_ = nullptr;
    wxScrollBar* vbar_ = nullptr;
    bool barsShown_ = true;
    int max_[2] = {0, 0};
    // What the wheel turned along each axis short of a whole notch (touchpads send parts).
    int wheelRest_[2] = {0, 0};
    Surface shown_;
    bool painting_ = false;
    bool heldDuringWaits_ = true;
    bool sizeHeld_ = false;
    bool paintHeld_ = false;
    bool pointerReadQueued_ = false;
    Point lastMove_{-1, -1}; // the place of the last move told
    Rect heldPaint_;         // what the window painted from its copy during a wait
    WxTimerSet timers_{[this](int id) {
        if (Client())
            Client()->OnTimer(id);
    }};
    std::unique_ptr<wxCursor> cursor_;
};
