#pragma once
// The scenario editor's frame layer of the Units menu (501-507: reinforcements, releases,
// withdrawals, A/I mode). Its commands come with the editor's next layers; until then the
// root greys their items.

#include "scened/wx/EditorSettingsFrame.h"

class EditorUnitsFrame : public EditorSettingsFrame {
public:
    explicit EditorUnitsFrame(SettingsStore& settings) : EditorSettingsFrame(settings) {}
};
