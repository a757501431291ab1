#pragma once
// The scenario editor's frame layer of the Info menu (601-603: strengths, objectives,
// locations). Its commands come with the editor's next layers; until then the root greys
// their items.

#include "scened/wx/EditorUnitsFrame.h"

class EditorInfoFrame : public EditorUnitsFrame {
public:
    explicit EditorInfoFrame(SettingsStore& settings) : EditorUnitsFrame(settings) {}
};
