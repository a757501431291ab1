#include <wx/listbox.h>

#include <map>
#include <optional>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include "TurnFrameFixture.h"
#include "common/GameDate.h"
#include "common/ReinforcementEntry.h"
#include "platform/wx/ScreenGrab.h"
#include "shell/VictoryReport.h"
#include "shell/game/ArrivedDialog.h"
#include "shell/game/VictoryDialog.h"
#include "shell/game/VictoryWindow.h"
#include "shell/wx/HexStatusBar.h"
#include "shell/wx/ToolBarStrip.h"

namespace {

class TurnFrameFlowTest : public TurnFrameTest {
protected:
    struct Phase {
        std::int32_t turn, side;
        std::size_t expectedArrivals, arrivals;
        friend bool operator==(const Phase&, const Phase&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Phase& p) {
            return out << "turn " << p.turn << " side " << p.side << ": " << p.arrivals
                       << " arrived, " << p.expectedArrivals << " due";
        }
    };
    struct Scheduled {
        GameDate arrival;
        std::int32_t side;
    };

    bool ArrivedUp() {
        ListDialogWindow* w = frame->Arrived()->Window();
        return w && w->IsShownOnScreen();
    }
    // The reinforcement schedule as it stands, made certain (every roll succeeds), so that
    // each group is due in exactly one phase: the first of its side at or after its date.
    void TakeSchedule() {
        for (ReinforcementEntry& e : frame->Battle().reinforcements) {
            e.probability = 100;
            schedule.push_back({e.arrival, e.group.Side()});
        }
        scheduledLeft = frame->Battle().reinforcements.Count();
    }
    // At a turn box: the phase, the groups the schedule has due in it and the groups that
    // left the schedule since the last box.
    void RecordPhase() {
        const AiControl& b = frame->Battle();
        Phase p{b.turn.turn, b.turn.side, 0, scheduledLeft - b.reinforcements.Count()};
        for (auto e = schedule.begin(); e != schedule.end();) {
            if (e->side == b.turn.side && GameDate::NotAfter(e->arrival, b.turn.date)) {
                ++p.expectedArrivals;
                e = schedule.erase(e);
            } else {
                ++e;
            }
        }
        scheduledLeft = b.reinforcements.Count();
        phases.push_back(p);
        answeredBox = PhaseKey();
    }
    std::pair<std::int32_t, std::int32_t> PhaseKey() const {
        return {frame->Battle().turn.turn, frame->Battle().turn.side};
    }
    std::tuple<std::int32_t, std::int32_t, std::size_t> ArrivedKey() const {
        const AiControl& b = frame->Battle();
        return {b.turn.turn, b.turn.side, b.arrived[b.turn.side == 1 ? 1 : 0].Count()};
    }
    // A window not answered yet: the input given to the last one may still be on its way,
    // so the same box (its phase) or the same arrived dialog (its groups) waits.
    bool NewBoxUp() { return BoxUp() && answeredBox != PhaseKey(); }
    bool NewArrivedUp() { return ArrivedUp() && answeredArrived != ArrivedKey(); }
    // Every phase from the second of turn 1 to the last of the final turn, as the boxes
    // should have seen them, with the arrivals they saw.
    std::vector<Phase> EveryPhaseWithItsArrivals(std::int32_t finalTurn) const {
        std::vector<Phase> expected;
        for (std::int32_t turn = 1; turn <= finalTurn; ++turn)
            for (std::int32_t side = turn == 1 ? 1 : 0; side < 2; ++side)
                expected.push_back({turn, side, 0, 0});
        for (std::size_t i = 0; i < expected.size() && i < phases.size(); ++i)
            expected[i].expectedArrivals = expected[i].arrivals = phases[i].expectedArrivals;
        return expected;
    }
    // Until the victory dialog has been read: a turn box is answered by a click (its phase
    // recorded, and whether it is the only modal window), an arrived dialog by a real
    // double click on its last group, the victory dialog by reading its controls.
    void AnswerUntilVictory() {
        script.Add(
            "box, arrived or victory",
            [this] { return NewBoxUp() || NewArrivedUp() || ShownDialog("Victory Dialog"); },
            [this] {
                Answer();
                if (!victoryRead)
                    AnswerUntilVictory();
            });
    }
    void Answer() {
        if (auto* d = dynamic_cast<VictoryDialog*>(ShownDialog("Victory Dialog"))) {
            expected = VictoryReport::Build(frame->Battle());
            for (int id :
                 {VictoryDialog::kTotal, VictoryDialog::kOutcome, VictoryDialog::kFirstSide,
                  VictoryDialog::kMenLoss[0], VictoryDialog::kMenPoints[1]})
                victory[id] = d->Text(id);
            pictureShown = frame->Victory() && frame->Victory()->IsShown();
            victoryRead = true;
            d->EndModal(wxID_OK);
            return;
        }
        if (NewArrivedUp()) {
            ++arrivedShown;
            answeredArrived = ArrivedKey();
            wxListBox* list = frame->Arrived()->Window()->List();
            DoubleClickRow(list, static_cast<int>(list->GetCount()) - 1);
            return;
        }
        RecordPhase();
        int modal = 0;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal())
                ++modal;
        if (modal != 1)
            ++nestedBoxes;
        MoveTo(BoxCentre());
        sim.MouseClick();
    }
    // The number of units in each hex, row by row.
    std::vector<std::size_t> StackSizes() {
        AiControl& b = frame->Battle();
        std::vector<std::size_t> sizes;
        for (std::int32_t y = 0; y < b.Height(); ++y)
            for (std::int32_t x = 0; x < b.Width(); ++x)
                sizes.push_back(b.StackAt(x, y).Count());
        return sizes;
    }
    bool TimeLimitReported() const {
        for (const auto& m : prompts.Messages())
            if (m.text == "Time limit reached in scenario")
                return true;
        return false;
    }
    // The end of the battle as either run reaches it: the time limit's box, the victory
    // dialog as its builders give it, the picture shown and hidden after its time, both
    // sides manual again.
    void ExpectTheEndOfTheBattle() {
        EXPECT_TRUE(TimeLimitReported());
        EXPECT_TRUE(victoryRead);
        EXPECT_EQ(victory[VictoryDialog::kTotal], expected.totalText);
        EXPECT_EQ(victory[VictoryDialog::kOutcome], expected.outcome);
        EXPECT_EQ(victory[VictoryDialog::kFirstSide], expected.firstSide);
        EXPECT_EQ(victory[VictoryDialog::kMenLoss[0]], expected.count[1][0]);
        EXPECT_EQ(victory[VictoryDialog::kMenPoints[1]], expected.points[1][1]);
        EXPECT_TRUE(pictureShown);
        ASSERT_NE(frame->Victory(), nullptr);
        // Without a song the picture hides after its display time.
        EXPECT_TRUE(RunEventsUntil([&] { return !frame->Victory()->IsShown(); }, 6000));
        AiControl& b = frame->Battle();
        EXPECT_EQ(b.SideControl(0).control, 0);
        EXPECT_EQ(b.SideControl(1).control, 0);
        const std::vector<Phase> seen(phases.begin(), phases.end());
        EXPECT_EQ(seen, EveryPhaseWithItsArrivals(b.turn.finalTurn));
        std::size_t due = 0;
        for (const Phase& p : phases)
            due += p.expectedArrivals;
        EXPECT_GT(due, 0u) << "the demo schedules reinforcements";
        EXPECT_EQ(nestedBoxes, 0);
    }

