/*
 * Answers the Info menu's commands. The command report is refused to a player who may not see the
 * side on turn, while the victory report is open to both sides and can be positioned by a derived
 * frame before it appears.
 */
#include "shell/game/InfoFrame.h"

#include "ai/AiControl.h"
#include "shell/game/GameMapView.h"
#include "shell/game/VictoryDialog.h"

// clang-format off
wxBEGIN_EVENT_TABLE(InfoFrame, UnitsFrame)
    EVT_MENU(InfoFrame::kCommandReport, InfoFrame::OnCommandReport)
    EVT_MENU(InfoFrame::kStrength, InfoFrame::OnStrength)
    EVT_MENU(InfoFrame::kObjectives, InfoFrame::OnObjectives)
    EVT_MENU(InfoFrame::kLocations, InfoFrame::OnLocations)
    EVT_MENU(InfoFrame::kVictory, InfoFrame::OnVictory)
    EVT_UPDATE_UI_RANGE(InfoFrame::kCommandReport, InfoFrame::kVictory,
                        InfoFrame::OnOfferedCommand)
wxEND_EVENT_TABLE()
    // clang-format on

    InfoFrame::InfoFrame(SettingsStore& settings)
    : UnitsFrame(settings) {}

InfoFrame::~InfoFrame() = default;

void InfoFrame::OnCommandReport(wxCommandEvent&) {
    // Both tests look at the side on turn: it must be played here, and fog must not hide it.
    if (LocalSideMayAct() && !Battle().IsHiddenByFog(Battle().turn.side))
        ShowCommandReport();
    else
        ShowMessage("Invalid request for Command Report");
}

void InfoFrame::OnVictory(wxCommandEvent&) {
    ShowVictoryDialog();
}

void InfoFrame::ShowVictoryDialog() {
    VictoryDialog dialog(this, Battle());
    // The hook has to come before ShowModal, which returns only when the dialog has been closed.
    PlaceVictoryDialog(dialog);
    dialog.ShowModal();
}
