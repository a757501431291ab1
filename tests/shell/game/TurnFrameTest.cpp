#include <wx/listbox.h>

#include <map>

#include "TurnFrameFixture.h"
#include "shell/VictoryPicture.h"
#include "shell/VictoryReport.h"
#include "shell/game/ArrivedDialog.h"
#include "shell/game/VictoryDialog.h"

namespace {

class TurnFrameFlowTest : public TurnFrameTest {
protected:
    bool ArrivedUp() {
        ListDialogWindow* w = frame->Arrived()->Window();
        return w && w->IsShownOnScreen();
    }
    // One Next, answering the turn box by a click, an arrived dialog by placing its last
    // group with a double click, and the victory dialog by reading its controls.
    void NextAnswered() {
        script.Add(
            "box, arrived or victory",
            [this] { return BoxUp() || ArrivedUp() || ShownDialog("Victory Dialog"); },
            [this] {
                if (auto* d = dynamic_cast<VictoryDialog*>(ShownDialog("Victory Dialog"))) {
                    expected = VictoryReport::Build(frame->Battle());
                    for (int id :
                         {VictoryDialog::kTotal, VictoryDialog::kOutcome, VictoryDialog::kFirstSide,
                          VictoryDialog::kMenLoss[0], VictoryDialog::kMenPoints[1]})
                        victory[id] = d->Text(id);
                    pictureShown = frame->PictureWindow() && frame->PictureWindow()->IsShown();
                    d->EndModal(wxID_OK);
                    return;
                }
                if (ArrivedUp()) {
                    ++arrivedShown;
                    wxListBox* list = frame->Arrived()->Window()->List();
                    const int last = static_cast<int>(list->GetCount()) - 1;
                    wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, list->GetId());
                    dclick.SetInt(last);
                    dclick.SetEventObject(list);
                    list->ProcessWindowEvent(dclick);
                    return;
                }
                ++boxes;
                MoveTo(BoxCentre());
                sim.MouseClick();
            });
        Command(TurnFrame::kNext);
        RunEventsUntil([&] { return script.Done(); }, 5000);
        script.Clear();
    }
    // Plays the demo by Next until the time limit; true when it was reached.
    bool PlayToTheEnd() {
        for (int i = 0; i < 100; ++i) {
            const std::size_t before = prompts.Messages().size();
            NextAnswered();
            for (std::size_t m = before; m < prompts.Messages().size(); ++m)
                if (prompts.Messages()[m].text == "Time limit reached in scenario")
                    return true;
        }
        return false;
    }
    int boxes = 0;
    int arrivedShown = 0;
    bool pictureShown = false;
    std::map<int, std::string> victory;
    VictoryReport::Report expected;
};

TEST_F(TurnFrameFlowTest, TheWholeDemoByNextToTheTurnLimit) {
    OpenFrame();
    AiControl& b = frame->Battle();
    ASSERT_EQ(b.turn.finalTurn, 12);
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(boxes, 2 * 12 - 1);
    EXPECT_GE(frame->saves, boxes); // Auto Save before every phase end
    EXPECT_EQ(victory[VictoryDialog::kTotal], expected.totalText);
    EXPECT_EQ(victory[VictoryDialog::kOutcome], expected.outcome);
    EXPECT_EQ(victory[VictoryDialog::kFirstSide], expected.firstSide);
    EXPECT_EQ(victory[VictoryDialog::kMenLoss[0]], expected.count[1][0]);
    EXPECT_EQ(victory[VictoryDialog::kMenPoints[1]], expected.points[1][1]);
    EXPECT_TRUE(pictureShown);
    ASSERT_NE(frame->Picture(), nullptr);
    // Without a song the picture hides after its display time.
    EXPECT_TRUE(RunEventsUntil(
        [&] { return !frame->PictureWindow() || !frame->PictureWindow()->IsShown(); }, 6000));
    EXPECT_EQ(b.SideControl(0).control, 0);
    EXPECT_EQ(b.SideControl(1).control, 0);
}

TEST_F(TurnFrameFlowTest, APhaseEndWhileTheBoxIsUpNestsNoSecondBox) {
    OpenFrame();
    AiControl& b = frame->Battle();
    int opened = 0;
    bool nested = false;
    // The first box: a phase end arrives from outside while it is up.
    script.Add(
        "posted phase end", [this] { return BoxUp(); },
        [&] {
            ++opened;
            // It ends the running box with OK ...
            frame->CallAfter([this] { frame->AdvancePhase(false); });
        });
    // ... and the new phase's box comes up once the first loop has returned.
    script.Add(
        "the box of the new phase", [this] { return BoxUp(); },
        [&] {
            ++opened;
            nested = frame->GetTurnBox().DoModal() != wxID_CANCEL; // a second run is refused
            MoveTo(BoxCentre());
            sim.MouseClick();
        });
    Command(TurnFrame::kNext);
    ASSERT_TRUE(ScriptDone()) << script.Pending();
    RunEventsFor(100);
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(nested);
    EXPECT_FALSE(frame->GetTurnBox().IsOpen());
    EXPECT_EQ(b.turn.side, 0); // two phase ends: side 1, then side 0 of turn 2
    EXPECT_EQ(b.turn.turn, 2);
}

TEST_F(TurnFrameFlowTest, CancelOfAskBeforeAdvancingKeepsThePhase) {
    OpenFrame();
    frame->RootOptions().ask = true;
    prompts.Script(MessageResult::Cancel);
    Command(TurnFrame::kNext);
    EXPECT_EQ(frame->Battle().turn.side, 0);
    ASSERT_FALSE(prompts.Messages().empty());
    EXPECT_EQ(prompts.Messages().back().caption, "Ask Before Advancing");
    EXPECT_EQ(prompts.Messages().back().buttons, MessageButtons::OkCancel);
    EXPECT_EQ(frame->saves, 0);
}

} // namespace
