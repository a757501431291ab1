/*
 * Runs the unit and formation dialogs modally for the editing commands, each on a state made from
 * the node concerned, and returns true for OK with the answer in choice.
 */
#include "obed/wx/WxOobDialogs.h"

#include "common/OrderOfBattle.h"
#include "common/UnitNode.h"
#include "obed/wx/EditOrgDialog.h"
#include "obed/wx/OrgUnitDialog.h"

namespace {
// Collect comes before the test of the result because it also writes the controls into the
// dialog's state. After Cancel, choice keeps what the caller put in it.
bool RunUnitDialog(OrgUnitDialog& dialog, UnitChoice& choice) {
    const bool ok = dialog.ShowModal() == wxID_OK;
    const UnitChoice collected = dialog.Collect();
    if (ok)
        choice = collected;
    return ok;
}
} // namespace

bool WxOobDialogs::RunAdd(OobNode* parent, UnitChoice& choice) {
    OrgUnitDialog dialog(
        parent_,
        OrgUnitDialogState::ForAdd(parent, oob_.Weapons(), oob_.Vehicles(), catalog_, folders_),
        sheet_);
    return RunUnitDialog(dialog, choice);
}

bool WxOobDialogs::RunEditUnit(UnitNode& unit, UnitChoice& choice) {
    OrgUnitDialog dialog(
        parent_,
        OrgUnitDialogState::ForEdit(unit, oob_.Weapons(), oob_.Vehicles(), catalog_, folders_),
        sheet_);
    return RunUnitDialog(dialog, choice);
}

bool WxOobDialogs::RunEditOrg(FormationNode& formation, OrgChoice& choice) {
    EditOrgDialog dialog(parent_, EditOrgDialogState(formation, catalog_, folders_));
    const bool ok = dialog.ShowModal() == wxID_OK;
    // Same order as in RunUnitDialog: collect, then hand over on OK.
    const OrgChoice collected = dialog.Collect();
    if (ok)
        choice = collected;
    return ok;
}
