#include "scened/wx/SetObjDialog.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "platform/FileLookup.h"
#include "scened/EditText.h"
#include "scened/ObjectiveChoice.h"

SetObjDialog::SetObjDialog(wxWindow* parent, const ObjectiveCell& cell)
    : EditorDialog(parent, "Set Objective Dialog"), cell_(cell) {
    // A nation is offered when its folder is in the working folder or the data folder.
    nations_ = ObjectiveChoice::Nations(
        [](const std::string& keyword) { return FileLookup::Exists(keyword); });
    std::vector<std::string> names;
    int selected = -1;
    for (std::size_t i = 0; i < nations_.size(); ++i) {
        names.push_back(nations_[i].first);
        if (nations_[i].second == cell.owner)
            selected = static_cast<int>(i);
    }
    wxFlexGridSizer* g = Grid();
    AddChoice(g, 101, "Nation", names, selected);
    AddEdit(g, 102, "Value", std::to_string(cell.value));
    AddChoice(g, 1024, "Type", {"Normal", "Exit", "Capture"},
              ObjectiveChoice::TypeIndex(cell.kind));
    Finish(g);
}

bool SetObjDialog::TransferDataFromWindow() {
    // A nation the list does not offer (its folder is missing) stays as it was.
    const int n = Selection(101, -1);
    const std::int32_t nation = n >= 0 && n < static_cast<int>(nations_.size())
                                    ? nations_[static_cast<std::size_t>(n)].second
                                    : cell_.owner;
    const std::int32_t value = EditText::ToInt(EditText::Cut(Text(102), 9));
    const std::int32_t kind = Selection(1024, ObjectiveChoice::TypeIndex(cell_.kind));
    cell_ = ObjectiveChoice::Normalize(nation, value, kind);
    return true;
}
