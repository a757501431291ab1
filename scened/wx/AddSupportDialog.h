#pragma once
// "Support Dialog": the delays, number, missions and first-turn availability of a support
// entry being made from a unit of the palette; the entry is built from its texts on OK.

#include "scened/SupportDefaults.h"
#include "scened/wx/EditorDialog.h"

class AddSupportDialog : public EditorDialog {
public:
    static constexpr int kMinimumDelay = 1006, kMaximumDelay = 1007, kNumber = 1025,
                         kMissions = 1011, kAvailable = 1017;

    AddSupportDialog(wxWindow* parent, const UnitNode& unit);

    bool TransferDataFromWindow() override;

    // The entry read on OK.
    const SupportEntry& Entry() const { return entry_; }

private:
    const UnitNode& unit_;
    SupportEntry entry_;
};
