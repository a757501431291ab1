#pragma once
// The toolkit-neutral base of every drawing window. The window logic (scrolling, buffers,
// the map view's layers) derives from SurfaceWindow and is told about timers, mouse,
// scroll bars, size and paint through virtual handlers; it reaches the screen only through
// the WindowHost it is created on: a wxWidgets child window in the programs (WxWindowHost)
// or a HeadlessHost in tests, which presents into a surface the test reads.
//
// Every service does nothing until the window is created on a host, and after the host
// is gone.

#include "platform/Cursor.h"
#include "platform/InputEvents.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

class WindowHost;

// How a window run as a modal dialog ended.
enum class DialogResult { Ok, Cancel };

class SurfaceWindow {
public:
    SurfaceWindow() = default;
    virtual ~SurfaceWindow();
    SurfaceWindow(const SurfaceWindow&) = delete;
    SurfaceWindow& operator=(const SurfaceWindow&) = delete;

    // Binds the window to its host and runs the creation chain (OnCreate, each layer calling
    // its base first). False when OnCreate fails; the window then stays unbound.
    bool Create(WindowHost& host);
    bool IsCreated() const { return host_ != nullptr; }
    WindowHost* Host() const { return host_; }

    // Handlers; the bodies here do nothing. A layer that overrides one calls its base's.
    virtual int OnCreate() { return 0; } // -1 refuses creation
    virtual void OnSize(int /*width*/, int /*height*/) {}
    virtual void OnPaint(const Rect& /*invalid*/) {}
    virtual void OnTimer(int /*id*/) {}
    virtual void OnMouse(const MouseEvent& /*event*/) {}
    virtual void OnHScroll(ScrollCode /*code*/, int /*pos*/) {}
    virtual void OnVScroll(ScrollCode /*code*/, int /*pos*/) {}
    // The mouse wheel turned by whole notches along an axis: steps above 0 towards the end
    // (down or right), below 0 towards the start.
    virtual void OnMouseWheel(Orientation /*o*/, int /*steps*/) {}
    // The pointer is over the client area: show the window's cursor; false leaves the
    // host's default.
    virtual bool OnSetCursor() { return false; }
    // The host is going away (its window is being destroyed).
    virtual void OnHostDestroyed() {}
    // Where the content the window shows starts, in its own pixels (a scrolled window's
    // scroll offset): a mouse event held during a wait is delivered at the same point of
    // the content even when the window has scrolled meanwhile.
    virtual Point ContentOffset() const { return {}; }
    // The host calls this as a mouse event comes, before it may hold it through a wait: the
    // window notes in the event what it showed under the point then (MouseEvent::note).
    virtual void NoteMouse(MouseEvent& /*event*/) {}

    // Services of the host.
    Size ClientSize() const;
    void StartTimer(int id, unsigned periodMs);
    void StopTimer(int id);
    // Copies rectangle r (client pixels) of the buffer to the same place on the screen, at
    // once. The buffer's pixel (x, y) is client pixel (x, y).
    void PresentBuffer(const Surface& buffer, const Rect& r);
    // Moves what the screen shows by (dx, dy) and marks the uncovered strip invalid.
    void ScrollContents(int dx, int dy);
    void Invalidate(const Rect& r);
    void InvalidateAll();
    void Validate(const Rect& r);
    void Update(); // paints what is invalid, before returning
    void SetScrollRange(Orientation o, int max, bool redraw);
    void SetScrollPos(Orientation o, int pos, bool redraw);
    void ShowScrollBars(bool show);
    void SetCursor(const Cursor* cursor);
    void CaptureMouse();
    void ReleaseMouse();
    bool HasCapture() const;
    Point CursorScreenPos() const;
    Size ScreenSize() const;
    Point ClientOrigin() const; // screen position of client pixel (0, 0)
    // Ends the modal dialog that hosts the window, with that result; does nothing on a
    // host that runs no dialog.
    void EndDialog(DialogResult result);
    // Waits ms milliseconds in the middle of a handler (an animation's frame, a pause),
    // as the host waits: the toolkit's host keeps the program answering meanwhile, the
    // headless host only sleeps on the installed clock. Without a host it sleeps too.
    void Wait(unsigned ms);

private:
    friend class WindowHost;
    WindowHost* host_ = nullptr;
};

class WindowHost {
public:
    virtual ~WindowHost();

    virtual Size ClientSize() const = 0;
    virtual void StartTimer(int id, unsigned periodMs) = 0;
    virtual void StopTimer(int id) = 0;
    virtual void Present(const Surface& buffer, const Rect& r) = 0;
    virtual void ScrollContents(int dx, int dy) = 0;
    virtual void Invalidate(const Rect& r) = 0;
    virtual void Validate(const Rect& r) = 0;
    virtual void Update() = 0;
    virtual void SetScrollRange(Orientation o, int max, bool redraw) = 0;
    virtual void SetScrollPos(Orientation o, int pos, bool redraw) = 0;
    virtual void ShowScrollBars(bool show) = 0;
    virtual void SetCursor(const Cursor* cursor) = 0;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    virtual bool HasCapture() const = 0;
    virtual Point CursorScreenPos() const = 0;
    virtual Size ScreenSize() const = 0;
    virtual Point ClientOrigin() const = 0;
    // Hosts that run the window as a modal dialog end it here; the others ignore it.
    virtual void EndDialog(DialogResult) {}
    // Waits ms milliseconds; here a sleep on the installed clock.
    virtual void Wait(unsigned ms);

    SurfaceWindow* Client() const { return client_; }

protected:
    // The window was destroyed before its host: forget it and its timers.
    virtual void ClientGone() {}
    // Ends the binding from the host's side (call from the derived destructor).
    void DetachClient();

private:
    friend class SurfaceWindow;
    SurfaceWindow* client_ = nullptr;
};
