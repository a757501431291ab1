/*
 * Binds two handlers to the list, both ending in SendOk, which has the dialog process a button
 * event at once. They keep a pointer to the dialog, which must outlive the list.
 */
#include "shell/wx/DoubleClickMeansOk.h"

#include <wx/dialog.h>
#include <wx/treectrl.h>

namespace {

void SendOk(wxDialog& dialog) {
    // A dialog without an affirmative button gets the plain OK id.
    const int id = dialog.GetAffirmativeId() == wxID_NONE ? wxID_OK : dialog.GetAffirmativeId();
    wxCommandEvent ok(wxEVT_BUTTON, id);
    ok.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(ok);
}

} // namespace

void DoubleClickMeansOk(wxDialog& dialog, wxWindow& list) {
    wxDialog* target = &dialog;
    list.Bind(wxEVT_LISTBOX_DCLICK, [target](wxCommandEvent& e) {
        // A double click below the last entry selects nothing: no OK then.
        if (e.GetInt() < 0)
            return;
        SendOk(*target);
    });
    list.Bind(wxEVT_TREE_ITEM_ACTIVATED, [target](wxTreeEvent& e) {
        if (!e.GetItem().IsOk())
            return;
        SendOk(*target);
    });
}
