// The Units menu's reinforcements, releases and withdrawals and the Scenario menu's off-map
// support, driven by real clicks, keys and the dialogs' controls on the demo scenario.

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/vlbox.h>

#include "EditorWindowFixture.h"
#include "common/GameTables.h"
#include "scened/ScheduleEdit.h"
#include "scened/wx/EditorUnitsFrame.h"
#include "scened/wx/ScheduleEditDialog.h"
#include "shell/wx/HexStatusBar.h"
#include "shell/wx/OrgTreeCtrl.h"

namespace {

// The editor's frame with the palette scripted: it offers `offered`, counts the units it
// gives away and its rebuilds.
class ScriptedPaletteFrame : public EditorMainFrame {
public:
    using EditorMainFrame::EditorMainFrame;
    const OobNode* PaletteSelection() const override { return offered; }
    void TakePaletteSelection() override { ++taken; }
    void RebuildPalette() override { ++rebuilt; }

    const OobNode* offered = nullptr;
    int taken = 0;
    int rebuilt = 0;
};

class EditorUnitsTest : public EditorWindowTest {
protected:
    void Open() {
        palette = new ScriptedPaletteFrame(settings, (dir / "demo.scn").string());
        OpenFrame((dir / "demo.scn").string(), palette);
    }
    std::string StatusText() { return frame->StatusBar()->GetStatusText(0).utf8_string(); }
    const OobNode* Node(std::int32_t id) { return Scenario().oob.FindNode(id); }
    // A click on a control, without waiting for anything.
    void Press(wxWindow* w) {
        ASSERT_NE(w, nullptr);
        const wxSize s = w->GetClientSize();
        MoveTo(w->ClientToScreen(wxPoint(s.x / 2, s.y / 2)));
        sim.MouseClick();
    }
    // A click on a button, waiting until the dialog has handled it.
    void PressAndWait(wxWindow* button) {
        ASSERT_NE(button, nullptr);
        int clicks = 0;
        const auto count = [&](wxCommandEvent& e) {
            ++clicks;
            e.Skip();
        };
        button->Bind(wxEVT_BUTTON, count);
        Press(button);
        EXPECT_TRUE(RunEventsUntil([&] { return clicks == 1; }));
        button->Unbind(wxEVT_BUTTON, count);
    }
    // The screen point of a list box's row.
    static wxPoint RowPoint(wxListBox* list, int row) {
        const wxSize s = list->GetClientSize();
        for (int y = 1; y < s.y; ++y)
            if (list->HitTest(wxPoint(20, y)) == row)
                return list->ClientToScreen(wxPoint(20, y + 4));
        ADD_FAILURE() << "row " << row << " not shown";
        return list->ClientToScreen(wxPoint(20, 8));
    }
    // Clicks a row and waits until it is selected.
    void ClickRow(wxListBox* list, int row) {
        MoveTo(RowPoint(list, row));
        sim.MouseClick();
        ASSERT_TRUE(RunEventsUntil([&] { return list->GetSelection() == row; })) << row;
    }
    static wxListBox* ListOf(wxDialog& d, int id = 101) {
        return dynamic_cast<wxListBox*>(d.FindWindow(id));
    }
    std::string EditText(wxDialog& d, int id) {
        auto* e = dynamic_cast<wxTextCtrl*>(d.FindWindow(id));
        return e ? e->GetValue().utf8_string() : "<no edit>";
    }
    EditorUnitsFrame& Units() { return *frame; }

