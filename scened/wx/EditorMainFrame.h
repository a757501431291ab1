#pragma once
// The last layer of the scenario editor's frame: the map view's mouse callbacks (a left
// click places the chosen feature, a right click edits waypoints in A/I mode, else clears
// the feature, moves the selection or places from the palette), the Help menu (1301-1305),
// the accelerators and the icons.

#include <chrono>

#include "common/HexPos.h"
#include "scened/wx/EditorFileFrame.h"

class EditorMainFrame : public EditorFileFrame {
public:
    EditorMainFrame(SettingsStore& settings, std::string initialFile);

    int OnMapLeftDown();
    int OnMapDoubleClick();
    int OnMapRightDown();

protected:
    int OnCreate() override;

private:
    void OnHelp(wxCommandEvent& e);
    void OnUpdateHelp(wxUpdateUIEvent& e);

    // The presses of the click under way: GTK reports a double click as two presses and
    // the double click, other systems as one press and the double click; either way the
    // feature steps twice. Presses count as one click while they come on one hex within
    // the double-click time.
    int presses_ = 0;
    std::chrono::steady_clock::time_point lastPress_;
    HexPos lastPressHex_;
};
