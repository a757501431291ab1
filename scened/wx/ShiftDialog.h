#pragma once
// Hexes > Shift Units on Map: the columns and rows to move everything by.

#include <cstdint>

#include "scened/wx/EditorDialog.h"

class ShiftDialog : public EditorDialog {
public:
    explicit ShiftDialog(wxWindow* parent);

    bool TransferDataFromWindow() override;
    std::int32_t Dx() const { return dx_; }
    std::int32_t Dy() const { return dy_; }

private:
    std::int32_t dx_ = 0;
    std::int32_t dy_ = 0;
};
