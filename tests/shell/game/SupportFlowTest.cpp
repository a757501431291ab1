// Air and artillery support through the real chain, from the Leader menu to the impact: the
// support dialog's Call, "CALLED", Cancel and Target by clicks; the targetting dialog in its
// place in fire mode; a refused load that keeps the mission; the mission fired by a right
// click on the map with the move mode restored. A cancelled mission (button or Esc)
// restores the mode too, and a phase change hides a pending one.

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/listbox.h>

#include <algorithm>
#include <functional>

#include "DialogDriving.h"
#include "OrderWindowFixture.h"
#include "common/LoadRecord.h"
#include "common/SupportEntry.h"
#include "common/WeaponRecord.h"
#include "shell/game/CommandFrame.h"
#include "shell/game/SupportDialog.h"
#include "shell/game/TargettingDialog.h"
#include "shell/game/TurnFrame.h"
#include "tests/shell/game/DemoTurnFrame.h"

namespace {

// The broadcasts and effects of a support mission, beside the orders' own.
class SupportSink : public OrderSink {
public:
    void BroadcastSupportResult(const HexPos&, std::int32_t, const String&) override {
        calls.push_back("support result");
    }
    void BroadcastFireEffect(const UnitNode*, std::int32_t, std::int32_t, const HexPos&,
                             bool arrival) override {
        calls.push_back(arrival ? "support arrival" : "support impact");
    }
};

class SupportEffects : public OrderEffects {
public:
    void ShowSupportMission(int, int, int, int, int, bool arrival) override {
        played.push_back(arrival ? "support arrival" : "support impact");
    }
};

class SupportFlowTest : public OrderWindowTest {
protected:
    static constexpr int kX = 10, kY = 10;            // the calling leader with his radio
    static constexpr int kTargetX = 10, kTargetY = 5; // the target of the mission

    void SetUp() override {
        OrderWindowTest::SetUp();
        frame->SetEffects(&supportEffects);
        frame->SetBroadcastSink(&supportSink);
        // Broadcasts go to the sink in the recording mode, which plays as plain play does.
        frame->TestModes().mode = GameMode::kRecord;
        AiControl& b = frame->Battle();
        for (int y = kTargetY - 1; y <= kY + 1; ++y)
            for (int x = kX - 2; x <= kX + 2; ++x) {
                b.map.Cell(x, y).terrain = 0;
                b.features.At(x, y) = 0;
            }
        ClearMap();
        const UnitNode* leader = TypeOf(Side(), OobKind::kLeader);
        const UnitNode* radio = WeaponOfSide(Side(), [](const WeaponRecord& w) {
            return w.HasFlag(WeaponFlags::kRadio) && !w.HasFlag(WeaponFlags::kOnVehicle);
        });
        mortar = WeaponOfSide(Side(), [](const WeaponRecord& w) {
            const auto has = [&](std::uint32_t flag) {
                return std::any_of(w.loads.begin(), w.loads.end(),
                                   [flag](const LoadRecord& l) { return l.HasFlag(flag); });
            };
            return has(LoadFlags::kIndirectFire) && has(LoadFlags::kSmoke);
        });
        ASSERT_TRUE(leader && radio && mortar);
        Place(kX, kY, leader);
        Place(kX, kY, radio);
        b.support.Clear();
        SupportEntry e;
        e.type = mortar;
        e.number = 2;
        e.minimumDelay = 1;
        e.maximumDelay = 1;
        e.missions = 3;
        e.availableTurn = -1;
        b.support.Append(e);
        b.smokeAllowance[Side()] = 0;
        frame->CenterOnHex(kX, kY - 2, true);
        RunEventsFor(50);
        SelectAll(kX, kY);
        ClearRecords();
        supportSink.calls.clear();
        supportEffects.played.clear();
    }

    // The first weapon type of the side whose record passes the test.
    const UnitNode* WeaponOfSide(std::int32_t side,
                                 const std::function<bool(const WeaponRecord&)>& test) {
        std::function<const UnitNode*(const OobNode&)> find =
            [&](const OobNode& n) -> const UnitNode* {
            if (n.Kind() == OobKind::kWeapon) {
                const auto* u = static_cast<const UnitNode*>(&n);
                return u->WeaponRecord() && test(*u->WeaponRecord()) ? u : nullptr;
            }
            if (const auto* f = dynamic_cast<const FormationNode*>(&n))
                for (const auto& c : f->Children())
                    if (const UnitNode* u = find(*c))
                        return u;
            return nullptr;
        };
        for (const auto& top : frame->Battle().oob.TopNodes())
            if (NationSide(top->Nation()) == side)
                if (const UnitNode* u = find(*top))
                    return u;
        return nullptr;
    }
    SupportEntry& Entry() { return *frame->Battle().support.begin(); }
    std::string Row(SupportDialog& d) { return std::string(d.List()->GetString(0).utf8_str()); }
    bool Sent(const char* name) const {
        return std::count(supportSink.calls.begin(), supportSink.calls.end(), name) > 0;
    }
    bool Played(const char* name) const {
        return std::count(supportEffects.played.begin(), supportEffects.played.end(), name) > 0;
    }
    void ClickRow(SupportDialog& d) {
        MoveMouseTo(sim, d.List(), wxPoint(20, 8));
        sim.MouseClick();
        RunEventsUntil([&] { return d.List()->GetSelection() == 0; });
    }

