#pragma once
// The unit dialog ("Org/Unit Dialog"): a new formation or unit (Add) or an existing unit
// (Edit). Its lists, enabling and results come from OrgUnitDialogState; this class binds
// that state to the controls and draws the portrait preview from the picture sheet.

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include <string>

#include "obed/OrgUnitDialogState.h"

class wxButton;
class wxChoice;
class wxPanel;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

class OrgUnitDialog : public wxDialog {
public:
    enum ControlId {
        kNation = 101,
        kCategory = 102,
        kName = 103,
        kStrength = 104,
        kQuality = 105,
        kType = 106,
        kPicture = 1002,
        kWeapon = 1003,
        kVehicle = 1004,
        kPreview = 1006,
        kPictureSet = 1010,
    };
    static constexpr const char* kCaption = "Org/Unit Dialog";

    // The picture sheet ("Info/Units.bmp") may be invalid: the preview is then grey.
    OrgUnitDialog(wxWindow* parent, OrgUnitDialogState state, const wxBitmap& sheet);

    // The picture sheet of a file: its key colour (magenta) drawn as the dialog's face;
    // an invalid bitmap when the file is missing or unreadable.
    static wxBitmap LoadSheet(const std::string& path);

    // Reads the controls into the state and returns its result; run on every way out, so
    // that a cancelled dialog's quality carries over as well.
    UnitChoice Collect();

    OrgUnitDialogState& State() { return state_; }
    // The preview as last drawn, for tests.
    const wxBitmap& PreviewImage() const { return previewImage_; }

private:
    void Build();
    void Refresh();
    void ApplyEnabling();
    void DrawPreview();
    void OnSelection(wxCommandEvent& e);
    void OnRecord(wxCommandEvent& e);
    void OnQuality(wxCommandEvent& e);
    void OnSpin(wxSpinEvent& e);
    void OnPictureSet(wxCommandEvent& e);
    void OnHelp(wxCommandEvent& e);
    void OnPreviewPaint(wxPaintEvent& e);

    OrgUnitDialogState state_;
    wxBitmap sheet_;
    wxBitmap previewImage_;
    wxChoice* nation_ = nullptr;
    wxChoice* category_ = nullptr;
    wxTextCtrl* name_ = nullptr;
    wxTextCtrl* strength_ = nullptr;
    wxChoice* quality_ = nullptr;
    wxChoice* type_ = nullptr;
    wxChoice* weapon_ = nullptr;
    wxChoice* vehicle_ = nullptr;
    wxSpinButton* picture_ = nullptr;
    wxPanel* preview_ = nullptr;
    wxButton* pictureSet_ = nullptr;
    wxButton* ok_ = nullptr;
};
