#include "display/ContentsView.h"

ContentsView::ContentsView(FireCheck& battle) : CounterView(battle) {}

void ContentsView::DrawHexRange(int firstX, int firstY, int columns, int rows) {
    // The 3D painter's order takes over here once the 3D views are built.
    CounterView::DrawHexRange(firstX, firstY, columns, rows);
}

void ContentsView::SetViewMode(ViewMode mode, bool keepCentre) {
    SwitchViewMode(mode, keepCentre);
}
