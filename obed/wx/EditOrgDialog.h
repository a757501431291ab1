#pragma once
// The organisation dialog ("Edit Organization Dialog") for an existing formation: nation,
// echelon, name, a quality for every unit below and a picture set to re-pick from. Its
// lists and results come from EditOrgDialogState.

#include <wx/dialog.h>

#include "obed/EditOrgDialogState.h"

class wxButton;
class wxChoice;
class wxTextCtrl;

class EditOrgDialog : public wxDialog {
public:
    enum ControlId {
        kNation = 101,
        kCategory = 102,
        kName = 103,
        kQuality = 1009,
        kPictures = 1011,
    };
    static constexpr const char* kCaption = "Edit Organization Dialog";

    EditOrgDialog(wxWindow* parent, EditOrgDialogState state);

    // Reads the controls into the state and returns its result (on every way out).
    OrgChoice Collect();
    EditOrgDialogState& State() { return state_; }

private:
    void OnNation(wxCommandEvent& e);
    void OnHelp(wxCommandEvent& e);

    EditOrgDialogState state_;
    wxChoice* nation_ = nullptr;
    wxChoice* category_ = nullptr;
    wxTextCtrl* name_ = nullptr;
    wxChoice* quality_ = nullptr;
    wxChoice* pictures_ = nullptr;
    wxButton* ok_ = nullptr;
};
