// The key dialog through its controls: the label for no side and for a side, typing that
// shows no key on the screen, a long key cut to 29 characters, Cancel still reading the edit.

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

#include "DialogDriving.h"
#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "shell/game/KeyDialog.h"

namespace {

// Gives each test a visible parent frame, a simulator for real mouse and key input, and known side
// names for the labels. The side names are program-wide settings, so the old ones are kept and put
// back afterwards.
class KeyDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedNames_[0].AssignString(ProgramSettings::Current().sideNames[0]);
        savedNames_[1].AssignString(ProgramSettings::Current().sideNames[1]);
        SetSideNames("Allied", "Axis");
        // The simulator works on what is on the screen, so the setup waits until the frame is
        // really shown.
        parent = new wxFrame(nullptr, wxID_ANY, "parent", wxPoint(0, 0), wxSize(400, 300));
        parent->Show();
        RunEventsUntil([&] { return parent->IsShownOnScreen(); });
    }
    void TearDown() override {
        parent->Destroy();
        // wxWidgets deletes a destroyed top-level window later, from the event loop, so events are
        // run here to let that happen.
        RunEventsFor(10);
        SetSideNames(savedNames_[0].c_str(), savedNames_[1].c_str());
    }

    // Types the text into the dialog's edit and waits until the edit holds `expect`.
    void Type(KeyDialog& dialog, const char* text, const wxString& expect) {
        // Simulated keys go to whichever window has the focus, so nothing is typed until the edit
        // has it. `expect` differs from `text` when the edit cuts the input.
        dialog.Raise();
        ClickAndWait(sim, dialog.Edit(), [&] { return dialog.Edit()->HasFocus(); });
        sim.Text(text);
        RunEventsUntil([&] { return dialog.Edit()->GetValue() == expect; });
    }

    wxFrame* parent = nullptr;
    wxUIActionSimulator sim;
    String savedNames_[2];
};

TEST_F(KeyDialogTest, LabelNamesTheSideOrNone) {
    // Side -1 stands for no side and gives the label without a name; 0 and 1 take the names set in
    // SetUp.
    const struct {
        int side;
        const char* label;
    } cases[] = {
        {-1, "Encryption key:"}, {0, "Allied encryption key:"}, {1, "Axis encryption key:"}};
    for (const auto& c : cases) {
        KeyDialog dialog(parent, c.side);
        EXPECT_EQ(dialog.GetTitle(), "Key Dialog");
        EXPECT_EQ(dialog.Label()->GetLabel(), c.label) << c.side;
        EXPECT_EQ(dialog.Label()->GetId(), KeyDialog::kLabel);
        EXPECT_EQ(dialog.Edit()->GetId(), KeyDialog::kEdit);
    }
}

TEST_F(KeyDialogTest, TypedKeyIsHiddenAndReturnedOnOk) {
    KeyDialog dialog(parent);
    // The password style changes only what is drawn. GetValue still gives the real text, which is
    // why Type can wait for it.
    EXPECT_TRUE(dialog.Edit()->HasFlag(wxTE_PASSWORD));
    const int answer = RunModal(dialog, [&] {
        Type(dialog, "secret7", "secret7");
        ClickAndWait(sim, dialog.FindWindow(wxID_OK), [&] { return !dialog.IsShown(); });
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.Key(), "secret7");
}

TEST_F(KeyDialogTest, FortyCharacterKeyKeepsItsFirstTwentyNine) {
    const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    KeyDialog dialog(parent, 0);
    const int answer = RunModal(dialog, [&] {
        // The 26 letters and "012" make 29 characters, so the key ends at "2" and the other 11 are
        // dropped. The wait ends as soon as those 29 are in the edit.
        Type(dialog, forty.c_str(), wxString(forty.substr(0, 29)));
        RunEventsFor(50); // any characters past the limit still on their way
        ClickAndWait(sim, dialog.FindWindow(wxID_OK), [&] { return !dialog.IsShown(); });
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.Key(), forty.substr(0, 29));
}

TEST_F(KeyDialogTest, CancelEndsWithCancelAndAnEmptyEditGivesAnEmptyKey) {
    KeyDialog dialog(parent);
    const int answer = RunModal(dialog, [&] {
        ClickAndWait(sim, dialog.FindWindow(wxID_CANCEL), [&] { return !dialog.IsShown(); });
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    // The key can be read after Cancel too; it is empty here because nothing was typed.
    EXPECT_EQ(dialog.Key(), "");
}

} // namespace
