#pragma once
// The scenario editor's frame layer of the View menu: the map's switches (701-704, 708,
// 709), the organisation, find and jump dialogs (705-707), the four view modes (710-713)
// and the toolbar's zoom steps (1400, 1401), the Shade items (801-803) and the highlights
// (901-906; 903 the organisation, Alt climbing a formation). SetViewMode is the single
// entry of every view-mode change: the 3D modes only when the title has 3D views. The
// initial view is set once the window is created.

#include <functional>
#include <memory>

#include "scened/wx/EditorCommandFrame.h"

class OrgDialog;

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

    void CreateModelessWindows() override;
    void DestroyModelessWindows() override;

    // Modes 2 and 3 (3D) change nothing when the title has no 3D views; otherwise the map
    // view switches, keeping its centre while Alt is held, else centring on the hot spot.
    void SetViewMode(int mode);
    // Whether Alt is held; replaced by tests.
    void SetAltKeySource(std::function<bool()> source) { altKey_ = std::move(source); }

    OrgDialog* Organizations() const { return orgDialog_.get(); }

protected:
    int OnCreate() override;

private:
    void OnView(wxCommandEvent& e);
    void OnUpdateView(wxUpdateUIEvent& e);
    void OnShade(wxCommandEvent& e);
    void OnUpdateShade(wxUpdateUIEvent& e);
    void OnHighlight(wxCommandEvent& e);
    void OnUpdateHighlight(wxUpdateUIEvent& e);
    void OnZoom(wxCommandEvent& e);
    void OnUpdateZoom(wxUpdateUIEvent& e);
    void OnShowOrganization();
    void OnFindUnit();
    void OnJumpDialog();
    int OnOrgSelected();
    bool AltHeld() const { return altKey_ && altKey_(); }

    std::unique_ptr<OrgDialog> orgDialog_;
    std::function<bool()> altKey_;
};
