#include "shell/wx/CounterListDialog.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "shell/wx/CounterListBox.h"

CounterListDialog::CounterListDialog(wxWindow* parent, const UnitGroup& group,
                                     const MaskedBitmap* symbols)
    : wxDialog(parent, wxID_ANY, "Unit List Dialog") {
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    list_ =
        new CounterListBox(this, kList, group, symbols, Rgb(grey.Red(), grey.Green(), grey.Blue()));
    list_->SetMinSize(wxSize(320, 10 * UnitListBox::kRowHeight + 4));
    list_->AddRows();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(list_, 1, wxEXPAND | wxALL, 8);
    top->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_CENTER | wxBOTTOM, 8);
    SetSizerAndFit(top);
    CentreOnParent();
}
