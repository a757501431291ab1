/*
 * Shows an address and a port in two edits and keeps what was typed as plain text.
 * FinishValueDialog is handed TakeValues as the step that copies the edits into the strings. The
 * port stays text until Port() parses it, so a bad entry reaches the frame as an empty optional
 * and not as a wrong number.
 */
#include "shell/game/HostAddressDialog.h"
#include "shell/game/ValueDialogLayout.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <charconv>

HostAddressDialog::HostAddressDialog(wxWindow* parent, bool caller, const std::string& addr,
                                     std::uint16_t p)
    : wxDialog(parent, wxID_ANY, kCaption), address_(addr), port_(std::to_string(p)) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    grid->Add(new wxStaticText(this, wxID_ANY, "Host address"), 0, wxALIGN_CENTER_VERTICAL);
    addressEdit_ = new wxTextCtrl(this, kAddress, wxString::FromUTF8(addr), wxDefaultPosition,
                                  wxSize(220, -1));
    addressEdit_->SetMaxLength(255);
    // The host still sees the address, greyed out. The edit exists in both cases, so TakeValues
    // can read it without a test.
    addressEdit_->Enable(caller);
    grid->Add(addressEdit_, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Port"), 0, wxALIGN_CENTER_VERTICAL);
    portEdit_ = new wxTextCtrl(this, kPort, port_, wxDefaultPosition, wxSize(80, -1));
    // Five characters hold the largest port, 65535; 99999 fits as well and is left to ParsePort to
    // refuse.
    portEdit_->SetMaxLength(5);
    grid->Add(portEdit_, 0);
    top->Add(grid, 0, wxEXPAND | wxALL, 10);
    FinishValueDialog(*this, top, [this] { TakeValues(); });
}

void HostAddressDialog::TakeValues() {
    address_ = std::string(addressEdit_->GetValue().Strip(wxString::both).utf8_str());
    // Blanks around a pasted number must go here, because ParsePort refuses them.
    port_ = std::string(portEdit_->GetValue().Strip(wxString::both).utf8_str());
}

std::optional<std::uint16_t> HostAddressDialog::Port() const {
    return ParsePort(port_);
}

std::optional<std::uint16_t> HostAddressDialog::ParsePort(const std::string& typed) {
    unsigned value = 0;
    const char* end = typed.data() + typed.size();
    const auto r = std::from_chars(typed.data(), end, value);
    // Parsing has to use up the whole text: "80a" stops at the 'a' and gives none, as do "" and
    // "-1", while "00080" gives 80. The range is tested before the cast, which would turn 65537
    // into 1.
    if (r.ec != std::errc() || r.ptr != end || value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}