    // Air/Artillery Support (402) from the menu, with the support dialog driven as the
    // player drives it once it is up; the dialog is cancelled when the driver leaves it open.
    void Support(const std::function<void(SupportDialog&)>& drive) {
        frame->CallAfter([this, drive] {
            SupportDialog* d = nullptr;
            RunEventsUntil([&] {
                for (wxWindow* w : wxTopLevelWindows)
                    if (auto* s = dynamic_cast<SupportDialog*>(w); s && s->IsShownOnScreen())
                        d = s;
                return d != nullptr;
            });
            if (!d)
                return;
            drive(*d);
            if (d->IsModal())
                d->EndModal(wxID_CANCEL);
        });
        Command(CommandFrame::kSupport);
    }
    // The mission has arrived: Target spends it and ends the dialog.
    void Target() {
        Entry().availableTurn = frame->Battle().turn.turn;
        Support([&](SupportDialog& d) {
            ClickRow(d);
            ClickAndWait(sim, d.Button(), [&] { return !d.IsShown(); });
        });
    }
    // Picks a row of the targetting dialog's load list as its pop-up does.
    void PickLoad(TargettingDialog& t, int row) {
        t.Loads()->SetSelection(row);
        wxCommandEvent pick(wxEVT_CHOICE, TargettingDialog::kLoads);
        pick.SetInt(row);
        pick.SetEventObject(t.Loads());
        t.Loads()->ProcessWindowEvent(pick);
    }
    int SmokeRow() const {
        const LoadRecordList& loads = mortar->WeaponRecord()->loads;
        int row = 0;
        for (const LoadRecord& l : loads) {
            if (l.HasFlag(LoadFlags::kSmoke))
                return row;
            ++row;
        }
        return -1;
    }

