#pragma once
// The editor's frame at 1280 x 800 on copies of the demo files in a scratch folder, with
// the settings in memory, scripted prompts and file dialogs, and helpers that drive the
// map, the toolbar and the modal dialogs by real events.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "display/MapView.h"
#include "display/UnitPanel.h"
#include "platform/FileLookup.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "platform/wx/WxWindowHost.h"
#include "rules/PhaseControl.h"
#include "scened/FindMainProgram.h"
#include "scened/wx/EditorMainFrame.h"
#include "shell/wx/FileDialogs.h"
#include "shell/wx/OrgTreeCtrl.h"
#include "shell/wx/ToolBarStrip.h"
#include "tests/platform/wx/WxTestSupport.h"

namespace fs = std::filesystem;

inline std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class EditorWindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280, kHeight = 800;
    const fs::path kRun = KV_BUILD_DIR "/run";

    void SetUp() override {
        previousFolder_ = fs::current_path();
        dir = fs::temp_directory_path() / ("kv-scened-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* name : {"demo.scn", "demo.map", "demo.oob", "demo.pdt"})
            fs::copy_file(kRun / name, dir / name);
        fs::current_path(kRun);
        ApplyTitleRow(0);
        ProgramSettings::Current().dataFolder = kRun.string().c_str();
        FileLookup::SetFallbackFolder(kRun.string());
        Prompts::Install(&prompts);
        FileDialogs::Install(&files);
        settings.SetInt("Options", "prompt", 0);
    }
    void TearDown() override {
        if (frame) {
            frame->SetModified(false);
            frame->Close(true);
            frame = nullptr;
        }
        RunEventsFor(20);
        FileDialogs::Install(nullptr);
        Prompts::Install(nullptr);
        FileLookup::SetFallbackFolder("");
        ProgramSettings::Reset();
        SetSideNames("Allied", "Axis");
        fs::current_path(previousFolder_);
        fs::remove_all(dir);
    }
    // `made`: a frame the test made itself (a subclass), else the editor's own.
    void OpenFrame(const std::string& initialFile, EditorMainFrame* made = nullptr) {
        frame = made ? made : new EditorMainFrame(settings, initialFile);
        frame->SetScreenSizeSource([] { return Size{kWidth, kHeight}; });
        ASSERT_TRUE(frame->CreateFrame(nullptr, "Tessarok Scenario Editor", wxPoint(0, 0),
                                       wxSize(kWidth, kHeight)));
        frame->SetClientSize(kWidth, kHeight);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(RunEventsUntil([&] { return frame->FirstPaintDone(); }, 10000));
        ASSERT_TRUE(RunEventsUntil(
            [&] { return frame->MapWindow()->DrawingArea()->GetClientSize().y > 300; }, 5000));
        RunEventsUntil([&] { return frame->GetClientSize() == wxSize(kWidth, kHeight); }, 2000);
    }
    void Command(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
    }
    bool Enabled(int id) {
        wxUpdateUIEvent e(id);
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
        return !e.GetSetEnabled() || e.GetEnabled();
    }
    bool Checked(int id) {
        wxUpdateUIEvent e(id);
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
        return e.GetSetChecked() && e.GetChecked();
    }
    PhaseControl& Scenario() { return frame->Scenario(); }

    // The screen point of a hex's centre, after scrolling it into view.
    wxPoint HexOnScreen(int x, int y) {
        MapView& map = frame->Map();
        map.ScrollToHex(x, y, true);
        return frame->MapWindow()->DrawingArea()->ClientToScreen(
            wxPoint(map.HexCentreX(x, y) - map.ScrollOffsetX(),
                    map.HexCentreY(x, y) - map.ScrollOffsetY()));
    }
    void MoveTo(wxPoint p) {
        sim.MouseMove(p);
        ASSERT_TRUE(RunEventsUntil([&] { return wxGetMousePosition() == p; }));
    }
    // A click of a button on the hex, waiting until `done` holds.
    void ClickHex(int x, int y, int button, const std::function<bool()>& done) {
        MoveTo(HexOnScreen(x, y));
        sim.MouseClick(button);
        ASSERT_TRUE(RunEventsUntil(done)) << "click at " << x << ',' << y;
    }
    void DoubleClickHex(int x, int y, const std::function<bool()>& done) {
        MoveTo(HexOnScreen(x, y));
        sim.MouseDblClick();
        ASSERT_TRUE(RunEventsUntil(done)) << "double click at " << x << ',' << y;
    }
    // A click on a toolbar button.
    void ClickTool(int id, const std::function<bool()>& done) {
        const Rect r = frame->ToolBar().ButtonRect(id);
        ASSERT_FALSE(r.IsEmpty()) << id;
        MoveTo(frame->ToolBarWindow()->DrawingArea()->ClientToScreen(
            wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)));
        sim.MouseClick();
        ASSERT_TRUE(RunEventsUntil(done)) << "tool " << id;
    }

    // The modal dialog on the screen, if any.
    static wxDialog* ShownDialog(const char* title = nullptr) {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<wxDialog*>(w);
                d && d->IsModal() && d->IsShownOnScreen() && (!title || d->GetTitle() == title))
                return d;
        return nullptr;
    }
    // Drives the modal dialog of that caption once it is on the screen, from a timer that
    // runs inside the dialog's own loop; a dialog the driver leaves open is cancelled so
    // that the test goes on.
    class DialogDriver : public wxTimer {
    public:
        DialogDriver(const char* title, std::function<void(wxDialog&)> drive)
            : title_(title), drive_(std::move(drive)) {
            Start(20);
        }
        bool Driven() const { return driven_; }
        void Notify() override {
            wxDialog* d = ShownDialog(title_);
            if (driven_ || !d)
                return;
            Stop();
            driven_ = true;
            drive_(*d);
            if (d->IsModal())
                d->EndModal(wxID_CANCEL);
        }

    private:
        const char* title_;
        std::function<void(wxDialog&)> drive_;
        bool driven_ = false;
    };
    // Runs `command` with `drive` called once its dialog is on the screen.
    void WithDialog(int command, const char* title, const std::function<void(wxDialog&)>& drive) {
        DialogDriver driver(title, drive);
        Command(command);
        EXPECT_TRUE(driver.Driven()) << "no dialog " << title << " for " << command;
    }
    // Types into a dialog's edit by the keyboard, replacing its text.
    void Type(wxDialog& d, int id, const std::string& text) {
        auto* edit = dynamic_cast<wxTextCtrl*>(d.FindWindow(id));
        ASSERT_NE(edit, nullptr) << id;
        edit->SetFocus();
        ASSERT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == edit; }));
        edit->SelectAll();
        sim.Char(WXK_DELETE);
        RunEventsUntil([&] { return edit->GetValue().empty(); });
        sim.Text(text.c_str());
        ASSERT_TRUE(RunEventsUntil([&] { return edit->GetValue().utf8_string() == text; }))
            << "typed " << text << " got " << edit->GetValue().utf8_string();
    }
    void Choose(wxDialog& d, int id, const std::string& entry) {
        auto* choice = dynamic_cast<wxChoice*>(d.FindWindow(id));
        ASSERT_NE(choice, nullptr) << id;
        const int i = choice->FindString(wxString::FromUTF8(entry));
        ASSERT_NE(i, wxNOT_FOUND) << entry;
        choice->SetSelection(i);
    }
    // Clicks a button of the dialog and waits until the dialog is gone.
    void ClickButton(wxDialog& d, int id) {
        wxWindow* b = d.FindWindow(id);
        ASSERT_NE(b, nullptr);
        const wxSize s = b->GetClientSize();
        MoveTo(b->ClientToScreen(wxPoint(s.x / 2, s.y / 2)));
        sim.MouseClick();
        ASSERT_TRUE(RunEventsUntil([&] { return !d.IsModal(); }, 5000));
    }
    // Selects a node's item in a dialog's organisation tree, as a click on it does.
    static void ChooseInTree(wxDialog& d, const OobNode* node) {
        auto* tree = dynamic_cast<OrgTreeCtrl*>(d.FindWindow(101));
        ASSERT_NE(tree, nullptr);
        const wxTreeItemId item = tree->FindItem(node);
        ASSERT_TRUE(item.IsOk());
        tree->EnsureVisible(item);
        tree->SelectItem(item);
        ASSERT_TRUE(RunEventsUntil([&] { return tree->GetSelectedData() == node; }));
    }
    // Sets the bunker's facing at the hot spot to south-east by a click on the facing
    // dialog's radio button, then OK.
    void ChooseSouthEastFacing() {
        WithDialog(416, "Facing Dialog", [&](wxDialog& d) {
            auto* se = dynamic_cast<wxRadioButton*>(d.FindWindow(103));
            ASSERT_NE(se, nullptr);
            const wxSize s = se->GetSize();
            MoveTo(se->ClientToScreen(wxPoint(8, s.y / 2)));
            sim.MouseClick();
            ASSERT_TRUE(RunEventsUntil([&] { return se->GetValue(); }));
            ClickButton(d, wxID_OK);
        });
    }

    MemorySettings settings;
    ScriptedPrompts prompts;
    ScriptedFileDialogs files;
    EditorMainFrame* frame = nullptr;
    wxUIActionSimulator sim;
    fs::path dir;

private:
    fs::path previousFolder_;
};
