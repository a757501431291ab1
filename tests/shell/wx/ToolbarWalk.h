#pragma once
// Walks every button of a map frame's toolbar as it is laid out now, by real input: each
// button's command is claimed by an update handler of the frame's layers (none is greyed
// for want of one), the button shows the state that handler gives, and a click on it sends
// exactly its command when it is enabled, nothing when it is greyed. The commands sent are
// caught before any layer runs them, so that no dialog opens.

#include <gtest/gtest.h>
#include <wx/event.h>

#include <string>
#include <vector>

#include "platform/wx/WxWindowHost.h"
#include "shell/wx/MapFrame.h"
#include "shell/wx/ToolBarStrip.h"
#include "tests/platform/wx/QuietInput.h"
#include "tests/platform/wx/WxTestSupport.h"

class ToolbarCommandCatcher : public wxEvtHandler {
public:
    ToolbarCommandCatcher() { Bind(wxEVT_MENU, &ToolbarCommandCatcher::OnCommand, this); }
    std::vector<int> sent;

private:
    void OnCommand(wxCommandEvent& e) { sent.push_back(e.GetId()); }
};

inline void WalkToolbar(MapFrame& frame, const std::string& layout) {
    SCOPED_TRACE(layout);
    ToolBarStrip& strip = frame.ToolBar();
    wxWindow* area = frame.ToolBarWindow()->DrawingArea();
    std::vector<int> buttons;
    for (const int id : strip.Entries())
        if (id != 0)
            buttons.push_back(id);
    ASSERT_FALSE(buttons.empty());
    ToolbarCommandCatcher catcher;
    frame.PushEventHandler(&catcher);
    for (const int id : buttons) {
        SCOPED_TRACE("button " + std::to_string(id));
        EXPECT_TRUE(frame.CommandClaimed(id)) << "no layer says when the command runs";
        wxUpdateUIEvent update(id);
        update.SetEventObject(&frame);
        frame.ProcessWindowEvent(update);
        const bool enabled = !update.GetSetEnabled() || update.GetEnabled();
        // The strip takes its states at idle time.
        EXPECT_TRUE(RunEventsUntil([&] { return strip.State(id).enabled == enabled; }, 2000));
        const Rect r = strip.ButtonRect(id);
        ASSERT_FALSE(r.IsEmpty());
        catcher.sent.clear();
        QuietInput::MoveMouse(
            area->ClientToScreen(wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)));
        QuietInput::ClickLeft();
        if (enabled) {
            EXPECT_TRUE(RunEventsUntil([&] { return !catcher.sent.empty(); }, 3000))
                << "the click sent nothing";
        } else {
            RunEventsFor(100);
        }
        EXPECT_EQ(catcher.sent, enabled ? std::vector<int>{id} : std::vector<int>{});
    }
    frame.PopEventHandler();
    // The pointer off the buttons again.
    QuietInput::MoveMouse(area->ClientToScreen(wxPoint(area->GetClientSize().x - 4, 4)));
    RunEventsFor(30);
}
