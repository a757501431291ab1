// The weapon-load dialog through its controls: the rows with their marks, the current load
// selected, a row chosen by the keyboard and OK, a double click as OK, and no row chosen.

#include <wx/button.h>
#include <wx/listbox.h>

#include "DialogDriving.h"
#include "GameWindowFixture.h"
#include "shell/game/LoadDialog.h"

namespace {

LoadRecordList MortarLoads() {
    LoadRecordList loads;
    for (const auto& [name, flags] :
         {std::pair{"HE", LoadFlags::kIndirectFire}, std::pair{"WP", LoadFlags::kSmoke},
          std::pair{"Flare", LoadFlags::kIllumination}}) {
        LoadRecord l;
        l.name = name;
        l.flags = flags;
        loads.Append(l);
    }
    return loads;
}

TEST_F(GameWindowTest, TheLoadDialogMarksSpentAllowancesAndReturnsTheChosenRow) {
    LoadDialog dialog(frame, MortarLoads(), 0, 0, 2);
    EXPECT_EQ(dialog.GetTitle(), "Select Weapon Load Dialog");
    const int answer = RunModal(dialog, [&] {
        wxListBox* list = dialog.List();
        ASSERT_EQ(list->GetCount(), 3u);
        EXPECT_EQ(list->GetString(0), "HE (Indirect Fire)");
        EXPECT_EQ(list->GetString(1), "X WP (Smoke)");
        EXPECT_EQ(list->GetString(2), "Flare (Illumination)");
        EXPECT_EQ(list->GetSelection(), 0);
        // The marked smoke row can still be chosen.
        MoveMouseTo(sim, list, wxPoint(20, 8));
        sim.MouseClick();
        RunEventsUntil([&] { return list->HasFocus(); });
        sim.Char(WXK_DOWN);
        EXPECT_TRUE(RunEventsUntil([&] { return list->GetSelection() == 1; }));
        ClickAndWait(sim, dialog.FindWindow(wxID_OK), [&] { return !dialog.IsShown(); });
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.Chosen(), 1);
}

TEST_F(GameWindowTest, ADoubleClickOnALoadRowActsAsOk) {
    LoadDialog dialog(frame, MortarLoads(), 1, 3, 3);
    const int answer = RunModal(dialog, [&] {
        MoveMouseTo(sim, dialog.List(), wxPoint(20, 8));
        sim.MouseDblClick();
        RunEventsUntil([&] { return !dialog.IsShown(); });
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.Chosen(), 0);
}

TEST_F(GameWindowTest, OkWithNoLoadRowKeepsTheCurrentLoad) {
    // A current load outside the list selects no row.
    LoadDialog dialog(frame, MortarLoads(), 7, 1, 1);
    const int answer = RunModal(dialog, [&] {
        // The toolkit may select a row when the list takes the focus: none is chosen.
        dialog.List()->DeselectAll();
        dialog.EndModal(wxID_OK);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.ChosenRow(), -1);
    EXPECT_EQ(dialog.Chosen(), 7);
}

} // namespace
