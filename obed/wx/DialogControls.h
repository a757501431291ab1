#pragma once
// Small helpers the editor's dialogs share: filling a drop-down list from its items and
// laying out a labelled row.

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "obed/DialogList.h"

// Replaces the list's items; selects `selection` (none when -1).
inline void FillChoice(wxChoice* choice, const DialogList& items, int selection) {
    choice->Clear();
    for (const DialogListItem& item : items)
        choice->Append(wxString::FromUTF8(item.text));
    choice->SetSelection(selection >= 0 && selection < int(items.size()) ? selection : wxNOT_FOUND);
}

// The data of the selected item, -1 when none is selected.
inline int SelectedData(const wxChoice* choice, const DialogList& items) {
    const int i = choice->GetSelection();
    return i >= 0 && i < int(items.size()) ? items[std::size_t(i)].data : -1;
}

inline void AddRow(wxWindow* parent, wxFlexGridSizer* grid, const char* label, wxWindow* control) {
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
}
