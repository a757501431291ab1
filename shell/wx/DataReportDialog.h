#pragma once
// The two data reports of the Help menu in one modal dialog each: the Parameter Data
// report ("Parameter Data Dialog") and the Weapon Data report ("Weapon Data Dialog", in a
// normal and a big size); the report's text, tab-aligned, in a read-only edit control, an
// OK and a Help button. The texts come from ParameterReport and WeaponReport.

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

    // The parameter report: 96 dialog units to its tab stop.
    static DataReportDialog* ForParameters(wxWindow* parent, const ParameterData& params);
    // The weapon report, normal (396 x 210 dialog units) or big (563 x 287), with a tab stop
    // at 60 dialog units.
    static DataReportDialog* ForWeapons(wxWindow* parent, const UnitDatabase& database, bool big);

    wxTextCtrl* Text() const { return text_; }
    bool IsBig() const { return big_; }

private:
    DataReportDialog(wxWindow* parent, const char* caption, wxSize dialogUnits, int tabUnits,
                     bool big);
    void SetReport(const std::string& text);
    void OnHelp(wxCommandEvent& e);

    wxTextCtrl* text_ = nullptr;
    bool big_ = false;
};
