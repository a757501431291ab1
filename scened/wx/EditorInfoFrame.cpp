#include "scened/wx/EditorInfoFrame.h"

#include "common/MemberCallback.h"
#include "display/MapView.h"
#include "rules/PhaseControl.h"
#include "shell/wx/LocationDialog.h"
#include "shell/wx/ObjectiveDialog.h"
#include "shell/wx/StrengthDialog.h"

EditorInfoFrame::EditorInfoFrame(SettingsStore& settings) : EditorUnitsFrame(settings) {
    Bind(wxEVT_MENU, &EditorInfoFrame::OnStrength, this, kStrength);
    Bind(wxEVT_MENU, &EditorInfoFrame::OnObjectives, this, kObjectives);
    Bind(wxEVT_MENU, &EditorInfoFrame::OnLocations, this, kLocations);
    Bind(wxEVT_UPDATE_UI, &EditorInfoFrame::OnUpdateInfo, this, kStrength, kLocations);
}

EditorInfoFrame::~EditorInfoFrame() = default;

void EditorInfoFrame::CreateModelessWindows() {
    EditorUnitsFrame::CreateModelessWindows();
    objectives_ =
        std::make_unique<ObjectiveDialog>(this, Scenario(),
                                          std::make_unique<MemberCallbackFor<EditorInfoFrame>>(
                                              this, &EditorInfoFrame::OnObjectiveSelected));
    locations_ =
        std::make_unique<LocationDialog>(this, Scenario(),
                                         std::make_unique<MemberCallbackFor<EditorInfoFrame>>(
                                             this, &EditorInfoFrame::OnLocationSelected));
}

void EditorInfoFrame::DestroyModelessWindows() {
    locations_.reset();
    objectives_.reset();
    EditorUnitsFrame::DestroyModelessWindows();
}

void EditorInfoFrame::OnStrength(wxCommandEvent&) {
    StrengthDialog dialog(this, Scenario());
    dialog.ShowModal();
}

void EditorInfoFrame::OnObjectives(wxCommandEvent&) {
    if (objectives_)
        objectives_->DoModal();
}

void EditorInfoFrame::OnLocations(wxCommandEvent&) {
    if (!locations_)
        return;
    Map().ShowLocationLabels(true);
    locations_->DoModal();
    Map().ShowLocationLabels(false);
}

void EditorInfoFrame::OnUpdateInfo(wxUpdateUIEvent& e) {
    e.Enable(true);
}

void EditorInfoFrame::CentreOnRow(HexPos hex) {
    if (hex != HexPos{-1, -1})
        CenterOnHex(hex.x, hex.y, false);
}

int EditorInfoFrame::OnObjectiveSelected() {
    CentreOnRow(objectives_ ? objectives_->SelectedHex() : HexPos{-1, -1});
    return 0;
}

int EditorInfoFrame::OnLocationSelected() {
    CentreOnRow(locations_ ? locations_->SelectedHex() : HexPos{-1, -1});
    return 0;
}
