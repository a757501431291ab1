#pragma once
// What a drawing window is told about the mouse and its scroll bars.

#include <cstdint>
#include <optional>

#include "platform/Rect.h"

enum class MouseAction {
    Move,
    LeftDown,
    LeftUp,
    LeftDouble,
    RightDown,
    RightUp,
    RightDouble,
    MiddleDown,
    MiddleUp,
    Leave,
    CaptureLost,
};

struct MouseEvent {
    MouseAction action = MouseAction::Move;
    Point pos; // client pixels
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool leftDown = false; // button states during the event
    bool rightDown = false;
    // Whether the point lay in the client area when the player made the event, as the host
    // saw it then; unset: the window judges by its size now. A release held through a wait
    // whose point the window has scrolled out of view since was still made inside.
    std::optional<bool> inside;
    // What the point meant to the window when the event came, in the window's own terms
    // (SurfaceWindow::NoteMouse): a held event is carried out against what the player saw.
    bool noted = false;
    std::int64_t note[4] = {0, 0, 0, 0};
};

enum class Orientation { Horizontal, Vertical };

// Scroll-bar requests: one line or page towards the start or the end, the thumb dragged
// (track) or dropped (position), either end, or the end of a scroll action.
enum class ScrollCode {
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    ThumbPosition,
    ThumbTrack,
    Top,
    Bottom,
    EndScroll,
};
