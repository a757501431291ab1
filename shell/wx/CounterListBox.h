#pragma once
// A unit list over its own copies of a group's unit records, in group order: each row the
// type's name and, for a unit that is not a weapon and has a formation, ", " and the
// formation's name.

#include <vector>

#include "common/PlacedUnit.h"
#include "common/UnitGroup.h"
#include "shell/wx/UnitListBox.h"

class CounterListBox : public UnitListBox {
public:
    CounterListBox(wxWindow* parent, wxWindowID id, const UnitGroup& group,
                   const MaskedBitmap* symbols, Colour grey);

    // One row per record.
    void AddRows();
    // No records and no rows: the records' types were the order of battle's.
    void Forget();
    // The record of a row; -1 gives the last one; null outside the list.
    const PlacedUnit* UnitAt(int row) const override;

    static std::string RowText(const PlacedUnit& unit);

private:
    std::vector<PlacedUnit> units_;
};