    SupportSink supportSink;
    SupportEffects supportEffects;
    const UnitNode* mortar = nullptr;
};

TEST_F(SupportFlowTest, FromTheLeaderMenuToTheImpact) {
    AiControl& b = frame->Battle();
    // The call: Call rolls the arrival, Cancel withdraws it, a second Call stands.
    Support([&](SupportDialog& d) {
        wxButton* button = d.Button();
        ClickRow(d);
        EXPECT_TRUE(RunEventsUntil([&] { return button->IsEnabled(); }));
        EXPECT_EQ(button->GetLabel(), "Call");
        ClickAndWait(sim, button, [&] { return button->GetLabel() == "Cancel"; });
        EXPECT_EQ(Entry().availableTurn, b.turn.turn + 1);
        EXPECT_NE(Row(d).find(", CALLED"), std::string::npos) << Row(d);
        ClickAndWait(sim, button, [&] { return button->GetLabel() == "Call"; });
        EXPECT_EQ(Entry().availableTurn, -1);
        EXPECT_EQ(Row(d).find("CALLED"), std::string::npos) << Row(d);
        ClickAndWait(sim, button, [&] { return button->GetLabel() == "Cancel"; });
        ClickAndWait(sim, d.FindWindow(wxID_OK), [&] { return !d.IsShown(); });
    });
    EXPECT_TRUE(Sent("hex stack")); // the leader's call is told
    EXPECT_FALSE(frame->Targetting()->IsShown());
    EXPECT_TRUE(frame->IsMoveMode());

    // A turn later the mission is there: Target spends it.
    Entry().availableTurn = b.turn.turn;
    Support([&](SupportDialog& d) {
        wxButton* button = d.Button();
        EXPECT_NE(Row(d).find(", AVAILABLE"), std::string::npos) << Row(d);
        ClickRow(d);
        EXPECT_TRUE(RunEventsUntil([&] { return button->GetLabel() == "Target"; }));
        ClickAndWait(sim, button, [&] { return !d.IsShown(); });
    });
    EXPECT_EQ(Entry().missions, 2);

    TargettingDialog* t = frame->Targetting();
    ASSERT_TRUE(RunEventsUntil([&] { return t->IsShownOnScreen(); }));
    // In the screen's bottom-right corner, whole.
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxRect placed = t->GetRect();
    EXPECT_EQ(placed.GetTopLeft(),
              wxPoint(std::min(screen.width - 520, screen.width - placed.width),
                      std::min(screen.height - 360, screen.height - placed.height)));
    EXPECT_TRUE(screen.Contains(placed));
    EXPECT_FALSE(frame->IsMoveMode());
    EXPECT_EQ(t->SupportUnit(), mortar);
    EXPECT_EQ(t->Count(), 2);
    EXPECT_EQ(t->LeaderHex(), HexPos(kX, kY));
    ASSERT_EQ(t->Weapons()->GetCount(), 1u);
    EXPECT_EQ(t->Weapons()->GetString(0), wxString::FromUTF8(mortar->WeaponRecord()->name.c_str()));

    // The smoke load with no smoke left: refused, and the mission waits for another click.
    const int smoke = SmokeRow();
    ASSERT_GT(smoke, 0);
    PickLoad(*t, smoke);
    EXPECT_EQ(t->LoadRow(), smoke);
    supportSink.calls.clear();
    const int beeps = prompts.Beeps();
    RightClickHex(kTargetX, kTargetY);
    EXPECT_EQ(MessageLine(), "Current side has no smoke allowance");
    EXPECT_GT(prompts.Beeps(), beeps);
    EXPECT_TRUE(t->HasMission());
    EXPECT_TRUE(t->IsShown());
    EXPECT_FALSE(frame->IsMoveMode());
    EXPECT_TRUE(supportSink.calls.empty());
    EXPECT_FALSE(Played("support arrival"));

    // High explosive: the mission comes down near the clicked hex and the mode comes back.
    PickLoad(*t, 0);
    RightClickHex(kTargetX, kTargetY);
    EXPECT_TRUE(RunEventsUntil([&] { return !t->IsShown(); }));
    EXPECT_FALSE(t->HasMission());
    EXPECT_TRUE(frame->IsMoveMode());
    EXPECT_TRUE(Played("support arrival"));
    EXPECT_TRUE(Played("support impact"));
    EXPECT_TRUE(Sent("support arrival"));
    EXPECT_TRUE(Sent("support result"));
    // The caller stays where he was; the mission did not touch the orders' selection.
    EXPECT_EQ(UnitsAt(kX, kY), 2u);
}

TEST_F(SupportFlowTest, CancellingTheTargettingRestoresTheMoveMode) {
    TargettingDialog* t = frame->Targetting();
    Target();
    ASSERT_TRUE(RunEventsUntil([&] { return t->IsShownOnScreen(); }));
    EXPECT_FALSE(frame->IsMoveMode());
    ASSERT_TRUE(ClickAndWait(sim, t->FindWindow(wxID_CANCEL), [&] { return !t->IsShown(); }));
    EXPECT_FALSE(t->HasMission());
    EXPECT_TRUE(frame->IsMoveMode());
    // The right click that follows is an ordinary order again.
    RightClickHex(kX, kY - 1);
    EXPECT_EQ(UnitsAt(kX, kY - 1), 2u);
    EXPECT_FALSE(Played("support arrival"));

    // Esc in the window cancels as its button does.
    SelectAll(kX, kY - 1);
    Target();
    ASSERT_TRUE(RunEventsUntil([&] { return t->IsShownOnScreen(); }));
    EXPECT_FALSE(frame->IsMoveMode());
    t->Raise();
    t->FindWindow(TargettingDialog::kLoads)->SetFocus();
    RunEventsUntil([&] { return t->IsActive(); });
    sim.Char(WXK_ESCAPE);
    EXPECT_TRUE(RunEventsUntil([&] { return !t->IsShown(); }));
    EXPECT_FALSE(t->HasMission());
    EXPECT_TRUE(frame->IsMoveMode());
}

TEST_F(SupportFlowTest, APhaseChangeHidesAPendingMission) {
    TargettingDialog* t = frame->Targetting();
    Target();
    ASSERT_TRUE(RunEventsUntil([&] { return t->IsShownOnScreen(); }));
    ModalScript script;
    script.Add(
        "turn box", [&] { return frame->GetTurnBox().IsOpen(); },
        [&] { frame->GetTurnBox().EndWithOk(); });
    frame->RootOptions().save = false; // no Auto Save (it would ask for a file name)
    const TurnRecord before = frame->Battle().turn;
    Command(TurnFrame::kNext);
    RunEventsUntil([&] { return script.Done(); }, 5000);
    const TurnRecord& after = frame->Battle().turn;
    EXPECT_TRUE(after.side != before.side || after.turn != before.turn);
    EXPECT_FALSE(t->IsShown());
    EXPECT_FALSE(t->HasMission());
    // A right click now is no mission.
    RightClickHex(kTargetX, kTargetY);
    EXPECT_FALSE(Played("support arrival"));
}

} // namespace
