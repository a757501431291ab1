/*
 * Turns the player's choice of status and mode into a list of files and keeps the chosen file,
 * mode and scenario flag for the caller to read once the dialog has closed. A radio button changes
 * newScenario_ or mode_, and FillList then rebuilds the rows and the parallel names_ when the
 * change affects them. FillList ends in ShowHeader, which takes fileName_ from the selected row,
 * fills the fields and swaps the sound. Rows show a readable form of each name, so files are
 * opened and deleted through names_ and fileName_, not through the row text.
 */
#include "shell/game/FileSelDialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>

#include "platform/FileLookup.h"
#include "platform/Prompts.h"
#include "platform/ReadableText.h"
#include "shell/SoundNotice.h"
#include "shell/SoundStreamer.h"
#include "shell/wx/HelpBook.h"

namespace {

const char* const kStatusTexts[3] = {"New", "Old (by Name)", "Old (by Date)"};
const char* const kModeTexts[5] = {"Normal", "Direct-Play Host", "Direct-Play Caller",
                                   "Play-By-E-Mail", "Two-Player Hot-Seat"};
// Game mode for each button, by the same index as kModeTexts. Index and mode differ for the last
// one: button 4, hot-seat, gives mode 5.
const std::int32_t kModeValues[5] = {0, 1, 2, 3, 5};

} // namespace

FileSelDialog::FileSelDialog(wxWindow* parent, SoundStreamer* sound)
    : wxDialog(parent, wxID_ANY, kCaption), sound_(sound) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);

    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* statusBox = new wxStaticBoxSizer(wxVERTICAL, this, "Status");
    for (int i = 0; i < 3; ++i) {
        // The ids run on from kNew (101, 102, 103), and wxRB_GROUP on the first button alone makes
        // the three exclude each other, separately from the mode buttons.
        status_[i] = new wxRadioButton(statusBox->GetStaticBox(), kNew + i, kStatusTexts[i],
                                       wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        statusBox->Add(status_[i], 0, wxALL, 3);
    }
    left->Add(statusBox, 0, wxEXPAND | wxALL, 4);
    auto* modeBox = new wxStaticBoxSizer(wxVERTICAL, this, "Mode");
    for (int i = 0; i < 5; ++i) {
        modes_[i] = new wxRadioButton(modeBox->GetStaticBox(), kFirstMode + i, kModeTexts[i],
                                      wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        modeBox->Add(modes_[i], 0, wxALL, 3);
    }
    left->Add(modeBox, 0, wxEXPAND | wxALL, 4);
    columns->Add(left, 0, wxEXPAND);

    list_ =
        new wxListBox(this, kList, wxDefaultPosition, wxSize(220, 260), 0, nullptr, wxLB_SINGLE);
    columns->Add(list_, 0, wxEXPAND | wxALL, 4);

    auto* fields = new wxFlexGridSizer(2, 4, 4);
    fields->AddGrowableCol(1);
    // Rows count from 0, so row 3 is the description, which takes the extra height.
    fields->AddGrowableRow(3);
    auto field = [&](const char* label, int id, long style, wxSize size) {
        fields->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_TOP);
        auto* text = new wxTextCtrl(this, id, "", wxDefaultPosition, size, style | wxTE_READONLY);
        fields->Add(text, 1, wxEXPAND);
        return text;
    };
    title_ = field("Title", kTitle, 0, wxSize(320, -1));
    turns_ = field("Turns", kTurns, 0, wxSize(60, -1));
    designer_ = field("Designer", kDesigner, 0, wxSize(320, -1));
    description_ = field("Description", kDescription, wxTE_MULTILINE, wxSize(320, 160));
    columns->Add(fields, 1, wxEXPAND | wxALL, 4);
    top->Add(columns, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
    delete_ = new wxButton(this, kDelete, "Delete");
    buttons->Add(delete_, 0, wxALL, 4);
    buttons->Add(new wxButton(this, kHelp, "Help"), 0, wxALL, 4);
    top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 4);
    SetSizerAndFit(top);

    // Matches the initial newScenario_ = true and mode_ = 0. SetValue sends no radio event, so the
    // members and the buttons must agree from the start.
    status_[0]->SetValue(true);
    modes_[0]->SetValue(true);
    for (int i = 0; i < 3; ++i)
        status_[i]->Bind(wxEVT_RADIOBUTTON, &FileSelDialog::OnStatus, this);
    for (int i = 0; i < 5; ++i)
        modes_[i]->Bind(wxEVT_RADIOBUTTON, &FileSelDialog::OnMode, this);
    list_->Bind(wxEVT_LISTBOX, &FileSelDialog::OnSelect, this);
    list_->Bind(wxEVT_LISTBOX_DCLICK, &FileSelDialog::OnDoubleClick, this);
    delete_->Bind(wxEVT_BUTTON, &FileSelDialog::OnDelete, this);
    Bind(wxEVT_BUTTON, &FileSelDialog::OnHelp, this, kHelp);
    // Comes after all controls exist, because it reads the status buttons and writes to the list,
    // the fields and the Delete button.
    FillList();
    CentreOnParent();
}