    ScriptedPaletteFrame* palette = nullptr;
};

TEST_F(EditorUnitsTest, AReinforcementFromTheUnitsSelectedInAHex) {
    Open();
    const HexPos h{6, 10};
    const std::size_t units = Scenario().StackAt(h.x, h.y).Count();
    ASSERT_GE(units, 3u);
    // A double click selects every unit of the hex in the panel.
    DoubleClickHex(h.x, h.y, [&] { return frame->Panel().SelectedIndexes().size() == units; });
    const std::size_t entries = Scenario().reinforcements.Count();

    // A location of one number is refused on the status line; the typed values stay the
    // defaults of the next try.
    WithDialog(502, "Reinforce Dialog", [&](wxDialog& d) {
        EXPECT_EQ(EditText(d, 107), "6 10");
        EXPECT_EQ(EditText(d, 106), "100");
        Type(d, 106, "70");
        Type(d, 107, "5");
        ClickButton(d, wxID_OK);
    });
    EXPECT_EQ(StatusText(), "Reinforcement arrival hex is invalid");
    EXPECT_EQ(Scenario().reinforcements.Count(), entries);
    EXPECT_EQ(Scenario().StackAt(h.x, h.y).Count(), units);

    WithDialog(502, "Reinforce Dialog", [&](wxDialog& d) {
        EXPECT_EQ(EditText(d, 106), "70");
        EXPECT_EQ(EditText(d, 107), "6 10"); // the hot spot again
        Type(d, 107, "3 4");
        Type(d, 109, "2");
        Choose(d, 104, "07");
        ClickButton(d, wxID_OK);
    });
    // The units left the hex and the panel; the entry holds them.
    EXPECT_TRUE(Scenario().StackAt(h.x, h.y).IsEmpty());
    EXPECT_TRUE(frame->Panel().SelectedIndexes().empty());
    ASSERT_EQ(Scenario().reinforcements.Count(), entries + 1);
    const ReinforcementEntry* added = nullptr;
    for (const ReinforcementEntry& e : Scenario().reinforcements)
        if (e.group.entry == HexPos(3, 4))
            added = &e;
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->group.units.Count(), units);
    EXPECT_EQ(added->probability, 70);
    EXPECT_EQ(added->group.protection, 2);
    EXPECT_EQ(added->arrival.hour, 7);
    EXPECT_TRUE(frame->IsModified());

    // With nothing selected the command refuses.
    frame->SelectHex(h.x, h.y);
    Command(502);
    EXPECT_EQ(StatusText(), "No units have been selected to make reinforcements");

    // Reading a scenario resets the defaults to its start date, 100 %, 0 and 0.
    EXPECT_EQ(Units().ReinforcementDefaults().probability, 70);
    ASSERT_TRUE(frame->ReadNamedFile((dir / "demo.scn").string()));
    const ReinforceDialogState& d = Units().ReinforcementDefaults();
    EXPECT_EQ(d.probability, 100);
    EXPECT_EQ(d.protection, 0);
    EXPECT_EQ(d.scatter, 0);
    EXPECT_EQ(d.date, Scenario().turn.date);
}

