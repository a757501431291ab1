/*
 * Edits copies of a scenario's author and description lines, so the caller's own values stay as
 * they were until it fetches the results.
 */
#include "scened/wx/DescDialog.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "scened/DescriptionText.h"
#include "scened/EditText.h"

DescDialog::DescDialog(wxWindow* parent, const String& author, const std::vector<String>& lines)
    : EditorDialog(parent, "Description Dialog"), author_(author), lines_(lines) {
    wxFlexGridSizer* g = Grid();
    AddEdit(g, 101, "Author", author.str());
    AddEdit(g, 102, "Scenario Description", DescriptionText::Join(lines),
            wxTE_MULTILINE | wxTE_WORDWRAP)
        ->SetMinSize(wxSize(480, 220));
    g->AddGrowableRow(1, 1);
    Finish(g);
}

bool DescDialog::TransferDataFromWindow() {
    // The length is cut first, and only what is left is brought to one line.
    author_ = String(EditText::OneLine(EditText::Cut(Text(101), DescriptionText::kMaxText)));
    // Divides into lines again the text that the constructor joined.
    lines_ = DescriptionText::Cut(Text(102));
    return true;
}
