#include "scened/wx/ScenarioEditorApp.h"

#include <wx/gdicmn.h>
#include <wx/stdpaths.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "common/ProgramSettings.h"
#include "common/TitleSettings.h"
#include "platform/DataFolder.h"
#include "platform/FileLookup.h"
#include "platform/Prompts.h"
#include "platform/wx/FileSettings.h"
#include "platform/wx/WxPrompts.h"
#include "scened/EditorCommandLine.h"
#include "scened/FindMainProgram.h"
#include "scened/wx/EditorMainFrame.h"
#include "shell/CommandLine.h"
#include "shell/wx/HtmlHelpBooks.h"

namespace fs = std::filesystem;

ScenarioEditorApp::ScenarioEditorApp() = default;

ScenarioEditorApp::~ScenarioEditorApp() {
    Prompts::Install(nullptr);
}

void ScenarioEditorApp::SetTitleProfile(int row) {
    SetVendorName("Valdrin Simulations");
    SetAppName(TitleSettings::Table()[static_cast<std::size_t>(row)].programName);
}

void ScenarioEditorApp::ParseCommandLine(const std::string& text) {
    initialFile_ = EditorCommandLine::Parse(text);
}

bool ScenarioEditorApp::OnInit() {
    prompts_ = std::make_unique<WxPrompts>();
    Prompts::Install(prompts_.get());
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
    const std::string data = DataFolder::Find();
    ProgramSettings::Current().dataFolder = data.c_str();
    // What is sought in the working folder ("sounds.dat", the nation folders, the art) is
    // then sought in the data folder.
    FileLookup::SetFallbackFolder(data);
    settings_ = std::make_unique<FileSettings>();
    help_ = std::make_unique<HtmlHelpBooks>((fs::path(data) / "help").string(),
                                            std::vector<std::string>{"scened"});
    help_->Load(); // a missing book leaves the Help commands without a page, no more
    help_->Install();
    // 4. The command line.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i].utf8_str());
    ParseCommandLine(CommandLine::Join(arguments));
    // 5, 6. The frame, maximised.
    frame_ = new EditorMainFrame(*settings_, initialFile_);
    if (!frame_->CreateFrame(nullptr, "Tessarok Scenario Editor", wxDefaultPosition,
                             wxDefaultSize)) {
        frame_ = nullptr;
        return false;
    }
    prompts_->SetParent(frame_);
    SetTopWindow(frame_);
    // Without a window manager (a virtual display) maximising does nothing: the frame
    // starts at the screen's size.
    frame_->SetSize(wxGetClientDisplayRect());
    frame_->Maximize();
    frame_->Show();
    frame_->Update();
    return true;
}

int ScenarioEditorApp::OnExit() {
    frame_ = nullptr;
    help_.reset();
    Prompts::Install(nullptr);
    return wxApp::OnExit();
}
