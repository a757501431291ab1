// The targetting dialog: shown for a mission at its place from the screen size with both
// lists filled, a weapon chosen refills the loads, the picture as composed, Hide and the
// Cancel button (which calls the cancel callback) drop the mission.

#include <wx/choice.h>
#include <wx/panel.h>

#include <algorithm>

#include "DialogDriving.h"
#include "GameWindowFixture.h"
#include "common/SquadNode.h"
#include "common/VehicleNode.h"
#include "common/WeaponNode.h"
#include "platform/wx/ScreenGrab.h"
#include "shell/TargettingPicture.h"
#include "shell/game/TargettingDialog.h"

namespace {

// Shows the targetting dialog for hand-built weapons and a helicopter, and checks its place,
// lists, picture and the state left after it closes. The constructor builds the records and the
// nodes that point to them; Open then makes a hidden dialog for a fixed 1280 by 800 screen, and
// ShowForSupport gives it a unit, a count and the leader's hex. Open has to come first in each
// test, since the dialog pointer is null until then. No mission is fired here: one ends by Hide or
// by the Cancel button, and the cancel counter tells the two apart.
class TargettingDialogTest : public GameWindowTest {
protected:
    TargettingDialogTest() {
        for (const auto& [name, flags] :
             {std::pair{"HE", LoadFlags::kIndirectFire}, std::pair{"AP", 0u},
              std::pair{"WP", LoadFlags::kSmoke}}) {
            LoadRecord l;
            l.name = name;
            l.flags = flags;
            mortar.loads.Append(l);
        }
        mortar.name = "Howitzer";
        mortar.picture = 1;
        // Copied once the mortar is filled in, so the rocket keeps its picture number; the name
        // and the loads are then replaced.
        rocket = mortar;
        rocket.name = "Rockets";
        rocket.loads.Clear();
        LoadRecord r;
        r.name = "Rocket";
        rocket.loads.Append(r);
        heli.flags = VehicleFlags::kHelicopter;
        // The rocket goes first so that row 0 has one load and row 1 has three: a change of weapon
        // then shows in the length of the load list.
        heli.weapons.Append(rocket);
        heli.weapons.Append(mortar);
        heli.picture = 2;
        gun = std::make_unique<WeaponNode>(15, nullptr);
        gun->SetWeaponRecord(&mortar);
        gun->SetId(11);
        helicopter = std::make_unique<VehicleNode>(15, nullptr);
        helicopter->SetVehicleRecord(&heli);
    }
    // Opens the dialog with a callback that counts the cancels.
    void Open() {
        dialog =
            new TargettingDialog(frame, std::make_unique<MemberCallbackFor<TargettingDialogTest>>(
                                            this, &TargettingDialogTest::OnCancelled));
        dialog->SetScreenSize(Size{1280, 800});
    }
    void TearDown() override {
        // A wx window is closed down with Destroy rather than delete; for a top-level window the
        // deletion itself waits until pending events are done. The pointer is still null if a test
        // stops before Open.
        if (dialog)
            dialog->Destroy();
        GameWindowTest::TearDown();
    }
    int OnCancelled() {
        ++cancels;
        return 0;
    }
    static std::vector<std::string> Rows(wxChoice* c) {
        std::vector<std::string> out;
        for (unsigned i = 0; i < c->GetCount(); ++i)
            out.push_back(std::string(c->GetString(i).utf8_str()));
        return out;
    }

