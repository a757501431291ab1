#include "shell/app/GameApp.h"

#include <wx/gdicmn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/ProgramSettings.h"
#include "platform/DataFolder.h"
#include "platform/FileLookup.h"
#include "platform/wx/FileSettings.h"
#include "platform/wx/WxPrompts.h"
#include "shell/GameFolder.h"
#include "shell/game/MainFrame.h"
#include "shell/wx/HtmlHelpBooks.h"

namespace fs = std::filesystem;

GameApp::GameApp() = default;

GameApp::~GameApp() {
    Prompts::Install(nullptr);
}

void GameApp::SetUpProgram() {
    SetAppName("kv");
    dataFolder_ = DataFolder::Find();
    settings_ = std::make_unique<FileSettings>();
    ProgramSettings& program = ProgramSettings::Current();
    program.title = "Kalvaro";
    help_ = std::make_unique<HtmlHelpBooks>(
        (fs::path(dataFolder_) / "help").string(),
        std::vector<std::string>{"tsk", "user", "started", "notes"});
    help_->Install();
    program.sideNames[0] = "Allied";
    program.sideNames[1] = "Communist";
    program.chargeName = "";
    program.chargeNation = -1;
    program.sideSwap = true;
    // The unit database, art and scenario files come from the data folder; so does any
    // other relative name the game folder lacks (sounds, pictures).
    program.dataFolder = dataFolder_.c_str();
    FileLookup::SetFallbackFolder(dataFolder_);
    prompts_ = std::make_unique<WxPrompts>();
    Prompts::Install(prompts_.get());
}

void GameApp::ParseCommandLine(const std::string& text) {
    start_ = CommandLine::Parse(text);
}

void GameApp::EnterGameFolder() {
    std::error_code ec;
    const fs::path startFolder = fs::current_path(ec);
    if (ec)
        return;
    if (!start_.fileName.empty() && fs::path(start_.fileName).is_relative())
        start_.fileName = (startFolder / start_.fileName).lexically_normal().string();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    gameFolder_ =
        GameFolder::Choose(startFolder.string(), dataFolder_, GameFolder::PlayerFolder(xdg, home));
    if (gameFolder_.empty())
        gameFolder_ = startFolder.string();
    fs::current_path(gameFolder_, ec);
}

bool GameApp::OnInit() {
    // The base class would parse the command line itself: the game reads its own.
    SetUpProgram();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i].utf8_str());
    ParseCommandLine(CommandLine::Join(arguments));
    EnterGameFolder();

    frame_ = new MainFrame(*settings_, start_);
    if (!frame_->CreateFrame(nullptr, "Kalvaro", wxDefaultPosition, wxDefaultSize)) {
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

int GameApp::OnExit() {
    frame_ = nullptr;
    Prompts::Install(nullptr);
    return wxApp::OnExit();
}
