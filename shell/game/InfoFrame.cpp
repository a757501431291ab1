#include "shell/game/InfoFrame.h"

#include "ai/AiControl.h"
#include "shell/game/GameMapView.h"
#include "shell/game/VictoryDialog.h"
#include "shell/wx/LocationDialog.h"
#include "shell/wx/ObjectiveDialog.h"
#include "shell/wx/StrengthDialog.h"

wxBEGIN_EVENT_TABLE(InfoFrame, UnitsFrame)
    EVT_MENU(InfoFrame::kCommandReport, InfoFrame::OnCommandReport)
        EVT_MENU(InfoFrame::kStrength, InfoFrame::OnStrength)
            EVT_MENU(InfoFrame::kObjectives, InfoFrame::OnObjectives)
                EVT_MENU(InfoFrame::kLocations, InfoFrame::OnLocations)
                    EVT_MENU(InfoFrame::kVictory, InfoFrame::OnVictory)
                        EVT_UPDATE_UI_RANGE(InfoFrame::kCommandReport, InfoFrame::kVictory,
                                            InfoFrame::OnOfferedCommand) wxEND_EVENT_TABLE()

                            InfoFrame::InfoFrame(SettingsStore& settings)
    : UnitsFrame(settings) {}

InfoFrame::~InfoFrame() = default;

void InfoFrame::CreateModelessWindows() {
    UnitsFrame::CreateModelessWindows();
    objectives_ = std::make_unique<ObjectiveDialog>(
        this, Battle(),
        std::make_unique<MemberCallbackFor<InfoFrame>>(this, &InfoFrame::OnObjectiveSelected));
    locations_ = std::make_unique<LocationDialog>(
        this, Battle(),
        std::make_unique<MemberCallbackFor<InfoFrame>>(this, &InfoFrame::OnLocationSelected));
}

void InfoFrame::DestroyModelessWindows() {
    locations_.reset();
    objectives_.reset();
    UnitsFrame::DestroyModelessWindows();
}

void InfoFrame::OnCommandReport(wxCommandEvent&) {
    if (LocalSideMayAct() && !Battle().IsHiddenByFog(Battle().turn.side))
        ShowCommandReport();
    else
        ShowMessage("Invalid request for Command Report");
}

void InfoFrame::OnStrength(wxCommandEvent&) {
    StrengthDialog dialog(this, Battle());
    dialog.ShowModal();
}

void InfoFrame::OnObjectives(wxCommandEvent&) {
    if (objectives_)
        objectives_->DoModal();
}

void InfoFrame::OnLocations(wxCommandEvent&) {
    if (!locations_)
        return;
    Map().ShowLocationLabels(true);
    locations_->DoModal();
    Map().ShowLocationLabels(false);
}

void InfoFrame::OnVictory(wxCommandEvent&) {
    ShowVictoryDialog();
}

void InfoFrame::ShowVictoryDialog() {
    VictoryDialog dialog(this, Battle());
    PlaceVictoryDialog(dialog);
    dialog.ShowModal();
}

int InfoFrame::OnObjectiveSelected() {
    const HexPos hex = objectives_ ? objectives_->SelectedHex() : HexPos{};
    if (hex != HexPos{-1, -1})
        CenterOnHex(hex.x, hex.y, false);
    return 0;
}

int InfoFrame::OnLocationSelected() {
    const HexPos hex = locations_ ? locations_->SelectedHex() : HexPos{};
    if (hex != HexPos{-1, -1})
        CenterOnHex(hex.x, hex.y, false);
    return 0;
}
