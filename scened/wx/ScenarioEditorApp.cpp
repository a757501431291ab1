#include "scened/wx/ScenarioEditorApp.h"

#include <wx/stdpaths.h>

#include <filesystem>
#include <system_error>

#include "common/TitleSettings.h"
#include "platform/Prompts.h"
#include "scened/EditorCommandLine.h"
#include "scened/EditorMenuChanges.h"
#include "scened/FindMainProgram.h"
#include "scened/wx/EditorMainFrame.h"
#include "shell/CommandLine.h"

namespace fs = std::filesystem;

ScenarioEditorApp::ScenarioEditorApp() = default;

ScenarioEditorApp::~ScenarioEditorApp() = default;

void ScenarioEditorApp::SetTitleProfile(int row) {
    SetVendorName("Valdrin Simulations");
    SetAppName(TitleSettings::Table()[static_cast<std::size_t>(row)].programName);
}

void ScenarioEditorApp::ParseCommandLine(const std::string& text) {
    initialFile_ = EditorCommandLine::Parse(text);
}

bool ScenarioEditorApp::OnInit() {
    InstallPrompts();
    // 1. The title: its game program in the start folder, else beside the editor (the
    // programs build into one folder and install into one bin folder).
    std::error_code ec;
    const std::string start = fs::current_path(ec).string();
    const std::string own =
        fs::path(wxStandardPaths::Get().GetExecutablePath().utf8_string()).parent_path().string();
    const int row = FindMainProgram({start, own});
    if (row < 0) {
        ShowMessage("Cannot determine main program in this directory", "Configuration Error",
                    MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    // 2, 3. The row's settings and profile.
    ApplyTitleRow(row);
    SetTitleProfile(row);
    // What is sought in the working folder ("sounds.dat", the nation folders, the art) is
    // then sought in the data folder.
    const std::string data = UseDataFolder();
    OpenSettings();
    // The editor's book and the map book of Map Overview.
    InstallHelp(data, {"scened", EditorMenuChanges::kMapBook});
    // 4. The command line.
    ParseCommandLine(CommandLine::Join(Arguments()));
    // 5, 6. The frame, maximised.
    return ShowMainFrame(new EditorMainFrame(Settings(), initialFile_), EditorFrame::kProgramTitle);
}

EditorMainFrame* ScenarioEditorApp::Frame() const {
    return static_cast<EditorMainFrame*>(MainDocFrame());
}
