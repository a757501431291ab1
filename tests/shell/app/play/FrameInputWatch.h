#pragma once
// What the game frame's input did, for the drivers that wait on it: whether a menu of the
// menu bar is open, and how many right clicks the map has taken. A right click's release
// reaches the map after the order its press or release gave (orders run to their end
// without handling other input), so a driver knows its click was handled, carried out or
// refused.

#include <wx/event.h>
#include <wx/window.h>

class FrameInputWatch {
public:
    void Attach(wxWindow& frame, wxWindow& mapArea) {
        frame.Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) {
            menuOpen_ = true;
            e.Skip();
        });
        frame.Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& e) {
            menuOpen_ = false;
            e.Skip();
        });
        mapArea.Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& e) {
            ++rightClicks_;
            e.Skip();
        });
    }
    bool MenuOpen() const { return menuOpen_; }
    int RightClicks() const { return rightClicks_; }

private:
    bool menuOpen_ = false;
    int rightClicks_ = 0;
};
