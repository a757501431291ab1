#pragma once
// Hexes > Bunker/Pillbox/Cave Facing...: one of the six directions, or none.

#include <cstdint>

#include "scened/wx/EditorDialog.h"

class FacingDialog : public EditorDialog {
public:
    FacingDialog(wxWindow* parent, std::int32_t facing);

    bool TransferDataFromWindow() override;
    std::int32_t Facing() const { return facing_; }

private:
    std::int32_t facing_;
};
