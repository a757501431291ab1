#pragma once
// The View menu: the map's switches, view modes and zoom, shading, highlighting, the next
// stack walk, and the organisation, find and jump dialogs. The switches, the view modes,
// the zoom steps and the three dialogs are the programs' frame's, bound here to the game's
// numbers; the logic of this layer's own is the shading and highlighting that follow the
// selection, the next-stack walk and the refusal of the 3D views.

#include "shell/game/AssaultFrame.h"

class ViewFrame : public AssaultFrame {
public:
    static constexpr int kUnitsOff = 701;
    static constexpr int kObjectives = 702;
    static constexpr int kFullScreenMap = 703;
    static constexpr int kMapContours = 704;
    static constexpr int kShowOrganization = 705;
    static constexpr int kFindUnit = 706;
    static constexpr int kJumpDialog = 707;
    static constexpr int kCompanyMarkings = 708;
    static constexpr int kSpecialMarkersOnTop = 709;
    static constexpr int kFirstViewMode = 710; // 710-713: view modes 0-3
    static constexpr int kLastViewMode = 713;
    static constexpr int kFirstShade = 801; // 801-805: shade modes 1-5
    static constexpr int kLastShade = 805;
    static constexpr int kFirstHighlight = 901; // 901-907: highlight kinds 0-6
    static constexpr int kHighlightOrganizationItem = 903;
    static constexpr int kHighlightTargetsItem = 905;
    static constexpr int kHighlightCommandedItem = 907;
    static constexpr int kLastHighlight = 907;
    static constexpr int kZoomIn = 1500;
    static constexpr int kZoomOut = 1501;
    static constexpr int kNextStack = 1503;

    explicit ViewFrame(SettingsStore& settings);
    ~ViewFrame() override;

    void NextStack();
    void NextStackWithUnits();

protected:
    int OnCreate() override;
    // 0 and 1 are the 2D views; the 3D views 2 and 3 are refused and change nothing.
    bool ViewModeOffered(int mode) const override { return mode == 0 || mode == 1; }

private:
    void OnShade(wxCommandEvent& e);
    void OnHighlight(wxCommandEvent& e);
    void OnZoom(wxCommandEvent& e);
    void OnUpdateShade(wxUpdateUIEvent& e);
    void OnUpdateHighlight(wxUpdateUIEvent& e);
    void OnNextStack(wxCommandEvent& e);

    wxDECLARE_EVENT_TABLE();
};
