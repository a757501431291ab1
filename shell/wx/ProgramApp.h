#pragma once
// What the programs' application objects share: the message boxes through wx, Enter and
// Esc in every dialog, the settings file, the help books of the data folder, the command
// line's words and the main frame created, made the top window and the message boxes'
// parent, and shown maximised.
// Each program's application fills in its own start-up between these steps.

#include <wx/app.h>

#include <memory>
#include <string>
#include <vector>

class DialogKeys;
class DocFrame;
class FileSettings;
class HtmlHelpBooks;
class SettingsStore;
class WxPrompts;

class ProgramApp : public wxApp {
public:
    ProgramApp();
    ~ProgramApp() override;

    int OnExit() override;

protected:
    // Installs the message boxes (their parent comes with the main frame).
    void InstallPrompts();
    // Opens the settings file of the application's name (set it first).
    void OpenSettings();
    SettingsStore& Settings() const;
    // Makes these books of the folder's help/ the help viewer; a missing book leaves the
    // commands that ask for it without a page, no more.
    void InstallHelp(const std::string& dataFolder, std::vector<std::string> books);
    // The words of the command line after the program's name.
    std::vector<std::string> Arguments() const;
    // Creates the main frame with its caption and shows it maximised; false when it could
    // not be created.
    bool ShowMainFrame(DocFrame& frame, const char* caption);

private:
    std::unique_ptr<FileSettings> settings_;
    std::unique_ptr<WxPrompts> prompts_;
    std::unique_ptr<HtmlHelpBooks> help_;
    std::unique_ptr<DialogKeys> dialogKeys_;
};
