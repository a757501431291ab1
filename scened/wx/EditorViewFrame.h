#pragma once
// The scenario editor's frame layer of the View menu: the map's switches (701-704, 708,
// 709), the organisation, find and jump dialogs (705-707), the four view modes (710-713)
// and the toolbar's zoom steps (1400, 1401), the Shade items (801-803) and the highlights
// (901-906; 903 the organisation, Alt climbing a formation). The switches, the view modes,
// the zoom steps and the three dialogs are the programs' frame's, bound here to the
// editor's numbers; the frame's SetViewMode is the single entry of every view-mode change,
// the 3D modes only when the title has 3D views. The initial view is set once the window
// is created.

#include "scened/wx/EditorCommandFrame.h"

class EditorViewFrame : public EditorCommandFrame {
public:
    static constexpr int kUnitsOff = 701, kObjectives = 702, kFullScreenMap = 703;
    static constexpr int kMapContours = 704, kShowOrganization = 705, kFindUnit = 706;
    static constexpr int kJumpDialog = 707, kCompanyMarkings = 708;
    static constexpr int kSpecialMarkersOnTop = 709, kFirstViewMode = 710, kLastViewMode = 713;
    static constexpr int kFirstShade = 801, kLastShade = 803;
    static constexpr int kFirstHighlight = 901, kHighlightOrganization = 903;
    static constexpr int kLastHighlight = 906;
    static constexpr int kZoomIn = 1400, kZoomOut = 1401;

    explicit EditorViewFrame(SettingsStore& settings);
    ~EditorViewFrame() override;

protected:
    int OnCreate() override;
    // Modes 2 and 3 (3D) only when the title has 3D views.
    bool ViewModeOffered(int mode) const override;

private:
    // The view commands are offered; their checks are the frame's.
    void OnUpdateView(wxUpdateUIEvent& e);
    void OnShade(wxCommandEvent& e);
    void OnHighlight(wxCommandEvent& e);
    void OnZoom(wxCommandEvent& e);
    void OnUpdateShade(wxUpdateUIEvent& e);
    void OnUpdateHighlight(wxUpdateUIEvent& e);
    void OnUpdateZoom(wxUpdateUIEvent& e);
};
