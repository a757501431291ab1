#pragma once
// What a drawing window is told about the mouse and its scroll bars.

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
