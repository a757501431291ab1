/*
 * Fills the boxes from HeaderDialogState and hands their contents back to it as texts and indices
 * on OK, leaving the conversion to its ReadBoxes. The numeric control ids are the only link
 * between the constructor and TransferDataFromWindow, so an id changed in one must change in the
 * other. The conditions list is kept as a member because the chosen index has to be turned back
 * into its value.
 */
#include "scened/wx/HeaderDialog.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "platform/Prompts.h"

namespace {

// The fifth id lies outside the run because 106 to 113 belong to other controls. The same array
// fills and reads the date boxes, so its order matters.
constexpr std::array<int, 5> kDateIds = {102, 103, 104, 105, 114};

std::string Number(std::int32_t v) {
    return std::to_string(v);
}

} // namespace

HeaderDialog::HeaderDialog(wxWindow* parent, HeaderDialogState& state,
                           const std::vector<std::string>& backgrounds)
    : EditorDialog(parent, "Header Dialog"), state_(state), conditions_(state.ConditionEntries()) {
    const HeaderDialogState& h = state;
    auto* body = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* g = Grid(4);
    AddEdit(g, 101, "Title", h.title.str());
    // The title's label and edit take two of the four columns; two spacers fill the row, so the
    // date boxes start on a new one.
    g->AddSpacer(0);
    g->AddSpacer(0);
    AddDateChoices(g, kDateIds, DateBoxes::For(h.turn.date));
    AddEdit(g, 106, "Turns", Number(h.turn.lastTurn));
    AddChoice(g, 107, "First Side", HeaderDialogState::SideEntries(), h.SideIndex());
    AddEdit(g, 108, "Visibility", Number(h.visibility));
    std::vector<std::string> names;
    for (const auto& c : conditions_)
        names.push_back(c.first);
    AddChoice(g, 109, "Conditions", names, h.ConditionIndex());
    AddChoice(g, 1016, "Background", backgrounds,
              h.BackgroundIndex(static_cast<int>(backgrounds.size())));
    const char* levels[] = {"Major Defeat", "Minor Defeat", "Minor Victory", "Major Victory"};
    // Ids 110 to 113 follow the order of victoryLevels, from Major Defeat at index 0 to Major
    // Victory at index 3.
    for (int i = 0; i < 4; ++i)
        AddEdit(g, 110 + i, levels[i], Number(h.victoryLevels[i]));
    // The special charge's limit shows only when the title has a special charge; its value
    // goes back unchanged from the hidden edit.
    const std::string charge = ProgramSettings::Current().chargeName.str();
    AddEdit(g, 1019, " " + charge + " Limit", Number(h.chargeLimit));
    if (charge.empty()) {
        Edit(1019)->Hide();
        // AddEdit has just appended the label and then the edit, so the label is the last item but
        // one. This must run before anything else is added to the grid.
        g->GetItem(g->GetItemCount() - 2)->GetWindow()->Hide();
    }
    body->Add(g, 0, wxEXPAND);
    String sides[2];
    SideName(sides[0], 0);
    SideName(sides[1], 1);
    // Each group uses one id per side, counted from firstEdit: 1022 and 1023 for smoke, 1026 and
    // 1027 for illumination.
    const struct {
        const char* group;
        int firstEdit;
        const std::array<std::int32_t, 2>& values;
    } limits[] = {{"Smoke Limit", 1022, h.smokeLimits},
                  {"Illumination Limit", 1026, h.illuminationLimits}};
    for (const auto& l : limits) {
        auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, l.group);
        wxFlexGridSizer* lg = Grid(4);
        for (int side = 0; side < 2; ++side)
            AddEdit(lg, l.firstEdit + side, sides[side].str(), Number(l.values[side]));
        box->Add(lg, 1, wxEXPAND | wxALL, 4);
        body->Add(box, 0, wxEXPAND | wxTOP, 8);
    }
    Finish(body);
}

bool HeaderDialog::TransferDataFromWindow() {
    // A length that no scenario file may hold keeps the dialog open on the Turns box.
    if (const std::string refusal = HeaderDialogState::TurnsRefusal(Text(106)); !refusal.empty()) {
        ::ShowMessage(refusal, "Header Dialog", MessageButtons::Ok, MessageIcon::Warning);
        Edit(106)->SetFocus();
        Edit(106)->SelectAll();
        return false;
    }
    // The boxes are gathered here first and state_ changes only in ReadBoxes, so a refused length
    // above leaves the caller's state untouched.
    HeaderDialogState::Boxes b;
    b.title = Text(101);
    const DateBoxes date = Date(kDateIds, DateBoxes::For(state_.turn.date));
    b.year = date.year;
    b.month = date.month;
    b.day = date.day;
    b.hour = date.hour;
    b.minute = date.minute;
    b.turns = Text(106);
    b.side = Selection(107, state_.SideIndex());
    b.visibility = Text(108);
    const int condition = Selection(109, state_.ConditionIndex());
    // An index outside the list, such as -1, has no value to look up; the state's present ground
    // conditions are kept then.
    b.conditions = condition >= 0 && condition < static_cast<int>(conditions_.size())
                       ? conditions_[static_cast<std::size_t>(condition)].second
                       : state_.groundConditions;
    b.background = Selection(1016, state_.background);
    for (int i = 0; i < 4; ++i)
        b.victoryLevels[i] = Text(110 + i);
    b.chargeLimit = Text(1019);
    for (int side = 0; side < 2; ++side) {
        b.smokeLimits[side] = Text(1022 + side);
        b.illuminationLimits[side] = Text(1026 + side);
    }
    state_.ReadBoxes(b);
    return true;
}
