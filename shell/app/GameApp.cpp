#include "shell/app/GameApp.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/ProgramSettings.h"
#include "common/Random.h"
#include "shell/GameFolder.h"
#include "shell/game/MainFrame.h"

namespace fs = std::filesystem;

GameApp::GameApp() = default;

GameApp::~GameApp() = default;

void GameApp::SetUpProgram() {
    // The game's generator takes its seed from the seed source: the clock, unless a test or
    // a tool has installed a fixed source, which then gives the same battle on every run.
    InitGlobalRandom();
    SetAppName("kv");
    // The unit database, art and scenario files come from the data folder; so does any
    // other relative name the game folder lacks (sounds, pictures).
    dataFolder_ = UseDataFolder();
    OpenSettings();
    ProgramSettings& program = ProgramSettings::Current();
    program.title = "Kalvaro";
    InstallHelp(dataFolder_, {"tsk", "user", "started", "notes"});
    program.sideNames[0] = "Allied";
    program.sideNames[1] = "Communist";
    program.chargeName = "";
    program.chargeNation = -1;
    program.sideSwap = true;
    InstallPrompts();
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
    ParseCommandLine(CommandLine::Join(Arguments()));
    EnterGameFolder();

    return ShowMainFrame(new MainFrame(Settings(), start_), "Kalvaro");
}

MainFrame* GameApp::Frame() const {
    return static_cast<MainFrame*>(MainDocFrame());
}
