#pragma once
// The scenario editor's frame layer of the View menu (701-713, Shade 801-803, Highlight 902
// and 903, zoom 1400 and 1401). Its commands come with the editor's next layers; until then
// the root greys their items.

#include "scened/wx/EditorCommandFrame.h"

class EditorViewFrame : public EditorCommandFrame {
public:
    explicit EditorViewFrame(SettingsStore& settings) : EditorCommandFrame(settings) {}
};
