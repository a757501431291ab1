#pragma once
// "Reinforce Dialog": the arrival date, probability, arrival hex ("x y"), scatter and
// protection of a reinforcement being added or changed. The values are read back into the
// given state on OK.

#include "scened/ReinforceDialogState.h"
#include "scened/wx/EditorDialog.h"

class ReinforceDialog : public EditorDialog {
public:
    static constexpr std::array<int, 5> kDateIds = {101, 102, 103, 104, 105};
    static constexpr int kProbability = 106, kLocation = 107, kScatter = 108, kProtection = 109;

    ReinforceDialog(wxWindow* parent, ReinforceDialogState& values);

    bool TransferDataFromWindow() override;

private:
    ReinforceDialogState& values_;
};
