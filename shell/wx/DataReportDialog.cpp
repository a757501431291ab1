/*
 * Lays out a report in a text control above two buttons and fills it with the text one of two
 * factories builds. The constructor turns the template's dialog units into pixels and derives
 * margin_ and band_, which Place then reuses at every resize. The factories return the dialog
 * filled but not shown. Each report is laid out for the tab width that its factory passes to the
 * constructor, so the two have to change together.
 */
#include "shell/wx/DataReportDialog.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "common/ParameterData.h"
#include "common/ParameterReport.h"
#include "common/UnitDatabase.h"
#include "common/WeaponReport.h"
#include "platform/wx/TextTabStops.h"
#include "shell/wx/HelpBook.h"

DataReportDialog::DataReportDialog(wxWindow* parent, const char* caption, int tabUnits, bool big)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      big_(big) {
    const int* size = big ? kBigSize : kNormalSize;
    const int* field = big ? kBigField : kNormalField;
    const wxSize client = ConvertDialogToPixels(wxSize(size[0], size[1]));
    const wxSize fieldPixels = ConvertDialogToPixels(wxSize(field[0], field[1]));
    text_ = new wxTextCtrl(this, kText, "", wxDefaultPosition, fieldPixels,
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxTE_RICH2);
    // The report's columns are measured against these stops' pixels.
    const wxArrayInt tabs = TabStopsEvery(ConvertDialogToPixels(wxSize(tabUnits, 0)).x, 16);
    wxTextAttr style;
    style.SetTabs(tabs);
    // The default style applies to text added afterwards, so the stops are set before SetReport
    // fills the control.
    text_->SetDefaultStyle(style);
    buttons_[0] = new wxButton(this, wxID_OK, "OK");
    buttons_[1] = new wxButton(this, kHelp, "Help");
    // The field is centred across the template, as far from its top; the buttons take the
    // band below it.
    margin_ = (client.x - fieldPixels.x) / 2;
    // What is left under the field. If a dialog unit were one pixel, the normal size would give a
    // margin of (396 - 382) / 2 = 7 and a band of 210 - 7 - 177 = 26.
    band_ = client.y - margin_ - fieldPixels.y;
    SetClientSize(client);
    SetMinClientSize(client);
    // Needs margin_ and band_ as well as both buttons, so it comes after them.
    Place();
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        Place();
        e.Skip();
    });
    Bind(wxEVT_BUTTON, &DataReportDialog::OnHelp, this, kHelp);
    CentreOnParent();
}

void DataReportDialog::Place() {
    const wxSize client = GetClientSize();
    text_->SetSize(margin_, margin_, std::max(0, client.x - 2 * margin_),
                   std::max(0, client.y - margin_ - band_));
    constexpr int kGap = 8;
    // Starts one gap below zero because the loop adds a gap per button: two buttons 80 wide give
    // -8 + 88 + 88 = 168.
    int width = -kGap, height = 0;
    for (wxWindow* b : buttons_) {
        width += b->GetBestSize().x + kGap;
        height = std::max(height, b->GetBestSize().y);
    }
    int x = (client.x - width) / 2;
    const int y = client.y - band_ + (band_ - height) / 2;
    for (wxWindow* b : buttons_) {
        const wxSize best = b->GetBestSize();
        b->SetSize(x, y, best.x, height);
        x += best.x + kGap;
    }
}

DataReportDialog* DataReportDialog::ForParameters(wxWindow* parent, const ParameterData& params) {
    auto* dialog = new DataReportDialog(parent, kParameterCaption, 96, false);
    dialog->SetReport(ParameterReport::Build(params));
    return dialog;
}

DataReportDialog* DataReportDialog::ForWeapons(wxWindow* parent, const UnitDatabase& database,
                                               bool big) {
    auto* dialog = new DataReportDialog(parent, kWeaponCaption, 60, big);
    wxClientDC dc(dialog->text_);
    // A new device context does not take over the control's font, and widths measured in another
    // font would put the columns at the wrong stops.
    dc.SetFont(dialog->text_->GetFont());
    // The names' columns are measured against the tab stops the control has.
    dialog->SetReport(WeaponReport::Build(
        database, [&dc](const std::string& s) { return dc.GetTextExtent(wxString::FromUTF8(s)).x; },
        dialog->ConvertDialogToPixels(wxSize(60, 0)).x));
    return dialog;
}

void DataReportDialog::SetReport(const std::string& text) {
    // The reports end their lines for the edit controls of the system they came from.
    wxString shown = wxString::FromUTF8(text);
    // Done before the text is set, so that the control gets plain line feeds.
    shown.Replace("\r\n", "\n");
    text_->SetValue(shown);
    text_->SetInsertionPoint(0);
}

void DataReportDialog::OnHelp(wxCommandEvent&) {
    // The caption doubles as the help keyword: changing a caption constant also changes what is
    // looked up.
    HelpBook::ShowKeyword(std::string(GetTitle().utf8_str()));
}
