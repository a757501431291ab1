#pragma once
// Where the frame's children go: the toolbar's rows at the top, the map view below them,
// the unit panel (125 pixels) under the map unless the map is full screen, the status bar
// at the bottom.

#include "platform/Rect.h"

struct EditorLayout {
    static constexpr int kPanelHeight = 125;

    Rect map;
    Rect panel;
    bool panelShown = true;

    // The client area w x h, the toolbar's height t and the status bar's height s (0 when
    // the client area already leaves it out).
    static EditorLayout For(int w, int h, int t, int s, bool fullScreen);
};
