#pragma once
// "Unit List Dialog": the units of one reinforcement group in a unit list, with an OK
// button; centred over its parent. The group is the battle's: when the battle is read
// again the list empties and the dialog ends.

#include <wx/dialog.h>

#include "platform/Colour.h"
#include "shell/wx/ShowsBattle.h"

class CounterListBox;
class MaskedBitmap;
struct UnitGroup;

class CounterListDialog : public wxDialog, public ShowsBattle {
public:
    static constexpr int kList = 101;

    CounterListDialog(wxWindow* parent, const UnitGroup& group, const MaskedBitmap* symbols);

    CounterListBox* List() const { return list_; }
    void BattleReplaced() override;

private:
    CounterListBox* list_ = nullptr;
};
