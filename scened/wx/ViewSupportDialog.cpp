/*
 * Shows the rows of a SupportListModel in a list box and turns the buttons into calls on that
 * model. A button first copies the list box's selection into the model, then lets the model change
 * the entry, and ShowRows refills the box when the model reports a change.
 */
#include "scened/wx/ViewSupportDialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "shell/wx/HelpBook.h"

namespace {

constexpr const char* kCaption = "View Support Dialog";

} // namespace

ViewSupportDialog::ViewSupportDialog(wxWindow* parent, SupportList& support,
                                     std::function<void()> rebuildPalette)
    : wxDialog(parent, wxID_ANY, kCaption), model_(support),
      rebuildPalette_(std::move(rebuildPalette)) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Available Support:"), 0, wxLEFT | wxTOP, 8);
    list_ = new wxListBox(this, kList, wxDefaultPosition, wxSize(560, 200), 0, nullptr,
                          wxLB_SINGLE | wxLB_HSCROLL | wxLB_NEEDED_SB);
    top->Add(list_, 1, wxEXPAND | wxALL, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
    row->Add(new wxButton(this, kDelete, "Delete"), 0, wxALL, 4);
    row->Add(new wxButton(this, kIncrease, "Increase"), 0, wxALL, 4);
    row->Add(new wxButton(this, kDecrease, "Decrease"), 0, wxALL, 4);
    row->Add(new wxButton(this, wxID_HELP, "Help"), 0, wxALL, 4);
    top->Add(row, 0, wxALIGN_CENTER | wxBOTTOM, 4);
    SetSizerAndFit(top);
    ShowRows();
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { model_.Select(e.GetInt()); });
    Bind(wxEVT_BUTTON, &ViewSupportDialog::OnButton, this);
    CentreOnParent();
}

void ViewSupportDialog::ShowRows() {
    wxArrayString items;
    for (const SupportListModel::Row& r : model_.Rows())
        items.Add(wxString::FromUTF8(r.text));
    // Set replaces the strings and drops the list box's selection, so the model's is put back
    // afterwards. A negative index means no row is selected.
    list_->Set(items);
    if (model_.Selection() >= 0)
        list_->SetSelection(model_.Selection());
}

void ViewSupportDialog::OnButton(wxCommandEvent& e) {
    // The list box's own selection is what the designer sees.
    model_.Select(list_->GetSelection());
    switch (e.GetId()) {
    case kDelete:
        // Deletion frees a unit for the palette, so the palette is refilled as well; the callback
        // may be empty.
        if (model_.Delete()) {
            ShowRows();
            if (rebuildPalette_)
                rebuildPalette_();
        }
        break;
    case kIncrease:
        if (model_.Increase())
            ShowRows();
        break;
    case kDecrease:
        if (model_.Decrease())
            ShowRows();
        break;
    case wxID_HELP:
        HelpBook::ShowKeyword(kCaption);
        break;
    default:
        // OK arrives here too: skipping the event lets wxDialog's own handler close the dialog.
        e.Skip();
        break;
    }
}
