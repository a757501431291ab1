/*
 * Pairs begin and end calls on two windows, releasing the map last so that it still gathers
 * redraws the panel asks for while drawing.
 */
#include "display/DeferredDrawing.h"

#include "display/TerrainView.h"
#include "display/UnitPanel.h"

DeferredDrawing::DeferredDrawing(TerrainView& map, UnitPanel& panel) : map_(map), panel_(panel) {
    map_.BeginDeferredDrawing();
    panel_.BeginDeferredDrawing();
}

DeferredDrawing::~DeferredDrawing() {
    panel_.EndDeferredDrawing();
    map_.EndDeferredDrawing();
}

void DeferredDrawing::Flush() {
    Flush(map_, panel_);
}

void DeferredDrawing::Flush(TerrainView& map, UnitPanel& panel) {
    panel.FlushDrawing();
    map.FlushDrawing();
}
