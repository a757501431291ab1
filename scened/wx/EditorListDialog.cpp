/*
 * Runs a modal list whose rows and reactions come from the derived class. Each ShowModal refills
 * the list from Rows(), and list and button events are then passed to the virtual hooks. A hook
 * that edits something calls SetChanged, and the caller reads Changed() after the run; Cancel does
 * not clear that flag, only the next run does.
 */
#include "scened/wx/EditorListDialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "scened/ScheduleEdit.h"
#include "scened/wx/EditorDialog.h"
#include "shell/wx/CancelButtonMeansCancel.h"
#include "shell/wx/HelpBook.h"

EditorListDialog::EditorListDialog(wxWindow* parent, const std::string& caption,
                                   const std::vector<std::pair<int, std::string>>& buttons)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(caption)), caption_(caption) {
    list_ = new wxListBox(this, kList, wxDefaultPosition, wxSize(520, 220), 0, nullptr,
                          wxLB_SINGLE | wxLB_HSCROLL | wxLB_NEEDED_SB);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
    for (const auto& [id, text] : buttons)
        row->Add(new wxButton(this, id, wxString::FromUTF8(text)), 0, wxALL, 4);
    row->Add(new wxButton(this, wxID_HELP, "Help"), 0, wxALL, 4);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(list_, 1, wxEXPAND | wxALL, 8);
    top->Add(row, 0, wxALIGN_CENTER | wxBOTTOM, 4);
    SetSizerAndFit(top);
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        if (e.GetInt() >= 0)
            OnRowSelected(e.GetInt());
    });
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& e) {
        e.Skip(); // a list where a double click means OK hears it too
        if (e.GetInt() >= 0)
            OnRowDoubleClicked(e.GetInt());
    });
    // Button events travel up from the buttons to the dialog, so one binding serves them all. OK
    // is skipped on to wx, whose own handling closes the dialog; without that it would stay open.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
        if (e.GetId() == wxID_HELP)
            HelpBook::ShowKeyword(caption_);
        else if (e.GetId() == wxID_OK)
            e.Skip();
        else
            OnButton(e.GetId());
    });
    EscapeAndCloseMeanCancel(*this, [this] { Cancel(); });
}

int EditorListDialog::ShowModal() {
    changed_ = false;
    wxArrayString items;
    for (const std::string& r : Rows())
        items.Add(wxString::FromUTF8(r));
    list_->Set(items);
    Place();
    return wxDialog::ShowModal();
}

void EditorListDialog::Place() {
    CentreOnParent();
}

int EditorListDialog::Selection() const {
    const int s = list_->GetSelection();
    return s == wxNOT_FOUND ? -1 : s;
}

void EditorListDialog::SetRowText(int row, const std::string& text) {
    if (row < 0 || row >= static_cast<int>(list_->GetCount()))
        return;
    // Read before the text is replaced, in case the replacement drops the selection.
    const bool selected = list_->IsSelected(row);
    list_->SetString(static_cast<unsigned>(row), wxString::FromUTF8(text));
    if (selected)
        list_->SetSelection(row);
}

int EditorListDialog::DeleteRow(int row) {
    if (row < 0 || row >= static_cast<int>(list_->GetCount()))
        return Selection();
    list_->Delete(static_cast<unsigned>(row));
    // The count passed is the one after the deletion: removing row 2 of 3 passes 2 and 2, and row
    // 1, the new last, is selected.
    const int next = ScheduleEdit::SelectionAfterDelete(row, static_cast<int>(list_->GetCount()));
    if (next >= 0)
        list_->SetSelection(next);
    else
        list_->SetSelection(wxNOT_FOUND);
    return next;
}

void EditorListDialog::Cancel() {
    // The hook runs while the dialog is still modal; EndModal is valid only then, hence the test
    // after it.
    OnCancel();
    if (IsModal())
        EndModal(wxID_CANCEL);
}
