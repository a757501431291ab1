#pragma once
// Scenario > Header...: the scenario's title, start date and time, first side, turns,
// visibility, ground conditions, background sounds, limits and victory levels. The
// window-free state fills it and takes the boxes back on OK.

#include <string>
#include <vector>

#include "scened/HeaderDialogState.h"
#include "scened/wx/EditorDialog.h"

class HeaderDialog : public EditorDialog {
public:
    // The background entries come from "sounds.dat"; the state is read back on OK.
    HeaderDialog(wxWindow* parent, HeaderDialogState& state,
                 const std::vector<std::string>& backgrounds);

    bool TransferDataFromWindow() override;

private:
    HeaderDialogState& state_;
    std::vector<std::pair<std::string, std::int32_t>> conditions_;
};
