#pragma once
// The map view's contents layer: the hex contents of the 3D views and the switch between
// view modes. The 3D drawing is not built yet: in every mode the counters of the layer
// below are drawn.

#include "display/CounterView.h"

class ContentsView : public CounterView {
public:
    explicit ContentsView(FireCheck& battle);

    void DrawHexRange(int firstX, int firstY, int columns, int rows) override;
    // The View menu's switch; with keepCentre the view stays centred where it was.
    void SetViewMode(ViewMode mode, bool keepCentre);
};
