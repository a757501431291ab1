// Enter and Esc in the game's dialogs by real key presses: Enter takes the dialog's OK (the
// A/I Selection Dialog's choice is kept), Esc cancels.
#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "shell/game/ChooseDialog.h"
#include "shell/game/HostAddressDialog.h"
#include "shell/game/NewModemDialog.h"
#include "shell/game/PlayerDialog.h"
#include "shell/game/RuleDialog.h"
#include "shell/game/TimerDialog.h"
#include "tests/shell/game/DialogDriving.h"

namespace {

// Focuses the window (the dialog's first control when none is given) and presses the key.
void Press(wxDialog& dialog, wxWindow* focus, int key) {
    wxUIActionSimulator sim;
    dialog.Raise();
    MoveMouseTo(sim, &dialog, wxPoint(10, 10));
    // Only direct children are tried, in the order the dialog holds them. If none is shown,
    // enabled and focusable, focus stays null and the key goes to whatever window has it already.
    if (!focus) {
        for (wxWindow* child : dialog.GetChildren())
            if (child->IsShown() && child->IsEnabled() && child->AcceptsFocus()) {
                focus = child;
                break;
            }
    }
    if (focus) {
        focus->SetFocus();
        // The simulated key goes to the window holding the keyboard focus, and a focus change may
        // arrive only with later events, so the key waits for it.
        RunEventsUntil([&] { return wxWindow::FindFocus() == focus; });
    }
    sim.Char(key);
    // The dialog stops being modal once the key has ended it, and RunModal then skips its own
    // cancel. If Enter does nothing, the wait runs out and RunModal returns wxID_CANCEL, so the
    // test fails rather than hangs.
    RunEventsUntil([&] { return !dialog.IsModal(); }, 5000);
}

TEST(GameDialogKeys, EnterClosesTheAISelectionDialogWithOkAndItsChoice) {
    ChooseDialog dialog(nullptr, 0);
    auto* automatic = dynamic_cast<wxRadioButton*>(dialog.FindWindow(ChooseDialog::kRadio[1][1]));
    ASSERT_NE(automatic, nullptr);
    const int result = RunModal(dialog, [&] {
        wxUIActionSimulator sim;
        ClickAndWait(sim, automatic, [&] { return automatic->GetValue(); });
        // Enter is pressed with the focus on the radio button just clicked, not on the OK button.
        Press(dialog, automatic, WXK_RETURN);
    });
    EXPECT_EQ(result, wxID_OK);
    int ai[2] = {};
    bool fog[2] = {};
    // The choice is read after the modal loop has ended. Only button [1][1] was clicked, so ai[1]
    // becomes 1 and ai[0] stays 0.
    dialog.GetChoice(ai, fog);
    EXPECT_EQ(ai[0], 0);
    EXPECT_EQ(ai[1], 1);
}

TEST(GameDialogKeys, EnterIsOkAndEscIsCancelInTheGamesSmallDialogs) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<wxDialog>()> make;
    };
    const Case cases[] = {
        {"A/I Selection Dialog", [] { return std::make_unique<ChooseDialog>(nullptr, 0); }},
        {"New Scenario Dialog", [] { return std::make_unique<NewModemDialog>(nullptr, 0); }},
        {"Optional Rules Dialog", [] { return std::make_unique<RuleDialog>(nullptr, 3, false); }},
        {"Timer Dialog", [] { return std::make_unique<TimerDialog>(nullptr, 5); }},
        {"Player Dialog", [] { return std::make_unique<PlayerDialog>(nullptr, "Anna", true); }},
        {"Connection Dialog",
         [] { return std::make_unique<HostAddressDialog>(nullptr, true, "127.0.0.1", 47624); }},
    };
    for (const Case& c : cases) {
        for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
            SCOPED_TRACE(std::string(c.name) + (key == WXK_RETURN ? " Enter" : " Esc"));
            // Each key gets a newly made dialog, since the previous one has already been ended.
            const std::unique_ptr<wxDialog> dialog = c.make();
            EXPECT_EQ(dialog->GetTitle(), c.name);
            const int result = RunModal(*dialog, [&] { Press(*dialog, nullptr, key); });
            EXPECT_EQ(result, key == WXK_RETURN ? wxID_OK : wxID_CANCEL);
        }
    }
}

} // namespace