TEST_F(EditorUnitsTest, TheScheduleListModifiesAndDeletes) {
    Open();
    ASSERT_EQ(Scenario().reinforcements.Count(), 1u);
    ReinforcementEntry& demo = Scenario().reinforcements.Head()->value;
    const std::size_t units = demo.group.units.Count();
    const HexPos newHex{12, 9};
    const std::size_t there = Scenario().StackAt(newHex.x, newHex.y).Count();
    WithDialog(501, "Scheduled Dialog", [&](wxDialog& d) {
        wxListBox* list = ListOf(d);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 1u);
        EXPECT_NE(list->GetString(0).utf8_string().find(" (80%) at (0, 15) "), std::string::npos)
            << list->GetString(0).utf8_string();
        ClickRow(list, 0);
        // The map centres on the arrival hex.
        EXPECT_TRUE(RunEventsUntil([&] { return frame->Map().HotSpot() == HexPos(0, 15); }));

        // A double click lists the entry's units.
        DialogDriver unitsShown("Unit List Dialog", [&](wxDialog& u) {
            auto* rows = dynamic_cast<wxVListBox*>(u.FindWindow(101));
            ASSERT_NE(rows, nullptr);
            EXPECT_EQ(rows->GetItemCount(), units);
            ClickButton(u, wxID_OK);
        });
        MoveTo(RowPoint(list, 0));
        sim.MouseDblClick();
        ASSERT_TRUE(RunEventsUntil(
            [&] { return unitsShown.Driven() && !ShownDialog("Unit List Dialog"); }, 5000));

        // Modify: a refused probability changes nothing.
        DialogDriver refused("Reinforce Dialog", [&](wxDialog& r) {
            Type(r, 106, "150");
            ClickButton(r, wxID_OK);
        });
        Press(d.FindWindow(ScheduleEditDialog::kModify));
        ASSERT_TRUE(
            RunEventsUntil([&] { return refused.Driven() && !ShownDialog("Reinforce Dialog"); }));
        ASSERT_FALSE(prompts.Messages().empty());
        EXPECT_EQ(prompts.Messages().back().caption, "Reinforcement Modification Error");
        EXPECT_EQ(prompts.Messages().back().text, "Reinforcement probability is invalid");
        EXPECT_EQ(demo.probability, 80);

        // Modify to a new hex: the row and its hex follow.
        DialogDriver modified("Reinforce Dialog", [&](wxDialog& r) {
            EXPECT_EQ(EditText(r, 107), "0 15");
            Type(r, 107, "12 9");
            Type(r, 106, "55");
            ClickButton(r, wxID_OK);
        });
        Press(d.FindWindow(ScheduleEditDialog::kModify));
        ASSERT_TRUE(
            RunEventsUntil([&] { return modified.Driven() && !ShownDialog("Reinforce Dialog"); }));
        EXPECT_NE(list->GetString(0).utf8_string().find(" (55%) at (12, 9) "), std::string::npos)
            << list->GetString(0).utf8_string();
        auto* schedule = dynamic_cast<ScheduleEditDialog*>(&d);
        ASSERT_NE(schedule, nullptr);
        EXPECT_EQ(schedule->RowHexes(), (std::vector<HexPos>{newHex}));
        // Selecting the row now centres the map on its new hex.
        list->SetSelection(wxNOT_FOUND);
        ClickRow(list, 0);
        EXPECT_TRUE(RunEventsUntil([&] { return frame->Map().HotSpot() == newHex; }));

        // Delete, confirmed: the units go back on the map at the arrival hex.
        prompts.Script(MessageResult::Ok);
        Press(d.FindWindow(ScheduleEditDialog::kDelete));
        ASSERT_TRUE(RunEventsUntil([&] { return list->GetCount() == 0; }));
        EXPECT_EQ(prompts.Messages().back().text, "OK to delete selected reinforcement?");
        EXPECT_EQ(prompts.Messages().back().caption, "Delete Reinforcement");
        ClickButton(d, wxID_OK);
    });
    EXPECT_TRUE(Scenario().reinforcements.IsEmpty());
    EXPECT_EQ(Scenario().StackAt(newHex.x, newHex.y).Count(), there + units);
    // The deleted entry's values start the next Add Reinforcement.
    EXPECT_EQ(Units().ReinforcementDefaults().probability, 55);
    EXPECT_TRUE(frame->IsModified());
    frame->SelectHex(newHex.x, newHex.y);
    EXPECT_EQ(frame->Panel().HexX(), newHex.x);
}

