#pragma once
// Keys typed into a frame by X events, as a user types them, for the window tests of the
// three programs. The display has no window manager: keys go to the window under the
// pointer, so the pointer is moved over the frame's status bar (or its client area) first,
// and a key waits until no menu holds the keyboard. A menu item is chosen as a user
// chooses it: Alt with the menu's mnemonic, then the item's mnemonic.

#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include "tests/platform/wx/WxTestSupport.h"

class FrameKeys {
public:
    explicit FrameKeys(wxFrame& frame) : frame_(frame) {
        frame_.Bind(wxEVT_MENU_OPEN, &FrameKeys::OnMenuOpen, this);
        frame_.Bind(wxEVT_MENU_CLOSE, &FrameKeys::OnMenuClose, this);
    }
    ~FrameKeys() {
        frame_.Unbind(wxEVT_MENU_OPEN, &FrameKeys::OnMenuOpen, this);
        frame_.Unbind(wxEVT_MENU_CLOSE, &FrameKeys::OnMenuClose, this);
    }
    FrameKeys(const FrameKeys&) = delete;
    FrameKeys& operator=(const FrameKeys&) = delete;

    bool MenuOpen() const { return open_; }

    // The pointer over the frame, and the frame raised to take the keys.
    void PointAtFrame() {
        frame_.Raise();
        wxPoint p = frame_.GetScreenPosition() + wxPoint(60, 60);
        if (const wxStatusBar* bar = frame_.GetStatusBar())
            p = bar->GetScreenRect().GetPosition() + wxPoint(40, 8);
        sim.MouseMove(p);
        RunEventsUntil([&] { return wxGetMousePosition() == p; }, 2000);
    }
    // A key (with modifiers) to the frame, once no menu is open.
    void Key(int key, int modifiers = wxMOD_NONE) {
        RunEventsUntil([&] { return !MenuOpen(); }, 3000);
        PointAtFrame();
        sim.Char(key, modifiers);
    }
    // Alt and the menu's letter; true once the menu is open.
    bool OpenMenu(int menu) {
        Key(menu, wxMOD_ALT);
        return RunEventsUntil([&] { return MenuOpen(); }, 5000);
    }
    // Alt and the menu's letter, then the item's letter; true once the menu has closed
    // again (the item ran, or a dialog it opened is over).
    bool MenuItem(int menu, int item) {
        if (!OpenMenu(menu))
            return false;
        sim.Char(item);
        return RunEventsUntil([&] { return !MenuOpen(); }, 5000);
    }

    wxUIActionSimulator sim;

private:
    void OnMenuOpen(wxMenuEvent& e) {
        open_ = true;
        e.Skip();
    }
    void OnMenuClose(wxMenuEvent& e) {
        open_ = false;
        e.Skip();
    }

    wxFrame& frame_;
    bool open_ = false;
};
