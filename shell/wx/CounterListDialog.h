#pragma once
// "Unit List Dialog": the units of one reinforcement group in a unit list, with an OK
// button; centred over its parent.

#include <wx/dialog.h>

#include "platform/Colour.h"

class CounterListBox;
class MaskedBitmap;
struct UnitGroup;

class CounterListDialog : public wxDialog {
public:
    static constexpr int kList = 101;

    CounterListDialog(wxWindow* parent, const UnitGroup& group, const MaskedBitmap* symbols);

    CounterListBox* List() const { return list_; }

private:
    CounterListBox* list_ = nullptr;
};
