#pragma once
// The window tests of the turn flow: the demo frame on TurnFrame at 1280 x 800 in the run
// folder, with the settings in memory, scripted prompts and recorded effects, and script
// steps that answer the turn box with simulated input.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ai/AiControl.h"
#include "common/MemberCallback.h"
#include "common/ProgramSettings.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/game/GameMapView.h"
#include "shell/game/TurnBox.h"
#include "shell/game/TurnFrame.h"
#include "tests/platform/wx/WxTestSupport.h"
#include "tests/shell/game/DemoTurnFrame.h"

class TurnFrameTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280, kHeight = 800;

    void SetUp() override {
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(KV_BUILD_DIR "/run");
        ProgramSettings::Current().dataFolder = ".";
        Prompts::Install(&prompts);
        // A modal window that no input closes would hold the test up for ever: after 8
        // seconds it fails the test and is ended.
        watchdog_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            wxDialog* modal = nullptr;
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal())
                    modal = d;
            if (!modal) {
                modalTicks_ = 0;
                return;
            }
            if (++modalTicks_ == 80) {
                ADD_FAILURE() << "a modal window stayed open; pending step: " << script.Pending();
                if (frame && frame->GetTurnBox().IsOpen())
                    frame->GetTurnBox().EndWithOk();
                else
                    modal->EndModal(wxID_CANCEL);
                modalTicks_ = 0;
            }
        });
        watchdog_.Start(100);
    }
    void TearDown() override {
        watchdog_.Stop();
        if (frame) {
            frame->SetModified(false);
            frame->Close(true);
        }
        RunEventsFor(20);
        Prompts::Install(nullptr);
        ProgramSettings::Reset();
        std::filesystem::current_path(previousFolder_);
    }
    // Opens the frame on the demo; the turn box of the load is closed by a click.
    void OpenFrame() {
        frame = new TestTurnFrame(settings);
        frame->SetEffects(&effects);
        frame->SetScreenSizeSource([] { return Size{kWidth, kHeight}; });
        frame->GetTurnBox().SetScreenSizeSource([] { return Size{kWidth, kHeight}; });
        ASSERT_TRUE(frame->CreateFrame(nullptr, "kv", wxPoint(0, 0), wxSize(kWidth, kHeight)));
        frame->SetClientSize(kWidth, kHeight);
        frame->Show();
        frame->Raise();
        ClickTurnBox();
        ASSERT_TRUE(RunEventsUntil([&] { return frame->loaded; }, 15000)) << script.Pending();
        ASSERT_TRUE(script.Done());
        RunEventsFor(50);
    }
    void Command(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
    }
    // Runs a command whose modal windows the script drives; false when it did not return.
    void CommandScripted(int id) { Command(id); }

    bool BoxUp() {
        return frame && frame->GetTurnBox().IsOpen() &&
               frame->GetTurnBox().Window()->IsShownOnScreen();
    }
    void MoveTo(wxPoint p) {
        sim.MouseMove(p);
        RunEventsUntil([&] { return wxGetMousePosition() == p; }, 2000);
    }
    wxPoint BoxCentre() {
        wxWindow* w = frame->GetTurnBox().Window();
        return w->ClientToScreen(wxPoint(133, 68));
    }
    // A real double click on a row of a list box, at the middle of the row on the screen.
    // GTK's list boxes give no row rectangles: the row is found by hit tests down the list.
    void DoubleClickRow(wxListBox* list, int row) {
        list->EnsureVisible(row);
        const wxSize size = list->GetClientSize();
        int top = -1, bottom = -1;
        for (int y = 0; y < size.y; ++y)
            if (list->HitTest(wxPoint(size.x / 2, y)) == row) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        ASSERT_GE(top, 0) << "row " << row << " is not on the screen";
        MoveTo(list->ClientToScreen(wxPoint(size.x / 2, (top + bottom) / 2)));
        sim.MouseDblClick();
    }
    // Script steps for the next turn box.
    void ClickTurnBox() {
        script.Add(
            "turn box click", [this] { return BoxUp(); },
            [this] {
                MoveTo(BoxCentre());
                sim.MouseClick();
            });
    }
    void RightClickTurnBox() {
        script.Add(
            "turn box right click", [this] { return BoxUp(); },
            [this] {
                MoveTo(BoxCentre());
                sim.MouseClick(wxMOUSE_BTN_RIGHT);
            });
    }
    void KeyTurnBox(int key) {
        script.Add(
            "turn box key", [this] { return BoxUp(); },
            [this, key] {
                wxDialog* w = frame->GetTurnBox().Window();
                w->Raise();
                w->SetFocus();
                RunEventsFor(30);
                sim.Char(key);
            });
    }
    // Waits with a deadline for the script to finish.
    bool ScriptDone(int ms = 15000) {
        return RunEventsUntil([&] { return script.Done(); }, ms);
    }

    MemorySettings settings;
    ScriptedPrompts prompts;
    RecordingEffects effects;
    TestTurnFrame* frame = nullptr;
    wxUIActionSimulator sim;
    ModalScript script;

private:
    std::filesystem::path previousFolder_;
    wxTimer watchdog_;
    int modalTicks_ = 0;
};
