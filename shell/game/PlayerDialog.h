#pragma once
// "Player Dialog": the player's name in a network session and whether to play on the
// host's side. For the host the box is checked and cannot be changed (the host always plays
// its own side). The values are read from the controls on every way out; callers use them
// only after OK.

#include <wx/dialog.h>

#include <string>

class wxCheckBox;
class wxTextCtrl;

class PlayerDialog : public wxDialog {
public:
    static constexpr int kName = 101;
    static constexpr int kSameSide = 102;
    static constexpr std::size_t kMaxName = 79; // bytes
    static constexpr const char* kCaption = "Player Dialog";

    // `host`: the same-side box is checked and disabled.
    PlayerDialog(wxWindow* parent, const std::string& defaultName, bool host);

    const std::string& Name() const { return name_; }
    bool SameSide() const { return sameSide_; }

    wxTextCtrl* NameEdit() const { return edit_; }
    wxCheckBox* SameSideBox() const { return box_; }

private:
    void TakeValues();

    std::string name_;
    bool sameSide_;
    wxTextCtrl* edit_ = nullptr;
    wxCheckBox* box_ = nullptr;
};