wxTextCtrl* FileSelDialog::Field(int id) const {
    switch (id) {
    case kTitle:
        return title_;
    case kTurns:
        return turns_;
    case kDesigner:
        return designer_;
    case kDescription:
        return description_;
    default:
        return nullptr;
    }
}

void FileSelDialog::FillList() {
    list_->Clear();
    names_.clear();
    // Only saved battles can be deleted from here; scenario files cannot.
    delete_->Enable(!newScenario_);
    // Anything but the third button sorts by name, new scenarios included.
    const FileSelection::Order order =
        status_[2]->GetValue() ? FileSelection::Order::Date : FileSelection::Order::Name;
    for (const FileSelection::Entry& e : FileSelection::List(".", newScenario_, mode_, order)) {
        list_->Append(wxString::FromUTF8(ReadableFileName(e.name)));
        names_.push_back(e.name);
    }
    // SetSelection sends no list event, hence the direct call of ShowHeader below, which also
    // clears the fields when the list is empty.
    if (list_->GetCount() > 0)
        list_->SetSelection(0);
    ShowHeader();
}

void FileSelDialog::ShowHeader() {
    for (wxTextCtrl* text : {title_, turns_, designer_, description_})
        text->ChangeValue("");
    const int selected = list_->GetSelection();
    // wxNOT_FOUND is negative, so it is tested before the cast to an unsigned index. With no
    // selection fileName_ becomes empty.
    fileName_ = selected == wxNOT_FOUND || std::size_t(selected) >= names_.size()
                    ? ""
                    : names_[std::size_t(selected)];
    if (fileName_.empty())
        return;
    // A file that cannot be opened leaves the fields blank but stays the chosen one, and its sound
    // is still looked up.
    std::ifstream in(fileName_);
    if (in) {
        const FileSelection::Header h = FileSelection::ReadHeader(in, newScenario_, mode_);
        title_->ChangeValue(wxString::FromUTF8(h.title));
        turns_->ChangeValue(wxString::FromUTF8(h.turns));
        designer_->ChangeValue(wxString::FromUTF8(h.designer));
        description_->ChangeValue(wxString::FromUTF8(h.description));
    }
    if (!sound_)
        return;
    // Handle 0 means that no sound was started. Stopping the earlier one first keeps the sounds of
    // two files from overlapping as the player moves through the list.
    if (soundHandle_)
        sound_->Stop(soundHandle_);
    soundHandle_ = 0;
    const std::string wave = FileSelection::SoundName(fileName_);
    if (const auto found = FileLookup::Find(wave))
        soundHandle_ = sound_->Play(*found, nullptr, false);
}

void FileSelDialog::OnStatus(wxCommandEvent&) {
    newScenario_ = status_[0]->GetValue();
    designer_->Enable(newScenario_);
    description_->Enable(newScenario_);
    FillList();
}

// The list is refilled only if the mode can change it: for saved battles on every change, for new
// scenarios only on entering or leaving mode 2. With New chosen, going from 0 to 1 keeps the list
// and its selection, while 0 to 2 rebuilds it. The status buttons are disabled in mode 2.
void FileSelDialog::OnMode(wxCommandEvent&) {
    const std::int32_t old = mode_;
    for (int i = 0; i < 5; ++i)
        if (modes_[i]->GetValue())
            mode_ = kModeValues[i];
    for (wxRadioButton* b : status_)
        b->Enable(mode_ != 2);
    if (!newScenario_ || (old == 2) != (mode_ == 2))
        FillList();
}

void FileSelDialog::OnSelect(wxCommandEvent&) {
    ShowHeader();
}

// Refreshes fileName_ from the row before closing, since the caller reads it after the dialog
// ends.
void FileSelDialog::OnDoubleClick(wxCommandEvent&) {
    ShowHeader();
    EndModal(wxID_OK);
}

void FileSelDialog::OnDelete(wxCommandEvent&) {
    if (list_->GetSelection() == wxNOT_FOUND || fileName_.empty())
        return;
    if (ShowMessage("OK to delete selected file?", kCaption, MessageButtons::OkCancel,
                    MessageIcon::Question) != MessageResult::Ok)
        return;
    // The error_code overload reports a failure here instead of throwing. The refill then selects
    // the first row again, whichever file was deleted.
    std::error_code ec;
    std::filesystem::remove(fileName_, ec); // a failed delete leaves the file in the list
    FillList();
}

void FileSelDialog::OnHelp(wxCommandEvent&) {
    HelpBook::ShowKeyword(kCaption);
}