    // The nodes hold the addresses of these records. Members are destroyed in reverse order, so
    // the records must stay declared above the nodes to outlive them.
    WeaponRecord mortar, rocket;
    VehicleRecord heli;
    std::unique_ptr<WeaponNode> gun;
    std::unique_ptr<VehicleNode> helicopter;
    TargettingDialog* dialog = nullptr;
    int cancels = 0;
};

TEST_F(TargettingDialogTest, ShownForAGroundMissionAtItsPlaceWithItsLists) {
    Open();
    EXPECT_FALSE(dialog->IsShown());
    frame->Battle().smokeAllowance[0] = 0;
    dialog->ShowForSupport(frame->Battle(), gun.get(), 4, 5, 6);
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    // 520 from the right; 360 from the bottom unless that would cut off its buttons.
    const wxRect r = dialog->GetRect();
    EXPECT_EQ(r.x, 1280 - 520);
    // A window 400 pixels high gives min(440, 400) = 400 and ends at the screen's bottom edge; one
    // 300 high stays at 440.
    EXPECT_EQ(r.y, std::min(800 - 360, 800 - r.height));
    EXPECT_EQ(dialog->GetTitle(), "Targetting Dialog");
    EXPECT_TRUE(dialog->HasMission());
    EXPECT_EQ(dialog->Count(), 4);
    EXPECT_EQ(dialog->LeaderHex(), HexPos(5, 6));
    EXPECT_EQ(Rows(dialog->Weapons()), (std::vector<std::string>{"Howitzer"}));
    // HE alone has the indirect fire flag and alone goes unmarked. The mark is a prefix and the
    // smoke note a suffix, so one row can carry both.
    EXPECT_EQ(Rows(dialog->Loads()), (std::vector<std::string>{"HE", "X AP", "X WP (Smoke)"}));
    EXPECT_TRUE(dialog->Loads()->IsEnabled());
    // SetSelection sends no event in wx, so the choice event is made by hand and processed on the
    // control, from where it travels up to the dialog.
    dialog->Loads()->SetSelection(2);
    wxCommandEvent pick(wxEVT_CHOICE, TargettingDialog::kLoads);
    pick.SetEventObject(dialog->Loads());
    dialog->Loads()->ProcessWindowEvent(pick);
    EXPECT_EQ(dialog->LoadRow(), 2);

    // The picture on the screen is the one composed for the mission.
    RunEventsFor(100);
    wxPanel* area = dialog->PictureArea();
    const Surface shown = GrabClientArea(area);
    const wxColour bg = dialog->GetBackgroundColour();
    // Starts in the dialog's background colour, so that pixels the picture leaves untouched match
    // the grabbed ones too.
    Surface expected(area->GetClientSize().x, area->GetClientSize().y,
                     Rgb(bg.Red(), bg.Green(), bg.Blue()));
    // A dialog unit is a quarter of the font's average character width and an eighth of its
    // height, so 4 by 8 units give the base size in pixels.
    const wxSize base = dialog->ConvertDialogToPixels(wxSize(4, 8));
    TargettingPicture().Compose(expected, DialogScale{base.x, base.y}, *gun, 0, 5, 6,
                                frame->Battle().FixedScatterDirection().IndexOf());
    ASSERT_EQ(shown.Width(), expected.Width());
    int same = 0, differsFromBackground = 0;
    for (int y = 0; y < expected.Height(); y += 3)
        for (int x = 0; x < expected.Width(); x += 3) {
            same += (shown.Pixel(x, y) & kColourMask) == (expected.Pixel(x, y) & kColourMask);
            differsFromBackground += (expected.Pixel(x, y) & kColourMask) !=
                                     (Rgb(bg.Red(), bg.Green(), bg.Blue()) & kColourMask);
        }
    // The loops take every third pixel from 0, hence the rounding up: a width of 236 gives (236 +
    // 2) / 3 = 79 columns, from x = 0 to 234.
    const int samples = ((expected.Width() + 2) / 3) * ((expected.Height() + 2) / 3);
    // Without this check two empty pictures would pass the comparison below.
    EXPECT_GT(differsFromBackground, samples / 4); // the backdrop and the gun are drawn
    EXPECT_GT(same, samples * 95 / 100);

    // Hide drops the mission without the callback.
    dialog->Hide();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(dialog->HasMission());
    EXPECT_EQ(dialog->LeaderHex(), HexPos());
    EXPECT_EQ(cancels, 0);
}

TEST_F(TargettingDialogTest, HelicoptersLockBothListsAndAWeaponRefillsTheLoads) {
    Open();
    dialog->ShowForSupport(frame->Battle(), helicopter.get(), 1, 2, 2);
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    EXPECT_EQ(Rows(dialog->Weapons()), (std::vector<std::string>{"Rockets", "Howitzer"}));
    EXPECT_FALSE(dialog->Weapons()->IsEnabled());
    EXPECT_FALSE(dialog->Loads()->IsEnabled());
    EXPECT_EQ(Rows(dialog->Loads()), (std::vector<std::string>{"Rocket"}));
    // The lock only keeps the player's input out: the selection and the event set from code still
    // reach the dialog.
    dialog->Weapons()->SetSelection(1);
    wxCommandEvent pick(wxEVT_CHOICE, TargettingDialog::kWeapons);
    pick.SetEventObject(dialog->Weapons());
    dialog->Weapons()->ProcessWindowEvent(pick);
    EXPECT_EQ(dialog->WeaponRow(), 1);
    EXPECT_EQ(dialog->LoadRow(), 0);
    EXPECT_EQ(Rows(dialog->Loads()).size(), 3u);
    EXPECT_EQ(Rows(dialog->Loads())[1], "AP"); // flying: no mark
}

TEST_F(TargettingDialogTest, ThePictureAreaFitsTheMissionsPicture) {
    Open();
    // A helicopter: the backdrop and the direction symbol below its corner; the lists follow
    // right below, with no empty band.
    dialog->ShowForSupport(frame->Battle(), helicopter.get(), 1, 3, 3);
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    const wxRect small = dialog->GetRect();
    EXPECT_EQ(dialog->PictureArea()->GetSize(), dialog->ConvertDialogToPixels(wxSize(196, 112)));
    // The gap in pixels between the picture's bottom edge and the top of the weapon list; a
    // negative value would mean that they overlap.
    const int below = dialog->Weapons()->GetPosition().y -
                      (dialog->PictureArea()->GetPosition().y + dialog->PictureArea()->GetSize().y);
    EXPECT_GE(below, 0);
    EXPECT_LE(below, 12);
    // A heavy weapon's figure stands out below and right of the backdrop: the area grows,
    // and the window stays whole in its corner.
    dialog->ShowForSupport(frame->Battle(), gun.get(), 1, 3, 3);
    // The dialog is already up from the helicopter, so being shown is no sign that the new layout
    // is done; events run for a fixed time instead.
    RunEventsFor(30);
    EXPECT_EQ(dialog->PictureArea()->GetSize(), dialog->ConvertDialogToPixels(wxSize(236, 160)));
    const wxRect big = dialog->GetRect();
    EXPECT_GT(big.height, small.height);
    EXPECT_LE(big.GetBottom(), 800);
    EXPECT_LE(big.GetRight(), 1280);
    dialog->Hide();
}

TEST_F(TargettingDialogTest, TheCancelButtonDropsTheMissionAndCallsBack) {
    Open();
    dialog->ShowForSupport(frame->Battle(), gun.get(), 2, 3, 3);
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    // Waits for the callback rather than for the window to vanish, so a dialog that closes without
    // calling back fails here.
    ASSERT_TRUE(ClickAndWait(sim, dialog->FindWindow(wxID_CANCEL), [&] { return cancels == 1; }));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(dialog->HasMission());
    EXPECT_EQ(dialog->LeaderHex(), HexPos());
}

TEST_F(TargettingDialogTest, AUnitWithoutWeaponsHandsRowZero) {
    Open();
    auto squad = std::make_unique<SquadNode>(15, nullptr);
    dialog->ShowForSupport(frame->Battle(), squad.get(), 1, 1, 1);
    EXPECT_EQ(dialog->Weapons()->GetCount(), 0u);
    EXPECT_EQ(dialog->Loads()->GetCount(), 0u);
    // An empty wxChoice reports its selection as wxNOT_FOUND, which is -1; the dialog has to hand
    // out 0 instead.
    EXPECT_EQ(dialog->WeaponRow(), 0);
    EXPECT_EQ(dialog->LoadRow(), 0);
    dialog->Hide();
}

} // namespace
