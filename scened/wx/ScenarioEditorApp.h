#pragma once
// The scenario editor's application: finds which title's game program lies in the start
// folder or beside the editor, applies that title's settings, installs the prompts and the
// editor's help book, reads the command line and shows the frame maximised; the frame
// opens the initial file once it is first shown.

#include <string>

#include "shell/wx/ProgramApp.h"

class EditorMainFrame;

class ScenarioEditorApp : public ProgramApp {
public:
    ScenarioEditorApp();
    ~ScenarioEditorApp() override;

    bool OnInit() override;

    // The title row's profile: the vendor and the program's settings name.
    void SetTitleProfile(int row);
    // The initial file of one command line.
    void ParseCommandLine(const std::string& text);

    const std::string& InitialFile() const { return initialFile_; }
    EditorMainFrame* Frame() const;

private:
    std::string initialFile_;
};
