/*
 * Keeps a list box and a scenario list in step through row numbers: the derived class supplies
 * count, formation and removal, and this class decides when to call them and what to show.
 */
#include "scened/wx/FormationEventDialog.h"

#include <wx/listbox.h>

#include "scened/wx/EditorDialog.h"
#include "shell/wx/DoubleClickMeansOk.h"

FormationEventDialog::FormationEventDialog(wxWindow* parent, const std::string& caption,
                                           ScenarioState& scenario, Show show)
    : EditorListDialog(parent, caption, {{kDelete, "Delete"}}), scenario_(scenario),
      show_(std::move(show)) {
    DoubleClickMeansOk(*this, *List());
}

void FormationEventDialog::Place() {
    EditorDialog::PlaceAtThreeQuarters(*this);
}

void FormationEventDialog::ShowRow(int row) {
    if (!show_)
        return;
    // A row outside the list, such as -1 for no selection, passes null.
    show_(row >= 0 && static_cast<std::size_t>(row) < Count()
              ? FormationAt(static_cast<std::size_t>(row))
              : nullptr);
}

void FormationEventDialog::OnRowSelected(int row) {
    ShowRow(row);
}

void FormationEventDialog::OnButton(int id) {
    const int row = Selection();
    if (id != kDelete || row < 0 || static_cast<std::size_t>(row) >= Count())
        return;
    // The entry goes first, so that ShowRow looks up the row returned by DeleteRow in the
    // shortened list.
    RemoveAt(static_cast<std::size_t>(row));
    SetChanged();
    ShowRow(DeleteRow(row));
}

void FormationEventDialog::OnCancel() {
    if (show_)
        show_(nullptr);
}
