#pragma once
// Where a map frame's children go, in the game and the scenario editor alike: the
// toolbar's rows at the top, the map view below them, the unit panel (125 pixels) under
// the map unless the map is full screen, the status bar at the bottom.

#include "platform/Rect.h"

struct MapLayout {
    static constexpr int kPanelHeight = 125;

    Rect map;
    Rect panel;
    bool panelShown = true;

    // The client area w x h, the toolbar's height t and the status bar's height s (0 when
    // the client area already leaves it out).
    static MapLayout For(int w, int h, int t, int s, bool fullScreen);
};
