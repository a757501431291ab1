#pragma once
// What the programs' application objects share: the message boxes through wx, Enter and
// Esc in every dialog, the settings file, the data folder found and made where relative
// names are looked for, the help books of the data folder, the command line's words and
// the main frame created, made the top window and the message boxes' parent, and shown
// maximised.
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

    // The program's run, from its main: keeps the arguments as main received them, then
    // runs the toolkit's start, loop and end. The toolkit converts its own copy through the
    // locale, which drops a file name that is not valid there and changes one that is not
    // ASCII under the C locale; the kept bytes are the names as the file system gives them.
    static int Run(int argc, char** argv);

protected:
    // Installs the message boxes (their parent comes with the main frame).
    void InstallPrompts();
    // Opens the settings file of the application's name (set it first).
    void OpenSettings();
    SettingsStore& Settings() const;
    // Finds the data folder (the unit database, art, scenarios and help) and makes it the
    // program's, where any relative name the working folder lacks is then sought; gives
    // its path.
    std::string UseDataFolder();
    // Makes these books of the folder's help/ the help viewer; a missing book leaves the
    // commands that ask for it without a page, no more.
    void InstallHelp(const std::string& dataFolder, std::vector<std::string> books);
    // The words of the command line after the program's name, as bytes: those that Run
    // kept less the toolkit's options, else (an application object started by other code)
    // the toolkit's words through its file-name conversion.
    std::vector<std::string> Arguments() const;
    // Creates the main frame (the toolkit's to destroy) with its caption and shows it
    // maximised; false when it could not be created.
    bool ShowMainFrame(DocFrame* frame, const char* caption);
    // The main frame, until the application exits; null before it is shown or when it
    // could not be created.
    DocFrame* MainDocFrame() const { return mainFrame_; }

private:
    std::unique_ptr<FileSettings> settings_;
    std::unique_ptr<WxPrompts> prompts_;
    std::unique_ptr<HtmlHelpBooks> help_;
    std::unique_ptr<DialogKeys> dialogKeys_;
    DocFrame* mainFrame_ = nullptr;
};
