#pragma once
// "Connection Dialog" of network play: where the host listens or is called, the host's
// address (callers only) and the port. The values are read on every way out; callers use
// them only after OK and check the port (Port()).

#include <wx/dialog.h>

#include <cstdint>
#include <optional>
#include <string>

class wxTextCtrl;

class HostAddressDialog : public wxDialog {
public:
    static constexpr int kAddress = 101;
    static constexpr int kPort = 102;
    static constexpr const char* kCaption = "Connection Dialog";

    // `caller`: the address can be typed; the host only chooses its port.
    HostAddressDialog(wxWindow* parent, bool caller, const std::string& address,
                      std::uint16_t port);

    const std::string& Address() const { return address_; }
    // The port typed: a whole number 1 to 65535, else none.
    std::optional<std::uint16_t> Port() const;
    static std::optional<std::uint16_t> ParsePort(const std::string& typed);

    wxTextCtrl* AddressEdit() const { return addressEdit_; }
    wxTextCtrl* PortEdit() const { return portEdit_; }

private:
    void TakeValues();

    std::string address_, port_;
    wxTextCtrl* addressEdit_ = nullptr;
    wxTextCtrl* portEdit_ = nullptr;
};
