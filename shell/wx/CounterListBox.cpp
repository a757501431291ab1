/*
 * Copies the group's units when built; the rows come only with AddRows, which makes one text per
 * copy. Row number and index in units_ are the same, and UnitAt relies on that.
 */
#include "shell/wx/CounterListBox.h"

#include "common/OobNode.h"
#include "common/UnitNode.h"

CounterListBox::CounterListBox(wxWindow* parent, wxWindowID id, const UnitGroup& group,
                               const MaskedBitmap* symbols, Colour grey)
    : UnitListBox(parent, id, symbols, grey) {
    for (const PlacedUnit& u : group.units)
        units_.push_back(u);
}

std::string CounterListBox::RowText(const PlacedUnit& unit) {
    // A record without a type still takes up a row, an empty one, so the rows after it keep their
    // numbers.
    if (!unit.type)
        return {};
    const OobNode& type = *unit.type;
    std::string text = type.Name().str();
    if (type.Kind() != OobKind::kWeapon && type.Parent())
        text += ", " + type.Parent()->Name().str();
    return text;
}

void CounterListBox::AddRows() {
    std::vector<std::string> rows;
    for (const PlacedUnit& u : units_)
        rows.push_back(RowText(u));
    SetRows(std::move(rows));
}

void CounterListBox::Forget() {
    units_.clear();
    SetRows({});
}

const PlacedUnit* CounterListBox::UnitAt(int row) const {
    if (units_.empty())
        return nullptr;
    // Answered before the range check, which would reject -1: with three records it gives index 2.
    if (row == -1)
        return &units_.back();
    if (row < 0 || row >= static_cast<int>(units_.size()))
        return nullptr;
    return &units_[static_cast<std::size_t>(row)];
}
