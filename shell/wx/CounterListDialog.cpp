/*
 * Builds a modal dialog around a CounterListBox and sizes it to its rows. BattleReplaced takes the
 * contents away again, whether or not the dialog is running.
 */
#include "shell/wx/CounterListDialog.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "shell/wx/CounterListBox.h"
#include "shell/wx/ListWidth.h"

CounterListDialog::CounterListDialog(wxWindow* parent, const UnitGroup& group,
                                     const MaskedBitmap* symbols)
    : wxDialog(parent, wxID_ANY, "Unit List Dialog") {
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    list_ =
        new CounterListBox(this, kList, group, symbols, Rgb(grey.Red(), grey.Green(), grey.Blue()));
    // The rows must be in before ListWidth measures the list below.
    list_->AddRows();
    // As wide as the longest unit's row, within the screen.
    list_->SetMinSize(wxSize(ListWidth(*list_, 320, 48), 10 * UnitListBox::kRowHeight + 4));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(list_, 1, wxEXPAND | wxALL, 8);
    top->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_CENTER | wxBOTTOM, 8);
    SetSizerAndFit(top);
    CentreOnParent();
}

void CounterListDialog::BattleReplaced() {
    // Emptied before the modal check, so a dialog that is not modal loses its records too;
    // EndModal is valid only while the dialog runs modally.
    list_->Forget();
    if (IsModal())
        EndModal(wxID_CANCEL);
}
