#pragma once
// The palette of the scenario editor: a modeless window over the frame with the order of
// battle's units that the scenario does not hold yet (not on the map, in no scheduled
// reinforcement, not the type of a support entry), in their formations. Placement takes
// its selected unit; a formation item selected gives no unit. Its close box only hides it.

#include <wx/dialog.h>

#include "platform/Rect.h"
#include "scened/PaletteAccess.h"

class OrgTreeCtrl;
class ScenarioState;

class UnitDialog : public wxDialog, public PaletteAccess {
public:
    static constexpr int kTree = 101;
    static constexpr const char* kCaption = "Unit Dialog";
    static constexpr const char* kTitle = "Available Organizations";

    // The scenario is not owned and outlives the dialog.
    UnitDialog(wxWindow* parent, const ScenarioState& scenario);

    // Refills the tree and takes out every unit the scenario holds; the unit selected before
    // stays selected when it is still offered.
    void Rebuild();
    // Shows the palette without taking the focus from the frame, its centre at three
    // quarters of the screen's width and height.
    void ShowPalette(const Size& screen);

    const OobNode* Selected() const override;
    void TakeSelected() override;

    OrgTreeCtrl& Tree() const { return *tree_; }

private:
    void OnClose(wxCloseEvent& e);

    const ScenarioState& scenario_;
    OrgTreeCtrl* tree_ = nullptr;
};
