#pragma once
// Hexes > Add/Remove Objective: the nation that holds the hex, its value and its type.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/ObjectiveCell.h"
#include "scened/wx/EditorDialog.h"

class SetObjDialog : public EditorDialog {
public:
    SetObjDialog(wxWindow* parent, const ObjectiveCell& cell);

    bool TransferDataFromWindow() override;
    // The cell the dialog's values make (after OK).
    const ObjectiveCell& Cell() const { return cell_; }

private:
    ObjectiveCell cell_;
    std::vector<std::pair<std::string, std::int32_t>> nations_;
};
