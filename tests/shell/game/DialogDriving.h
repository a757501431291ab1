#pragma once
// Driving dialogs in the window tests: a modal dialog run with a driver called once it is
// on the screen, and real clicks on controls.

#include <wx/dialog.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>

#include "tests/platform/wx/WxTestSupport.h"

// Runs a modal dialog's ShowModal with `drive` called once it is on the screen. A driver
// that stops early (a failed assertion) leaves the dialog open: it is then cancelled, so
// that the test goes on.
template <class Dialog>
int RunModal(Dialog& dialog, const std::function<void()>& drive) {
    dialog.CallAfter([&] {
        RunEventsUntil([&] { return dialog.IsShownOnScreen(); });
        drive();
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    });
    return dialog.ShowModal();
}

// Moves the mouse to a client point of a window and waits until it is there.
inline void MoveMouseTo(wxUIActionSimulator& sim, wxWindow* w, wxPoint client) {
    const wxPoint p = w->ClientToScreen(client);
    sim.MouseMove(p);
    RunEventsUntil([&] { return wxGetMousePosition() == p; });
}

// Clicks the middle of a control's left part and waits until the condition holds.
inline bool ClickAndWait(wxUIActionSimulator& sim, wxWindow* w, const std::function<bool()>& done) {
    MoveMouseTo(sim, w, wxPoint(8, w->GetClientSize().y / 2));
    sim.MouseClick();
    return RunEventsUntil(done);
}
