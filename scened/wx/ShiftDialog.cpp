/*
 * Offers two text fields that start at 0 and, on OK, parses them into the offsets that Dx and Dy
 * return.
 */
#include "scened/wx/ShiftDialog.h"

#include <wx/sizer.h>

#include "scened/EditText.h"

ShiftDialog::ShiftDialog(wxWindow* parent) : EditorDialog(parent, "Shift Dialog") {
    wxFlexGridSizer* g = Grid();
    AddEdit(g, 101, "X Shift", "0");
    AddEdit(g, 102, "Y Shift", "0");
    Finish(g);
}

bool ShiftDialog::TransferDataFromWindow() {
    // Text that does not parse leaves 0.
    dx_ = dy_ = 0;
    EditText::ScanInt(Text(101), dx_);
    EditText::ScanInt(Text(102), dy_);
    return true;
}
