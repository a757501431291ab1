#pragma once
// "Key Dialog": asks for an encryption key, for a side or for none. What is typed is hidden.
// The key is read from the edit on every way out (OK, Cancel, the close box) and kept to its
// first 29 characters; callers use it only after OK.

#include <wx/dialog.h>

#include <cstdint>
#include <string>

class wxStaticText;
class wxTextCtrl;

class KeyDialog : public wxDialog {
public:
    static constexpr int kEdit = 101;
    static constexpr int kLabel = 102;
    static constexpr std::size_t kMaxKeyChars = 29;
    static constexpr const char* kCaption = "Key Dialog";

    // side -1 asks for the key without naming a side ("Encryption key:").
    KeyDialog(wxWindow* parent, std::int32_t side = -1);

    // The key typed, UTF-8, at most kMaxKeyChars characters.
    const std::string& Key() const { return key_; }
    std::int32_t Side() const { return side_; }

    wxTextCtrl* Edit() const { return edit_; }
    wxStaticText* Label() const { return label_; }

    // The label shown for a side (-1: none).
    static std::string LabelFor(std::int32_t side);

private:
    void TakeKey();

    std::int32_t side_;
    std::string key_;
    wxTextCtrl* edit_ = nullptr;
    wxStaticText* label_ = nullptr;
};