    std::optional<std::pair<std::int32_t, std::int32_t>> answeredBox;
    std::optional<std::tuple<std::int32_t, std::int32_t, std::size_t>> answeredArrived;
    std::vector<Scheduled> schedule;
    std::size_t scheduledLeft = 0;
    std::vector<Phase> phases;
    int arrivedShown = 0;
    int nestedBoxes = 0;
    bool pictureShown = false;
    bool victoryRead = false;
    std::map<int, std::string> victory;
    VictoryReport::Report expected;
};

TEST_F(TurnFrameFlowTest, TheWholeDemoByNextToTheTurnLimit) {
    OpenFrame();
    AiControl& b = frame->Battle();
    ASSERT_EQ(b.turn.finalTurn, 12);
    TakeSchedule();
    AnswerUntilVictory();
    for (int i = 0; i < 100 && !TimeLimitReported(); ++i)
        Command(TurnFrame::kNext);
    ASSERT_TRUE(TimeLimitReported());
    ASSERT_TRUE(RunEventsUntil([&] { return victoryRead; }, 5000)) << script.Pending();
    script.Clear();
    EXPECT_EQ(phases.size(), 2u * 12 - 1);
    EXPECT_GE(frame->saves, static_cast<int>(phases.size())); // Auto Save before every phase end
    EXPECT_GT(arrivedShown, 0);
    ExpectTheEndOfTheBattle();
}