TEST_F(EditorUnitsTest, AReleaseAddedAndListed) {
    Open();
    const OobNode* platoon = Node(8);
    ASSERT_NE(platoon, nullptr);
    const std::size_t releases = Scenario().releases.Count();
    WithDialog(503, "Add Release Dialog", [&](wxDialog& d) {
        EXPECT_EQ(EditText(d, 107), "100");
        ChooseInTree(d, platoon);
        // Choosing shows the formation on the map.
        EXPECT_EQ(frame->Map().HighlightedOrg(), platoon);
        Type(d, 107, "0");
        auto* triggered = dynamic_cast<wxCheckBox*>(d.FindWindow(108));
        ASSERT_NE(triggered, nullptr);
        Press(triggered);
        ASSERT_TRUE(RunEventsUntil([&] { return triggered->GetValue(); }));
        ClickButton(d, wxID_OK);
    });
    EXPECT_EQ(frame->Map().HighlightedOrg(), nullptr);
    ASSERT_EQ(Scenario().releases.Count(), releases + 1);
    // Dated at the scenario's start, it goes before the releases of that date or later.
    const ReleaseEntry& added = Scenario().releases.Head()->value;
    EXPECT_EQ(added.formation, platoon);
    EXPECT_EQ(added.chance, 1); // a chance of 0 is held at 1
    EXPECT_TRUE(added.triggered);

    frame->SetModified(false);
    // The list: selecting shows, OK keeps the highlight.
    WithDialog(504, "Release Dialog", [&](wxDialog& d) {
        wxListBox* list = ListOf(d);
        ASSERT_EQ(list->GetCount(), releases + 1);
        EXPECT_NE(list->GetString(0).utf8_string().find("(1%T) "), std::string::npos);
        EXPECT_TRUE(list->GetString(0).utf8_string().ends_with(" 1st Platoon"));
        ClickRow(list, 0);
        EXPECT_EQ(frame->Map().HighlightedOrg(), platoon);
        ClickButton(d, wxID_OK);
    });
    EXPECT_EQ(frame->Map().HighlightedOrg(), platoon);
    EXPECT_FALSE(frame->IsModified());
    // Deleting every row: the last deleted leaves none selected and the highlight off;
    // Esc then leaves the list as Cancel.
    WithDialog(504, "Release Dialog", [&](wxDialog& d) {
        wxListBox* list = ListOf(d);
        ClickRow(list, static_cast<int>(list->GetCount()) - 1);
        while (list->GetCount() > 0) {
            const unsigned before = list->GetCount();
            Press(d.FindWindow(102));
            ASSERT_TRUE(RunEventsUntil([&] { return list->GetCount() < before; }));
            if (list->GetCount() > 0) {
                EXPECT_EQ(list->GetSelection(), static_cast<int>(list->GetCount()) - 1);
                EXPECT_NE(frame->Map().HighlightedOrg(), nullptr);
            }
        }
        EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(frame->Map().HighlightedOrg(), nullptr);
        list->SetFocus();
        sim.Char(WXK_ESCAPE);
        ASSERT_TRUE(RunEventsUntil([&] { return !d.IsModal(); }, 5000));
    });
    EXPECT_TRUE(Scenario().releases.IsEmpty());
    EXPECT_TRUE(frame->IsModified());
}

