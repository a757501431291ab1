#pragma once
// The most derived layer: the Help menu, the accelerators, the icons and the map's mouse
// callbacks. The application creates it with the command line's start values.

#include <functional>
#include <string>

#include "shell/game/FileFrame.h"

class MainFrame : public FileFrame {
public:
    MainFrame(SettingsStore& settings, const CommandLine& start);
    ~MainFrame() override;

    // The map view's callbacks.
    int OnMapClick();
    int OnMapDoubleClick();
    int OnMapRightClick();
    int OnMapDragEnd();

    // The help books: a book's file ("user.hhp") opened on its index (finder) page or its
    // contents. Tests replace the viewer to see which book and page a key asks for.
    enum class HelpPage { Index, Contents };
    using HelpOpener = std::function<void(const std::string& book, HelpPage page)>;
    void SetHelpOpener(HelpOpener opener) { helpOpener_ = std::move(opener); }
    // The screen's width, which chooses the weapon data dialog's size (tests replace it).
    void SetScreenWidthSource(std::function<int()> source) { screenWidth_ = std::move(source); }
    // Whether the notes book has contents in the working folder (F4 opens them then).
    static bool NotesHaveContents();

protected:
    int OnCreate() override;

private:
    void OnCharHookKeys(wxKeyEvent& e);
    void OnEraseBackground(wxEraseEvent& e);
    void OnHelpGeneral(wxCommandEvent& e);
    void OnParameterData(wxCommandEvent& e);
    void OnWeaponData(wxCommandEvent& e);
    void OnCampaignNotes(wxCommandEvent& e);
    void OnUsersManual(wxCommandEvent& e);
    void OnGettingStarted(wxCommandEvent& e);
    void OnUpdateHelp(wxUpdateUIEvent& e);
    void OpenHelp(const std::string& book, HelpPage page);

    HelpOpener helpOpener_;
    std::function<int()> screenWidth_;

    wxDECLARE_EVENT_TABLE();
};
