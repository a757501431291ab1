/*
 * Stacks the map and the panel below the toolbar, both over the full width.
 */
#include "shell/MapLayout.h"

#include <algorithm>

MapLayout MapLayout::For(int w, int h, int t, int s, bool fullScreen) {
    MapLayout l;
    w = std::max(w, 0);
    // With h 600, t 30 and s 20 the map is 425 high, or 550 in full screen; a window too low gives
    // 0.
    const int mapHeight = std::max(h - t - s - (fullScreen ? 0 : kPanelHeight), 0);
    l.map = Rect::FromSize(0, t, w, mapHeight);
    l.panelShown = !fullScreen;
    l.panel = Rect::FromSize(0, t + mapHeight, w, kPanelHeight);
    return l;
}
