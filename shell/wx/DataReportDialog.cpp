#include "shell/wx/DataReportDialog.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "common/ParameterData.h"
#include "common/ParameterReport.h"
#include "common/UnitDatabase.h"
#include "common/WeaponReport.h"
#include "shell/wx/HelpBook.h"

DataReportDialog::DataReportDialog(wxWindow* parent, const char* caption, wxSize dialogUnits,
                                   int tabUnits, bool big)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      big_(big) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    text_ = new wxTextCtrl(this, kText, "", wxDefaultPosition, ConvertDialogToPixels(dialogUnits),
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxTE_RICH2);
    // Tab stops are given in tenths of a millimetre: the dialog units' pixels converted.
    const int tabPixels = ConvertDialogToPixels(wxSize(tabUnits, 0)).x;
    const double pixelsPerMm = wxScreenDC().GetPPI().x / 25.4;
    wxArrayInt tabs;
    for (int i = 1; i <= 16; ++i)
        tabs.Add(static_cast<int>(i * tabPixels / pixelsPerMm * 10));
    wxTextAttr style;
    style.SetTabs(tabs);
    text_->SetDefaultStyle(style);
    top->Add(text_, 1, wxEXPAND | wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
    buttons->Add(new wxButton(this, kHelp, "Help"), 0, wxALL, 4);
    top->Add(buttons, 0, wxALIGN_CENTER | wxBOTTOM, 4);
    SetSizerAndFit(top);
    Bind(wxEVT_BUTTON, &DataReportDialog::OnHelp, this, kHelp);
    CentreOnParent();
}

DataReportDialog* DataReportDialog::ForParameters(wxWindow* parent, const ParameterData& params) {
    auto* dialog = new DataReportDialog(parent, kParameterCaption, wxSize(396, 210), 96, false);
    dialog->SetReport(ParameterReport::Build(params));
    return dialog;
}

DataReportDialog* DataReportDialog::ForWeapons(wxWindow* parent, const UnitDatabase& database,
                                               bool big) {
    auto* dialog = new DataReportDialog(parent, kWeaponCaption,
                                        big ? wxSize(563, 287) : wxSize(396, 210), 60, big);
    wxClientDC dc(dialog->text_);
    dc.SetFont(dialog->text_->GetFont());
    dialog->SetReport(WeaponReport::Build(database, [&dc](const std::string& s) {
        return dc.GetTextExtent(wxString::FromUTF8(s)).x;
    }));
    return dialog;
}

void DataReportDialog::SetReport(const std::string& text) {
    // The reports end their lines for the edit controls of the system they came from.
    wxString shown = wxString::FromUTF8(text);
    shown.Replace("\r\n", "\n");
    text_->SetValue(shown);
    text_->SetInsertionPoint(0);
}

void DataReportDialog::OnHelp(wxCommandEvent&) {
    HelpBook::ShowKeyword(std::string(GetTitle().utf8_str()));
}
