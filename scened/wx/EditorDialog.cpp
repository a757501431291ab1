/*
 * Builds and reads back the controls of small modal dialogs, using window ids as the only link
 * between the two. A derived dialog makes a grid, fills it row by row with labelled controls and
 * hands the finished body over for the button row and the final size. No control pointers are
 * stored here: the readers look a control up again by its id, so an id that is absent, or that
 * belongs to another kind of control, reads as the fallback, an empty text or false.
 */
#include "scened/wx/EditorDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "shell/DialogPlacement.h"
#include "shell/wx/HelpBook.h"
#include "shell/wx/OrgTreeCtrl.h"

EditorDialog::EditorDialog(wxWindow* parent, const std::string& caption)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(caption)), caption_(caption) {
    // A button's event travels up to its parent window, so this catches the Help button that
    // Finish adds later.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { HelpBook::ShowKeyword(caption_); }, wxID_HELP);
}

wxTextCtrl* EditorDialog::Edit(int id) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(id));
}

wxChoice* EditorDialog::Choice(int id) const {
    return dynamic_cast<wxChoice*>(FindWindow(id));
}

// A missing list and a list without a selection both come out as wxNOT_FOUND, so the caller cannot
// tell them apart.
int EditorDialog::Selection(int id, int fallback) const {
    const wxChoice* c = Choice(id);
    const int i = c ? c->GetSelection() : wxNOT_FOUND;
    return i == wxNOT_FOUND ? fallback : i;
}

std::string EditorDialog::Text(int id) const {
    const wxTextCtrl* e = Edit(id);
    return e ? std::string(e->GetValue().utf8_str()) : std::string();
}

void EditorDialog::PlaceAtThreeQuarters(wxWindow& window) {
    wxWindow* parent = window.GetParent();
    if (!parent) {
        window.Centre();
        return;
    }
    const wxRect p = parent->GetScreenRect();
    const wxSize own = window.GetSize();
    // The :: is needed: inside the class the plain name finds this one-argument member and hides
    // the free function. Both work in screen coordinates, which Move expects for a top-level
    // window.
    const Point at =
        ::PlaceAtThreeQuarters(Rect::FromSize(p.x, p.y, p.width, p.height), Size{own.x, own.y});
    window.Move(at.x, at.y);
}

bool EditorDialog::Checked(int id) const {
    const auto* c = dynamic_cast<const wxCheckBox*>(FindWindow(id));
    return c && c->GetValue();
}

// The fields are positions in the lists, counted from 0, not calendar values.
DateBoxes EditorDialog::Date(const std::array<int, 5>& ids, const DateBoxes& shown) const {
    return {Selection(ids[0], shown.year), Selection(ids[1], shown.month),
            Selection(ids[2], shown.day), Selection(ids[3], shown.hour),
            Selection(ids[4], shown.minute)};
}

wxCheckBox* EditorDialog::AddCheck(wxFlexGridSizer* grid, int id, const std::string& label,
                                   bool checked) {
    // The check box carries its own label, so an empty cell takes the label's place. Without it
    // the following controls would shift by one column.
    grid->AddSpacer(0);
    auto* box = new wxCheckBox(this, id, wxString::FromUTF8(label));
    box->SetValue(checked);
    grid->Add(box, 1, wxEXPAND);
    return box;
}

void EditorDialog::AddDateChoices(wxFlexGridSizer* grid, const std::array<int, 5>& ids,
                                  const DateBoxes& shown) {
    AddChoice(grid, ids[0], "Year", DateBoxes::YearEntries(), shown.year);
    AddChoice(grid, ids[1], "Month", DateBoxes::MonthEntries(), shown.month);
    AddChoice(grid, ids[2], "Day", DateBoxes::DayEntries(), shown.day);
    AddChoice(grid, ids[3], "Hour", DateBoxes::HourEntries(), shown.hour);
    AddChoice(grid, ids[4], "Minute", DateBoxes::MinuteEntries(), shown.minute);
}

wxFlexGridSizer* EditorDialog::Grid(int columns) {
    auto* grid = new wxFlexGridSizer(columns, 4, 8);
    // Labels stand in the even columns and keep their width; the odd ones take the spare space.
    // With 4 columns, 1 and 3 grow.
    for (int c = 1; c < columns; c += 2)
        grid->AddGrowableCol(c, 1);
    return grid;
}

wxTextCtrl* EditorDialog::AddEdit(wxFlexGridSizer* grid, int id, const std::string& label,
                                  const std::string& value, long style) {
    grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(label)), 0,
              wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(this, id, wxString::FromUTF8(value), wxDefaultPosition,
                                wxDefaultSize, style);
    grid->Add(edit, 1, wxEXPAND);
    return edit;
}

wxChoice* EditorDialog::AddChoice(wxFlexGridSizer* grid, int id, const std::string& label,
                                  const std::vector<std::string>& entries, int selection) {
    grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(label)), 0,
              wxALIGN_CENTER_VERTICAL);
    auto* choice = new wxChoice(this, id);
    for (const std::string& e : entries)
        choice->Append(wxString::FromUTF8(e));
    // With 12 entries, 0 to 11 select one; -1 or 12 leaves the list without a selection, and
    // Selection then returns its fallback.
    if (selection >= 0 && selection < static_cast<int>(entries.size()))
        choice->SetSelection(selection);
    grid->Add(choice, 1, wxEXPAND);
    return choice;
}

OrgTreeCtrl* EditorDialog::AddOrgTree(wxSizer* sizer, int id, const OobNodeList* top) {
    auto* tree = new OrgTreeCtrl(this, id, "Organizations", top);
    tree->includeUnits = true;
    tree->SetMinSize(wxSize(300, 320));
    tree->LoadImages(18, 12, "Star", "Orgs", Rgb(255, 255, 255));
    tree->Fill();
    sizer->Add(tree, 1, wxEXPAND | wxRIGHT, 8);
    return tree;
}

// Call this last: the fit measures the controls present now, and centring needs the final size.
void EditorDialog::Finish(wxSizer* body) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_HELP, "Help"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    CentreOnParent();
}
