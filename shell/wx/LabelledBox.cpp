#include "shell/wx/LabelledBox.h"

#include <wx/statbox.h>

int GroupBoxLabelMargin(const wxWindow& box) {
    // The frame's corner and the label's padding on either side: two characters' width.
    return 2 * box.GetCharWidth();
}

wxStaticBoxSizer* LabelledBoxSizer(wxWindow* parent, wxWindowID id, const wxString& label,
                                   int orient) {
    auto* box = new wxStaticBox(parent, id, label);
    auto* sizer = new wxStaticBoxSizer(box, orient);
    sizer->SetMinSize(wxSize(box->GetTextExtent(label).x + GroupBoxLabelMargin(*box), -1));
    return sizer;
}
