#pragma once
// A window host with no display: a fixed client size, a screen surface that receives what
// the window presents, timers that fire only when the test fires them, and scroll bars,
// cursor and capture kept as state the test can read. Window layers run on it unchanged.

#include <map>
#include <optional>
#include <vector>

#include "platform/Region.h"
#include "platform/SurfaceWindow.h"

class HeadlessHost : public WindowHost {
public:
    HeadlessHost(int width, int height);
    ~HeadlessHost() override;

    // What the screen shows.
    const Surface& Screen() const { return screen_; }

    // Driving the window.
    void Resize(int width, int height);
    bool FireTimer(int id); // false when the timer is not running
    bool TimerRunning(int id) const { return timers_.count(id) != 0; }
    unsigned TimerPeriod(int id) const;
    void SendMouse(const MouseEvent& e);
    void SendScroll(Orientation o, ScrollCode code, int pos = 0);
    void SendWheel(Orientation o, int steps);
    bool HoverCursor(); // the pointer enters the client area: the window's OnSetCursor
    void SetCursorScreenPos(Point p) { cursorPos_ = p; }
    void SetScreenSize(Size s) { screenSize_ = s; }
    void SetClientOrigin(Point p) { origin_ = p; }

    // Reading back.
    struct ScrollBar {
        int max = 0;
        int pos = 0;
    };
    const ScrollBar& Bar(Orientation o) const { return bars_[o == Orientation::Vertical]; }
    bool ScrollBarsShown() const { return barsShown_; }
    const Cursor* CurrentCursor() const { return cursor_; }
    const Region& InvalidRegion() const { return invalid_; }
    const std::vector<Rect>& Presented() const { return presented_; }
    void ClearPresented() { presented_.clear(); }
    int PaintCount() const { return paints_; }
    int ScrollCount() const { return scrolls_; }
    // How the window asked to end its dialog, if it did.
    const std::optional<DialogResult>& EndedDialog() const { return endedDialog_; }

    Size ClientSize() const override { return screen_.GetSize(); }
    void StartTimer(int id, unsigned periodMs) override { timers_[id] = periodMs; }
    void StopTimer(int id) override { timers_.erase(id); }
    void Present(const Surface& buffer, const Rect& r) override;
    void ScrollContents(int dx, int dy) override;
    void Invalidate(const Rect& r) override;
    void Validate(const Rect& r) override;
    void Update() override;
    void SetScrollRange(Orientation o, int max, bool redraw) override;
    void SetScrollPos(Orientation o, int pos, bool redraw) override;
    void ShowScrollBars(bool show) override { barsShown_ = show; }
    void SetCursor(const Cursor* cursor) override { cursor_ = cursor; }
    void CaptureMouse() override { captured_ = true; }
    void ReleaseMouse() override { captured_ = false; }
    bool HasCapture() const override { return captured_; }
    Point CursorScreenPos() const override { return cursorPos_; }
    Size ScreenSize() const override { return screenSize_; }
    Point ClientOrigin() const override { return origin_; }
    void EndDialog(DialogResult result) override { endedDialog_ = result; }

protected:
    void ClientGone() override;

private:
    Surface screen_;
    std::map<int, unsigned> timers_;
    ScrollBar bars_[2];
    bool barsShown_ = true;
    const Cursor* cursor_ = nullptr;
    bool captured_ = false;
    Point cursorPos_;
    Size screenSize_;
    Point origin_;
    Region invalid_;
    std::vector<Rect> presented_;
    int paints_ = 0;
    int scrolls_ = 0;
    std::optional<DialogResult> endedDialog_;
};
