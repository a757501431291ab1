#pragma once
// The two data reports of the Help menu in one modal dialog each: the Parameter Data
// report ("Parameter Data Dialog") and the Weapon Data report ("Weapon Data Dialog", in a
// normal and a big size); the report's text, tab-aligned, in a read-only edit control, an
// OK and a Help button below it. The dialog has its template's size (396 x 210 dialog
// units, the big one 563 x 287) with the edit field of 382 x 177 (552 x 257) inside; a
// larger dialog, resized by the player, gives the field the room. The texts come from
// ParameterReport and WeaponReport.

#include <wx/dialog.h>

#include <string>

class ParameterData;
class UnitDatabase;
class wxTextCtrl;

class DataReportDialog : public wxDialog {
public:
    static constexpr int kText = 101, kHelp = 9;
    static constexpr const char* kParameterCaption = "Parameter Data Dialog";
    static constexpr const char* kWeaponCaption = "Weapon Data Dialog";

    // The templates' sizes and their edit fields', in dialog units.
    static constexpr int kNormalSize[2] = {396, 210}, kNormalField[2] = {382, 177};
    static constexpr int kBigSize[2] = {563, 287}, kBigField[2] = {552, 257};

    // The parameter report, in the normal size: 96 dialog units to its tab stop.
    static DataReportDialog* ForParameters(wxWindow* parent, const ParameterData& params);
    // The weapon report, normal or big, with a tab stop at 60 dialog units.
    static DataReportDialog* ForWeapons(wxWindow* parent, const UnitDatabase& database, bool big);

    wxTextCtrl* Text() const { return text_; }
    bool IsBig() const { return big_; }

private:
    DataReportDialog(wxWindow* parent, const char* caption, int tabUnits, bool big);
    void SetReport(const std::string& text);
    void OnHelp(wxCommandEvent& e);
    // The field at its margin, the buttons centred in the band below it.
    void Place();

    wxTextCtrl* text_ = nullptr;
    wxWindow* buttons_[2] = {};
    bool big_ = false;
    int margin_ = 0, band_ = 0; // pixels: around the field, and the band of the buttons
};
