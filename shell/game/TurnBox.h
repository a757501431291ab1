#pragma once
// The turn box: a borderless 266 x 137 picture in the middle of the screen that announces
// the side to move and the turn (of the last turn) when a phase begins. A left click or a
// key ends it with OK, Esc and the close box with Cancel. With auto-close on it ends itself
// after one second (timer 2); a right click switches auto-close: on, it also ends the box at
// once; off, it stops the timer and the box stays. Auto-close keeps its value for the life
// of the object (the frame's).

#include <functional>
#include <memory>

#include <wx/weakref.h>

#include "display/MemoryBitmap.h"
#include "platform/Rect.h"

class ScenarioState;
class wxDialog;

class TurnBox {
public:
    static constexpr int kCloseTimer = 2;
    static constexpr unsigned kCloseMs = 1000;

    TurnBox(wxWindow* parent, const ScenarioState& battle);
    ~TurnBox();

    // Runs the box modally: wxID_OK or wxID_CANCEL. A box already running is not run twice.
    int DoModal();
    bool IsOpen() const;
    // Ends a running box with OK, as its OK command does; nothing when none runs.
    void EndWithOk();
    bool AutoClose() const { return autoClose_; }
    // The screen's size, replaced by tests (the system's display otherwise).
    void SetScreenSizeSource(std::function<Size()> source) { screenSize_ = std::move(source); }
    wxDialog* Window() const { return window_.get(); }

private:
    class Screen;
    friend class Screen;

    void End(int result);
    void OnRightClick();

    wxWindow* parent_;
    const ScenarioState& battle_;
    MemoryBitmap picture_;
    bool autoClose_ = false;
    bool ending_ = false;
    std::function<Size()> screenSize_;
    wxWeakRef<wxDialog> window_;
    Screen* screen_ = nullptr;
};
