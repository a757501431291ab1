/*
 * Shows a finished VictoryReport as static texts. The constructor builds the report once and
 * copies its strings into controls with fixed ids, so later changes in the battle do not reach an
 * open dialog. The loss boxes are filled from a table of rows, once per side, and the summary
 * below them by a small lambda. Text finds the same controls again by id.
 */
#include "shell/game/VictoryDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

#include "common/GameTables.h"
#include "common/ScenarioState.h"
#include "shell/VictoryReport.h"
#include "shell/wx/HelpBook.h"
#include "shell/wx/LabelledBox.h"

namespace {

// The rows of a loss box: caption, the kind's index in the report, the controls.
struct LossRow {
    const char* caption;
    int kind;
    // Points at a pair of control ids indexed by side: for Men, loss[0] is 104 and loss[1] is 113.
    const int* loss;
    const int* points;
};

std::string SideText(int side) {
    String name;
    SideName(name, side);
    return name.str();
}

// The fixed width of 70 is what makes the right alignment visible: a control shrunk to its text
// would have no room to align in.
wxStaticText* Value(wxWindow* parent, int id, const std::string& text) {
    return new wxStaticText(parent, id, wxString::FromUTF8(text.c_str()), wxDefaultPosition,
                            wxSize(70, -1), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
}

} // namespace

VictoryDialog::VictoryDialog(wxWindow* parent, const PhaseControl& battle)
    : wxDialog(parent, wxID_ANY, "Victory Dialog") {
    const VictoryReport::Report r = VictoryReport::Build(battle);
    // The report is indexed by the ScenarioState kind, so the order of these rows sets only the
    // order on screen.
    const LossRow rows[] = {
        {"Leaders", ScenarioState::kLeaderLoss, kLeaderLoss, kLeaderPoints},
        {"Men", ScenarioState::kMenLoss, kMenLoss, kMenPoints},
        {"Vehicles", ScenarioState::kVehicleLoss, kVehicleLoss, kVehiclePoints},
        {"Guns", ScenarioState::kWeaponLoss, kGunLoss, kGunPoints},
    };
    auto* sides = new wxBoxSizer(wxHORIZONTAL);
    for (int side = 0; side < 2; ++side) {
        auto* box = LabelledBoxSizer(this, kLossBox[side],
                                     wxString::FromUTF8(SideText(side) + " Losses"), wxVERTICAL);
        auto* grid = new wxFlexGridSizer(3, 4, 12);
        // An empty cell over the captions, so that the two headings stand above the second and
        // third of the three columns.
        grid->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, ""));
        grid->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, "Losses"), 0, wxALIGN_RIGHT);
        grid->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, "Points"), 0, wxALIGN_RIGHT);
        for (const LossRow& row : rows) {
            // The texts are children of the static box, as wx wants for windows laid out inside
            // it. FindWindow still reaches them, since it searches all descendants.
            grid->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, row.caption));
            grid->Add(Value(box->GetStaticBox(), row.loss[side], r.count[row.kind][side]));
            grid->Add(Value(box->GetStaticBox(), row.points[side], r.points[row.kind][side]));
        }
        box->Add(grid, 0, wxALL, 6);
        sides->Add(box, 1, wxALL, 6);
    }
    auto* summary = new wxFlexGridSizer(2, 4, 12);
    auto line = [&](const char* caption, int id, const std::string& value) {
        summary->Add(new wxStaticText(this, wxID_ANY, caption));
        auto* text = new wxStaticText(this, id, wxString::FromUTF8(value.c_str()),
                                      wxDefaultPosition, wxSize(220, -1), wxST_NO_AUTORESIZE);
        // The column is 220 pixels wide or as wide as its longest value (a long side name).
        text->SetMinSize(wxSize(std::max(220, text->GetBestSize().x), -1));
        summary->Add(text);
    };
    line("First Side", kFirstSide, r.firstSide);
    line("Objective Points", kObjectivePoints, r.objectivePoints);
    // Worst first, in step with r.levels and the ids: i = 0 is control 122 and i = 3 is control
    // 125.
    const char* levels[4] = {"Major Defeat", "Minor Defeat", "Minor Victory", "Major Victory"};
    for (int i = 0; i < 4; ++i)
        line(levels[i], kFirstLevel + i, r.levels[i]);
    line("Total Points", kTotal, r.totalText);
    line("Outcome", kOutcome, r.outcome);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
    buttons->Add(new wxButton(this, kHelp, "Help"), 0, wxALL, 4);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(sides, 0, wxEXPAND | wxALL, 4);
    top->Add(summary, 0, wxALL, 10);
    top->Add(buttons, 0, wxALIGN_CENTER | wxBOTTOM, 4);
    SetSizerAndFit(top);
    // There is no Cancel button, so Esc and the close box act as OK.
    SetEscapeId(wxID_OK);
    CentreOnParent();
    // OK must be skipped, or wx's own handler would not end the dialog; Help is finished here and
    // leaves it open.
    Bind(wxEVT_BUTTON, [](wxCommandEvent& e) {
        if (e.GetId() == kHelp)
            HelpBook::ShowKeyword("Victory Dialog");
        else
            e.Skip();
    });
}

// An unknown id gives an empty string, the same answer as a control with an empty label.
std::string VictoryDialog::Text(int id) const {
    const wxWindow* w = FindWindow(id);
    return w ? std::string(w->GetLabel().utf8_str()) : std::string();
}
