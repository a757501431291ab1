// The organisation dialog on the demo battle: the tree of organisations, the selection
// reported through the callback while it is open, OK keeping the choice, and the side the
// computer plays under fog of war left out.

#include "shell/game/OrgDialog.h"
#include "DialogDriving.h"
#include "GameWindowFixture.h"
#include "shell/wx/OrgTreeCtrl.h"

namespace {

class OrgDialogTest : public GameWindowTest {
public:
    void TearDown() override {
        dialog.reset(); // before its parent window goes
        GameWindowTest::TearDown();
    }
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
    // The first organisation of a side the fog does not hide.
    const OobNode* first = nullptr;
    for (const auto& top : frame->Battle().oob.TopNodes())
        if (!first && !frame->Battle().IsHiddenByFog(NationSide(top->Nation())))
            first = top.get();
    ASSERT_NE(first, nullptr);
    const int answer = RunModal(
        *dialog,
        [&] {
            OrgTreeCtrl* tree = dialog->Tree();
            RunEventsFor(20);
            reported.clear();
            const wxTreeItemId item = tree->FindItem(first);
            ASSERT_TRUE(item.IsOk());
            tree->SelectItem(item);
            EXPECT_TRUE(RunEventsUntil([&] { return !reported.empty(); }));
            EXPECT_TRUE(!reported.empty() && reported.back() == first);
            // The dialog's centre at two thirds of the frame's width, three quarters of its height.
            const wxRect f = frame->GetScreenRect(), d = dialog->GetScreenRect();
            EXPECT_NEAR(d.x + d.width / 2, f.x + f.width * 2 / 3, 2);
            EXPECT_NEAR(d.y + d.height / 2, f.y + f.height * 3 / 4, 2);
            ClickAndWait(sim, dialog->FindWindow(wxID_OK), [&] { return !dialog->IsShown(); });
        },
        [&] { return dialog->Run(); });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog->Selected(), first);
}

TEST_F(OrgDialogTest, TheComputersSideUnderFogIsAbsent) {
    AiControl& b = frame->Battle();
    const std::int32_t hidden = 1 - b.turn.side;
    b.SetAutomaticWithFog(hidden);
    ASSERT_TRUE(b.IsHiddenByFog(hidden));
    dialog = std::make_unique<OrgDialog>(frame, b);
    RunModal(
        *dialog,
        [&] {
            OrgTreeCtrl* tree = dialog->Tree();
            for (const auto& top : b.oob.TopNodes())
                EXPECT_EQ(tree->FindItem(top.get()).IsOk(), NationSide(top->Nation()) != hidden);
            dialog->EndModal(wxID_CANCEL);
        },
        [&] { return dialog->Run(); });
}

} // namespace
