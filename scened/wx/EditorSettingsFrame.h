#pragma once
// The scenario editor's frame layer of the Settings menu (1001-1011, Initial View 1101-1105). Its
// commands come with the editor's next layers; until then the root greys their items.

#include "scened/wx/EditorFrame.h"

class EditorSettingsFrame : public EditorFrame {
public:
    explicit EditorSettingsFrame(SettingsStore& settings) : EditorFrame(settings) {}
};
