#pragma once
// The scenario editor's frame layer of the Command menu (301-325: the unit commands and
// the palette). Moving the selected units by a right click in Move mode is here; placing
// from the palette and the menu's commands come with the palette, and the root greys their
// items until then.

#include "scened/wx/EditorHexesFrame.h"

class EditorCommandFrame : public EditorHexesFrame {
public:
    explicit EditorCommandFrame(SettingsStore& settings) : EditorHexesFrame(settings) {}

    // The units selected in the panel go from the hot spot to (x, y), which becomes the hot
    // spot with them selected. Nothing happens when none is selected.
    void MoveSelected(int x, int y);
    // The palette's selected unit placed at (x, y): the palette comes with the next layer,
    // so there is nothing to place yet.
    void PlaceFromPalette(int /*x*/, int /*y*/) {}
};
