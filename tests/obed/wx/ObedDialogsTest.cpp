// The unit and organisation dialogs under the virtual display, driven by their controls'
// events: the lists offered, the enabling per kind, the picture-set cycle, the up-down
// walk, the results and the preview read back in pixels.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "ObedFixture.h"
#include "WxTestSupport.h"
#include "common/FormationNode.h"
#include "common/SeedSource.h"
#include "common/UnitNode.h"
#include "obed/wx/EditOrgDialog.h"
#include "obed/wx/OrgUnitDialog.h"
#include "platform/wx/ScreenGrab.h"

namespace {

// A North-Kalvaroese platoon (1) with a squad (2) of picture 3.
const char* const kPlatoon = "1\n3\nNorth-Kalvaroese P 1 1st Platoon\n Begin\n"
                             "  S 2 9 4 3 Rifle Squad\n End\n";

// A picture sheet of 5 x 2 tiles, each filled with a colour of its own.
wxBitmap TileSheet() {
    wxImage image(5 * 108, 2 * 94);
    // Picture p lies in column p % 5 and row p / 5: picture 7 starts at x 216, y 94 and is filled
    // with (140, 130, 50). One pixel is thus enough to tell which picture is shown.
    for (int p = 0; p < 10; ++p)
        for (int y = 0; y < 94; ++y)
            for (int x = 0; x < 108; ++x)
                image.SetRGB((p % 5) * 108 + x, (p / 5) * 94 + y, 20 * p, 200 - 10 * p, 50);
    return wxBitmap(image);
}

class ObedDialogsTest : public ::testing::Test {
protected:
    ObedDialogsTest() : seeds(ScopedSeedProvider::Counting(9)), oob(ObedTestDatabase()) {
        std::istringstream in(kPlatoon);
        EXPECT_TRUE(oob.Read(in));
        // Pictures 0..5 North-Kalvaroese, 6..7 Kalvaro-Cong set a, 8..9 American.
        ReadCatalog(catalog, "25\n25\n25\n25\n25\n25\n26a\n26a\n15\n15\n", "25 26 a\n");
        folders = NationFolders::All();
        // This value is shared between dialogs and outlasts them, so each test sets it back rather
        // than inherit what an earlier one chose.
        OrgUnitDialogState::SharedQuality() = 4;
    }
    template <class T>
    T* Control(wxWindow* dialog, int id) {
        // Null when the dialog has no window of this id or it is of another type.
        return dynamic_cast<T*>(dialog->FindWindow(id));
    }
    static void Choose(wxChoice* choice, int index) {
        choice->SetSelection(index);
        // SetSelection sends no event, so one is built and handed to the control's handler, which
        // has run by the time this returns.
        wxCommandEvent e(wxEVT_CHOICE, choice->GetId());
        e.SetEventObject(choice);
        e.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(e);
    }
    static void Press(wxButton* button) {
        wxCommandEvent e(wxEVT_BUTTON, button->GetId());
        e.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(e);
    }
    static void Spin(wxSpinButton* spin, int position) {
        wxSpinEvent e(wxEVT_SPIN, spin->GetId());
        e.SetEventObject(spin);
        e.SetPosition(position);
        // The control is moved before the handler runs, so a position the handler writes back
        // stays: in the walk below, 6 ends as 0.
        spin->SetValue(position);
        spin->GetEventHandler()->ProcessEvent(e);
    }
    // The preview as the screen shows it: its centre pixel.
    static Colour PreviewCentre(wxWindow* preview) {
        // Gives a pending repaint time to reach the screen before the grab.
        RunEventsFor(50);
        const Surface shot = GrabClientArea(preview);
        return shot.Pixel(shot.Width() / 2, shot.Height() / 2);
    }

