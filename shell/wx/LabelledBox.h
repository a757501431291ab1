#pragma once
// A group box whose sizer is at least as wide as its label: the toolkit's box sizer takes
// only the box's content into account, so a long label (a side's name) is cut at both ends.

#include <wx/sizer.h>

// The room a group box's frame takes across beside its label.
int GroupBoxLabelMargin(const wxWindow& box);

// A sizer with a group box of that label, never narrower than the label with its margin.
wxStaticBoxSizer* LabelledBoxSizer(wxWindow* parent, wxWindowID id, const wxString& label,
                                   int orient);