TEST_F(TurnFrameFlowTest, TheWholeDemoWithBothSidesAutomatic) {
    OpenFrame();
    AiControl& b = frame->Battle();
    TakeSchedule();
    const std::vector<std::size_t> before = StackSizes();
    // With the test switch on, making one side automatic keeps the other so.
    Command(GameFrame::kTestSwitch);
    ASSERT_TRUE(frame->TestSwitch());
    Command(AiFrame::kSpeedFastest);
    // The first box: a phase end posted from outside while it is up ends it with OK, and
    // the box of the phase after shows once its loop has returned.
    bool advanced = false;
    script.Add(
        "posted phase end", [this] { return BoxUp(); },
        [&] {
            RecordPhase();
            frame->CallAfter([&] {
                frame->AdvancePhase(false);
                advanced = true;
            });
        });
    // The box stays on the screen until the posted call has ended it.
    script.Add(
        "the posted phase end ran", [&] { return advanced; }, [] {});
    AnswerUntilVictory();
    Command(AiFrame::kFirstSideItem + 1 * 3 + 1);
    Command(AiFrame::kFirstSideItem + 0 * 3 + 1);
    ASSERT_TRUE(b.ComputerControls(0) && b.ComputerControls(1));
    // The computer plays both sides on to the end; it ends every phase itself.
    ASSERT_TRUE(RunEventsUntil([&] { return victoryRead; }, 400000)) << script.Pending();
    script.Clear();
    ExpectTheEndOfTheBattle();
    EXPECT_NE(StackSizes(), before) << "the computer moved";
    EXPECT_EQ(frame->saves, 0); // no Auto Save while the computer plays the side to move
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

// The computer plays the last phase and ends the battle: once the time limit is reached the
// status line no longer says that the computer controls the side to move.
TEST_F(TurnFrameFlowTest, TheStatusLineAfterTheComputerHasEndedTheBattle) {
    OpenFrame();
    AiControl& b = frame->Battle();
    b.turn.turn = b.turn.finalTurn;
    b.turn.side = 1;
    b.SetAutomatic(1, false);
    frame->UpdateStatusText();
    auto status = [this] { return std::string(frame->StatusBar()->GetStatusText(0).utf8_str()); };
    ASSERT_NE(status().find("A/I Control"), std::string::npos) << status();
    Command(AiFrame::kSpeedFastest);
    std::string duringVictory;
    script.Add(
        "victory dialog", [] { return ShownDialog("Victory Dialog") != nullptr; },
        [&] {
            duringVictory = status();
            victoryRead = true;
            ShownDialog("Victory Dialog")->EndModal(wxID_OK);
        });
    // Next, clicked on the toolbar, runs the computer's steps for the side it plays.
    const Rect next = frame->ToolBar().ButtonRect(TurnFrame::kNext);
    MoveTo(frame->ToolBarWindow()->DrawingArea()->ClientToScreen(
        wxPoint((next.left + next.right) / 2, (next.top + next.bottom) / 2)));
    sim.MouseClick();
    ASSERT_TRUE(RunEventsUntil([&] { return victoryRead; }, 120000)) << script.Pending();
    EXPECT_TRUE(TimeLimitReported());
    EXPECT_FALSE(b.ComputerControls(0) || b.ComputerControls(1));
    EXPECT_EQ(duringVictory.find("A/I Control"), std::string::npos) << duringVictory;
    RunEventsFor(50);
    EXPECT_EQ(status().find("A/I Control"), std::string::npos) << status();
    EXPECT_NE(status().find("(Completed)"), std::string::npos) << status();
}

// The victory dialog over the end-of-battle picture leaves the picture's headline (its top
// quarter) readable: what the screen shows there with the dialog up is the picture's own.
TEST_F(TurnFrameTest, TheVictoryDialogLeavesThePicturesHeadlineReadable) {
    OpenFrame();
    frame->SetVictoryDisplayMs(60000);
    frame->ShowVictoryResult();
    VictoryWindow* victory = frame->Victory();
    ASSERT_NE(victory, nullptr);
    ASSERT_TRUE(victory->Picture().HasPicture());
    ASSERT_TRUE(RunEventsUntil([&] { return victory->Window()->IsShownOnScreen(); }));
    const Size picture = victory->Picture().PictureSize();
    WxWindowHost* host = victory->Host();
    const wxSize area = host->DrawingArea()->GetClientSize();
    // The headline band of the picture, centred in the window.
    const Rect band = Rect::FromSize((area.x - picture.width) / 2, (area.y - picture.height) / 2,
                                     picture.width, picture.height / 4);
    const wxPoint origin = host->DrawingArea()->ClientToScreen(wxPoint(0, 0));
    bool checked = false;
    script.Add(
        "victory dialog", [] { return ShownDialog("Victory Dialog") != nullptr; },
        [&] {
            wxDialog* d = ShownDialog("Victory Dialog");
            RunEventsFor(200);
            const wxRect r = d->GetScreenRect();
            const Rect onScreen = band.Offset(origin.x, origin.y);
            EXPECT_TRUE(Rect::FromSize(r.x, r.y, r.width, r.height).Intersect(onScreen).IsEmpty())
                << "dialog at " << r.x << ", " << r.y << " " << r.width << " x " << r.height;
            const Surface shown = GrabScreenRect(onScreen);
            const Surface& own = host->Shown();
            long same = 0;
            for (int y = 0; y < shown.Height(); ++y)
                for (int x = 0; x < shown.Width(); ++x)
                    same += shown.Pixel(x, y) == own.Pixel(band.left + x, band.top + y);
            EXPECT_GT(same, 0.98 * shown.Width() * shown.Height());
            checked = true;
            d->EndModal(wxID_OK);
        });
    frame->ShowVictoryDialog();
    EXPECT_TRUE(ScriptDone());
    EXPECT_TRUE(checked);
}

} // namespace
