// The organisation dialog on the demo battle: the tree of organisations, the selection
// reported through the callback while it is open, OK keeping the choice, and the side the
// computer plays under fog of war left out.

#include "shell/game/OrgDialog.h"
#include "DialogDriving.h"
#include "GameWindowFixture.h"
#include "shell/game/OrgTreeCtrl.h"

namespace {

class OrgDialogTest : public GameWindowTest {
public:
    int OnSelected() {
        reported.push_back(dialog->Selected());
        return 0;
    }
    std::unique_ptr<OrgDialog> dialog;
    std::vector<const OobNode*> reported;
};

TEST_F(OrgDialogTest, ASelectedOrganisationIsReportedAndKeptByOk) {
    dialog = std::make_unique<OrgDialog>(frame, frame->Battle());
    dialog->SetSelectionCallback(
        std::make_unique<MemberCallbackFor<OrgDialogTest>>(this, &OrgDialogTest::OnSelected));
    EXPECT_EQ(dialog->GetTitle(), "Organization Dialog");
    const OobNode* first = frame->Battle().oob.TopNodes().Head()->value.get();
    const int answer = RunModal(*dialog, [&] {
        OrgTreeCtrl* tree = dialog->Tree();
        RunEventsFor(20);
        reported.clear();
        tree->SelectItem(tree->FindItem(first));
        EXPECT_TRUE(RunEventsUntil([&] { return !reported.empty(); }));
        EXPECT_TRUE(!reported.empty() && reported.back() == first);
        // The dialog's centre at two thirds of the frame's width, three quarters of its height.
        const wxRect f = frame->GetScreenRect(), d = dialog->GetScreenRect();
        EXPECT_NEAR(d.x + d.width / 2, f.x + f.width * 2 / 3, 2);
        EXPECT_NEAR(d.y + d.height / 2, f.y + f.height * 3 / 4, 2);
        ClickAndWait(sim, dialog->FindWindow(wxID_OK), [&] { return !dialog->IsShown(); });
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog->Selected(), first);
}

TEST_F(OrgDialogTest, TheComputersSideUnderFogIsAbsent) {
    AiControl& b = frame->Battle();
    const std::int32_t hidden = 1 - b.turn.side;
    b.SetAutomaticWithFog(hidden);
    ASSERT_TRUE(b.IsHiddenByFog(hidden));
    dialog = std::make_unique<OrgDialog>(frame, b);
    RunModal(*dialog, [&] {
        OrgTreeCtrl* tree = dialog->Tree();
        for (const auto& top : b.oob.TopNodes())
            EXPECT_EQ(tree->FindItem(top.get()).IsOk(), NationSide(top->Nation()) != hidden);
        dialog->EndModal(wxID_CANCEL);
    });
}

} // namespace