    ScopedSeedProvider seeds;
    OrderOfBattle oob;
    UnitPictureCatalog catalog;
    NationFolders folders;
};

TEST_F(ObedDialogsTest, AddDialogEnablingPerKindAndPictureSets) {
    // Made with new because a wxWidgets top-level window is given up with Destroy, which puts off
    // the deletion until its pending events are done.
    auto* dialog = new OrgUnitDialog(nullptr,
                                     OrgUnitDialogState::ForAdd(oob.FindNode(1), oob.Weapons(),
                                                                oob.Vehicles(), catalog, folders),
                                     TileSheet());
    dialog->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    EXPECT_EQ(dialog->GetTitle(), "Org/Unit Dialog");
    auto* nation = Control<wxChoice>(dialog, OrgUnitDialog::kNation);
    auto* category = Control<wxChoice>(dialog, OrgUnitDialog::kCategory);
    auto* type = Control<wxChoice>(dialog, OrgUnitDialog::kType);
    auto* set = Control<wxButton>(dialog, OrgUnitDialog::kPictureSet);
    auto* spin = Control<wxSpinButton>(dialog, OrgUnitDialog::kPicture);
    auto* name = Control<wxTextCtrl>(dialog, OrgUnitDialog::kName);
    auto* quality = Control<wxChoice>(dialog, OrgUnitDialog::kQuality);
    auto* ok = dialog->FindWindow(wxID_OK);
    // Under a North-Kalvaroese platoon: only its side, and only units.
    EXPECT_EQ(nation->GetString(nation->GetSelection()), "North-Kalvaroese");
    // A platoon is level 5, which leaves only level 6, the unit, beneath it.
    EXPECT_EQ(category->GetCount(), 1u);
    EXPECT_EQ(category->GetString(0), "Unit");

    Choose(type, 3); // a weapon: no name, quality or picture
    EXPECT_FALSE(name->IsEnabled());
    EXPECT_FALSE(quality->IsEnabled());
    EXPECT_FALSE(spin->IsEnabled());
    EXPECT_FALSE(set->IsEnabled());
    EXPECT_TRUE(ok->IsEnabled());
    // The colour of a preview without a picture. No tile can be mistaken for it, as they all have
    // 50 for blue.
    const Colour grey = PreviewCentre(dialog->FindWindow(OrgUnitDialog::kPreview));
    EXPECT_EQ(grey, Rgb(128, 128, 128));

    Choose(type, 2); // a leader: seven qualities, pictures and sets
    EXPECT_EQ(quality->GetCount(), 7u);
    EXPECT_EQ(quality->GetString(0), "A+");
    EXPECT_TRUE(spin->IsEnabled());
    EXPECT_TRUE(set->IsEnabled());
    EXPECT_EQ(set->GetLabel(), "Default");
    // The test knows only the range of the picture: 0 to 5 are nation 25's own.
    EXPECT_LT(dialog->State().Picture(), 6);
    Press(set);
    // Set a belongs to nation 26 and reaches 25 through the alternate line, which leaves pictures
    // 6 and 7.
    EXPECT_EQ(set->GetLabel(), "Alt 1");
    EXPECT_GE(dialog->State().Picture(), 6);
    EXPECT_LE(dialog->State().Picture(), 7);
    // The preview shows the picture's tile.
    const int p = dialog->State().Picture();
    EXPECT_EQ(PreviewCentre(dialog->FindWindow(OrgUnitDialog::kPreview)),
              Rgb(20 * p, 200 - 10 * p, 50));
    // The cycle has two steps here, Default and the one borrowed set, so a second press is back at
    // the start.
    Press(set);
    EXPECT_EQ(set->GetLabel(), "Default");

    // The up-down walk skips the pictures of other sets and nations.
    Spin(spin, 5);
    EXPECT_EQ(dialog->State().Picture(), 5);
    Spin(spin, 6); // forward past 6..9 wraps to 0
    EXPECT_EQ(dialog->State().Picture(), 0);
    // The picture found is written back to the control, so the next step starts from 0 and not
    // from the requested 6.
    EXPECT_EQ(spin->GetValue(), 0);

    Choose(type, 1);
    name->SetValue("Sappers");
    Control<wxTextCtrl>(dialog, OrgUnitDialog::kStrength)->SetValue("6");
    // A squad's list starts at quality 6, without the leader's A+ of 7, so index 1 gives 5.
    Choose(quality, 1); // "B"
    const UnitChoice c = dialog->Collect();
    EXPECT_EQ(c.kind, 1);
    EXPECT_EQ(c.name, "Sappers");
    EXPECT_EQ(c.strength, 6);
    EXPECT_EQ(c.quality, 5);
    EXPECT_EQ(c.nation, 25);
    dialog->Destroy();
}

TEST_F(ObedDialogsTest, EditDialogOfASquadKeepsItsKindAndPicture) {
    auto* dialog =
        new OrgUnitDialog(nullptr,
                          OrgUnitDialogState::ForEdit(*oob.FindNode(2)->AsUnit(), oob.Weapons(),
                                                      oob.Vehicles(), catalog, folders),
                          TileSheet());
    dialog->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    EXPECT_FALSE(Control<wxChoice>(dialog, OrgUnitDialog::kType)->IsEnabled());
    EXPECT_FALSE(Control<wxChoice>(dialog, OrgUnitDialog::kCategory)->IsEnabled());
    EXPECT_EQ(Control<wxTextCtrl>(dialog, OrgUnitDialog::kName)->GetValue(), "Rifle Squad");
    // The last number of the squad's record. In the pixel check below it gives (20 * 3, 200 - 10 *
    // 3, 50).
    EXPECT_EQ(Control<wxSpinButton>(dialog, OrgUnitDialog::kPicture)->GetValue(), 3);
    EXPECT_EQ(PreviewCentre(dialog->FindWindow(OrgUnitDialog::kPreview)), Rgb(60, 170, 50));
    // A cancelled dialog's quality still carries over to the next one.
    Choose(Control<wxChoice>(dialog, OrgUnitDialog::kQuality), 0);
    dialog->Collect();
    // The fixture set 4 and the squad has 4 as well, so 6 can only come from the choice of index
    // 0.
    EXPECT_EQ(OrgUnitDialogState::SharedQuality(), 6);
    dialog->Destroy();
}

TEST_F(ObedDialogsTest, OrganisationDialogListsAndResult) {
    // The cast is unchecked and holds because node 1 is a P record, a formation.
    auto& platoon = static_cast<FormationNode&>(*oob.FindNode(1));
    auto* dialog = new EditOrgDialog(nullptr, EditOrgDialogState(platoon, catalog, folders));
    dialog->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    EXPECT_EQ(dialog->GetTitle(), "Edit Organization Dialog");
    auto* nation = Control<wxChoice>(dialog, EditOrgDialog::kNation);
    auto* pictures = Control<wxChoice>(dialog, EditOrgDialog::kPictures);
    auto* quality = Control<wxChoice>(dialog, EditOrgDialog::kQuality);
    EXPECT_EQ(pictures->GetCount(), 3u); // blank, Default, Alt 1
    EXPECT_EQ(quality->GetCount(), 7u);
    const int kc = nation->FindString("Kalvaro-Cong");
    ASSERT_NE(kc, wxNOT_FOUND);
    Choose(nation, kc); // Kalvaro-Cong's own set a, and no borrowed one
    // The count stays 3 although the source differs: Alt 1 was borrowed for nation 25 and is
    // nation 26's own.
    EXPECT_EQ(pictures->GetCount(), 3u);
    // Index 2 is quality 5 here, while the unit dialog's squad list has 5 at index 1, so positions
    // do not carry over between the two.
    Choose(quality, 2);
    Choose(pictures, 2);
    Control<wxTextCtrl>(dialog, EditOrgDialog::kName)->SetValue("Recon Platoon");
    const OrgChoice c = dialog->Collect();
    EXPECT_EQ(c.nation, 26);
    EXPECT_EQ(c.quality, 5);
    EXPECT_EQ(c.pictureSet, 'a');
    EXPECT_EQ(c.name, "Recon Platoon");
    // No control was touched for the level; it is the platoon's own.
    EXPECT_EQ(c.level, 5);
    dialog->Destroy();
}

} // namespace
