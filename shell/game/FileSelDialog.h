#pragma once
// The game's chooser of what to play: a new scenario or a saved battle (by name or by
// date) and the mode of play; lists the matching files of the current folder, shows the
// head of the selected one, plays its companion sound and can delete a file. What it lists
// and reads comes from FileSelection; this class is its window.

#include <wx/dialog.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/FileSelection.h"

class SoundStreamer;
class wxListBox;
class wxRadioButton;
class wxTextCtrl;
class wxButton;

class FileSelDialog : public wxDialog {
public:
    static constexpr int kNew = 101, kOldByName = 102, kOldByDate = 103;
    static constexpr int kFirstMode = 104; // 104-108: Normal, Host, Caller, E-Mail, Hot-Seat
    static constexpr int kList = 109, kTitle = 110, kTurns = 1027, kDesigner = 111,
                         kDescription = 112, kDelete = 1026, kHelp = 9;
    static constexpr const char* kCaption = "File Selection Dialog";

    // The sound player (not owned) may be null: no sounds then.
    FileSelDialog(wxWindow* parent, SoundStreamer* sound);

    bool NewScenario() const { return newScenario_; }
    std::int32_t Mode() const { return mode_; }
    const std::string& FileName() const { return fileName_; }

    wxRadioButton* StatusButton(int index) const { return status_[index]; }
    wxRadioButton* ModeButton(int index) const { return modes_[index]; }
    wxListBox* List() const { return list_; }
    wxTextCtrl* Field(int id) const;
    wxButton* DeleteButton() const { return delete_; }

    // The list filled again from the current folder.
    void FillList();
    // The header of the selected file in the four fields.
    void ShowHeader();

private:
    void OnStatus(wxCommandEvent& e);
    void OnMode(wxCommandEvent& e);
    void OnSelect(wxCommandEvent& e);
    void OnDoubleClick(wxCommandEvent& e);
    void OnDelete(wxCommandEvent& e);
    void OnHelp(wxCommandEvent& e);

    SoundStreamer* sound_;
    int soundHandle_ = 0;
    bool newScenario_ = true;
    std::int32_t mode_ = 0;
    std::string fileName_;
    // The files of the list, row by row, as the file system names them (the rows show them
    // readably, also a name that is not UTF-8).
    std::vector<std::string> names_;
    wxRadioButton* status_[3] = {};
    wxRadioButton* modes_[5] = {};
    wxListBox* list_ = nullptr;
    wxTextCtrl* title_ = nullptr;
    wxTextCtrl* turns_ = nullptr;
    wxTextCtrl* designer_ = nullptr;
    wxTextCtrl* description_ = nullptr;
    wxButton* delete_ = nullptr;
};