TEST_F(EditorUnitsTest, EscapeLeavesTheReleaseListAsCancelAndRemovesTheHighlight) {
    Open();
    ASSERT_FALSE(Scenario().releases.IsEmpty());
    WithDialog(504, "Release Dialog", [&](wxDialog& d) {
        ClickRow(ListOf(d), 0);
        EXPECT_NE(frame->Map().HighlightedOrg(), nullptr);
        ListOf(d)->SetFocus();
        sim.Char(WXK_ESCAPE);
        ASSERT_TRUE(RunEventsUntil([&] { return !d.IsModal(); }, 5000));
    });
    EXPECT_EQ(frame->Map().HighlightedOrg(), nullptr);
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(EditorUnitsTest, AWithdrawalAddedAndListed) {
    Open();
    const OobNode* company = Node(45);
    ASSERT_NE(company, nullptr);
    const std::size_t withdrawals = Scenario().withdrawals.Count();
    // Without a chosen formation nothing is added.
    WithDialog(505, "Add Withdrawal Dialog", [&](wxDialog& d) {
        EXPECT_EQ(EditText(d, 102), "1");
        ClickButton(d, wxID_OK);
    });
    EXPECT_EQ(Scenario().withdrawals.Count(), withdrawals);
    EXPECT_FALSE(frame->IsModified());
    WithDialog(505, "Add Withdrawal Dialog", [&](wxDialog& d) {
        ChooseInTree(d, company);
        Type(d, 102, "5");
        ClickButton(d, wxID_OK);
    });
    // Appended at the end.
    ASSERT_EQ(Scenario().withdrawals.Count(), withdrawals + 1);
    EXPECT_EQ(Scenario().withdrawals.Tail()->value.turn, 5);
    EXPECT_EQ(Scenario().withdrawals.Tail()->value.formation, company);
    EXPECT_TRUE(frame->IsModified());
    String side;
    SideName(side, NationSide(company->Nation()));
    WithDialog(506, "Withdrawal Dialog", [&](wxDialog& d) {
        wxListBox* list = ListOf(d);
        ASSERT_EQ(list->GetCount(), withdrawals + 1);
        const int last = static_cast<int>(withdrawals);
        EXPECT_EQ(list->GetString(last).utf8_string(),
                  "Turn 5: " + side.str() + " " + company->Name().str());
        // A double click acts as OK and keeps the highlight.
        MoveTo(RowPoint(list, last));
        sim.MouseDblClick();
        ASSERT_TRUE(RunEventsUntil([&] { return !d.IsModal(); }, 5000));
    });
    EXPECT_EQ(frame->Map().HighlightedOrg(), company);
}

TEST_F(EditorUnitsTest, ASupportEntryAddedListedChangedAndDeleted) {
    Open();
    // A tank whose first weapon does not fire indirect is refused.
    palette->offered = Node(121);
    ASSERT_NE(palette->offered, nullptr);
    Command(203);
    EXPECT_EQ(StatusText(), "Invalid unit selected to add to support");
    palette->offered = nullptr;
    Command(203);
    EXPECT_EQ(StatusText(), "Invalid unit selected to add to support");
    EXPECT_EQ(palette->taken, 0);

    const OobNode* mortar = Node(96); // 81mm Mortar
    ASSERT_NE(mortar, nullptr);
    palette->offered = mortar;
    const std::size_t entries = Scenario().support.Count();
    WithDialog(203, "Support Dialog", [&](wxDialog& d) {
        EXPECT_EQ(EditText(d, 1006), "1");
        EXPECT_EQ(EditText(d, 1007), "3");
        EXPECT_EQ(EditText(d, 1025), std::to_string(mortar->AsUnit()->Strength()));
        EXPECT_EQ(EditText(d, 1011), "1");
        Type(d, 1011, "abc");
        ClickButton(d, wxID_OK);
    });
    ASSERT_EQ(Scenario().support.Count(), entries + 1);
    const SupportEntry& added = Scenario().support.Tail()->value;
    EXPECT_EQ(added.type, mortar);
    EXPECT_EQ(added.missions, 0);
    EXPECT_EQ(added.availableTurn, -1);
    EXPECT_EQ(palette->taken, 1);
    EXPECT_TRUE(frame->IsModified());

    frame->SetModified(false);
    WithDialog(204, "View Support Dialog", [&](wxDialog& d) {
        wxListBox* list = ListOf(d, 1010);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), entries + 1);
        int row = -1;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            if (list->GetString(i).utf8_string().find("81mm Mortar") != std::string::npos)
                row = static_cast<int>(i);
        ASSERT_GE(row, 0);
        ClickRow(list, row);
        const std::string number = std::to_string(added.number + 1);
        Press(d.FindWindow(1014));
        ASSERT_TRUE(RunEventsUntil([&] {
            return list->GetSelection() >= 0 &&
                   list->GetString(list->GetSelection())
                           .utf8_string()
                           .find("81mm Mortar (x" + number + ")") != std::string::npos;
        }));
        // Decrease back to 1, then once more: 1 stays.
        Press(d.FindWindow(1015));
        ASSERT_TRUE(RunEventsUntil([&] { return added.number == 1; }));
        PressAndWait(d.FindWindow(1015));
        EXPECT_EQ(added.number, 1);
        // Deleting the last row selects the new last one and rebuilds the palette.
        ClickRow(list, static_cast<int>(list->GetCount()) - 1);
        const unsigned before = list->GetCount();
        const int rebuilds = palette->rebuilt; // a load rebuilds it too
        Press(d.FindWindow(1008));
        ASSERT_TRUE(RunEventsUntil([&] { return list->GetCount() == before - 1; }));
        EXPECT_EQ(list->GetSelection(), static_cast<int>(list->GetCount()) - 1);
        EXPECT_EQ(palette->rebuilt, rebuilds + 1);
        ClickButton(d, wxID_OK);
    });
    EXPECT_EQ(Scenario().support.Count(), entries);
    EXPECT_TRUE(frame->IsModified());
}

} // namespace
