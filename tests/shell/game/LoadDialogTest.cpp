// The weapon-load dialog through its controls: the rows with their marks, the current load
// selected, a row chosen by clicks and OK, a double click as OK, and no row chosen.

#include <wx/button.h>
#include <wx/listbox.h>

#include "DialogDriving.h"
#include "GameWindowFixture.h"
#include "shell/UnitCommandRows.h"
#include "shell/wx/LoadDialog.h"

namespace {

// The rows of a mortar's loads for a side with the given allowances.
std::vector<std::string> MortarLoads(std::int32_t smoke, std::int32_t illumination) {
    std::vector<std::string> rows;
    for (const auto& [name, flags] :
         {std::pair{"HE", LoadFlags::kIndirectFire}, std::pair{"WP", LoadFlags::kSmoke},
          std::pair{"Flare", LoadFlags::kIllumination}}) {
        LoadRecord l;
        l.name = name;
        l.flags = flags;
        rows.push_back(LoadRowText(l, smoke, illumination));
    }
    return rows;
}

TEST_F(GameWindowTest, TheLoadDialogMarksSpentAllowancesAndReturnsTheChosenRow) {
    LoadDialog dialog(frame, MortarLoads(0, 2), 0);
    EXPECT_EQ(dialog.GetTitle(), "Select Weapon Load Dialog");
    const int answer = RunModal(dialog, [&] {
        wxListBox* list = dialog.List();
        ASSERT_EQ(list->GetCount(), 3u);
        EXPECT_EQ(list->GetString(0), "HE (Indirect Fire)");
        EXPECT_EQ(list->GetString(1), "X WP (Smoke)");
        EXPECT_EQ(list->GetString(2), "Flare (Illumination)");
        EXPECT_EQ(list->GetSelection(), 0);
        // The marked smoke row can still be chosen.
        // Clicks down the list until the second row is hit (the toolkit sets row heights).
        for (int y = 8; y < 80 && list->GetSelection() != 1; y += 6) {
            MoveMouseTo(sim, list, wxPoint(20, y));
            sim.MouseClick();
            RunEventsFor(40);
        }
        EXPECT_EQ(list->GetSelection(), 1);
        ClickAndWait(sim, dialog.FindWindow(wxID_OK), [&] { return !dialog.IsShown(); });
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.ChosenRow(), 1);
}

TEST_F(GameWindowTest, ADoubleClickOnALoadRowActsAsOk) {
    LoadDialog dialog(frame, MortarLoads(3, 3), 1);
    const int answer = RunModal(dialog, [&] {
        MoveMouseTo(sim, dialog.List(), wxPoint(20, 8));
        sim.MouseDblClick();
        RunEventsUntil([&] { return !dialog.IsShown(); });
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.ChosenRow(), 0);
}

TEST_F(GameWindowTest, OkWithNoLoadRowKeepsTheCurrentLoad) {
    // A current load outside the list selects no row.
    LoadDialog dialog(frame, MortarLoads(1, 1), 7);
    const int answer = RunModal(dialog, [&] {
        // The toolkit may select a row when the list takes the focus: none is chosen.
        dialog.List()->DeselectAll();
        dialog.EndModal(wxID_OK);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.ChosenRow(), -1);
    EXPECT_EQ(ChosenLoad(dialog.ChosenRow(), 7, 3), 7);
}

} // namespace
