#pragma once
// What placement asks of the palette of units not yet placed: its selected unit and taking
// that unit away (the palette then selects the next one). The editor's palette window
// answers it; tests give a list.

class OobNode;

class PaletteAccess {
public:
    virtual ~PaletteAccess() = default;
    // The selected unit's node; null when a formation or nothing is selected.
    virtual const OobNode* Selected() const = 0;
    // Takes the selected unit out of the palette and selects the next unit.
    virtual void TakeSelected() = 0;
};
