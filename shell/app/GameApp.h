#pragma once
// The game program's application object: sets up the program-wide settings (side names,
// side swap, title, data folder, settings file, help books), reads the command line into
// the start values, enters the game folder and creates and shows the main frame.

#include "shell/wx/ProgramApp.h"

#include <string>

#include "shell/CommandLine.h"

class MainFrame;

class GameApp : public ProgramApp {
public:
    GameApp();
    ~GameApp() override;

    bool OnInit() override;

    // The program-wide settings, in order: the game's generator seeded from the seed
    // source, settings file, title, help books, side names,
    // special charge, side swap; the data folder and where relative names are looked for.
    void SetUpProgram();
    // Fills the start values from one command line.
    void ParseCommandLine(const std::string& text);
    // Chooses and enters the game folder; a relative start file name is made absolute
    // first, from the folder the program was started in.
    void EnterGameFolder();

    const CommandLine& Start() const { return start_; }
    const std::string& DataFolderPath() const { return dataFolder_; }
    const std::string& GameFolderPath() const { return gameFolder_; }
    MainFrame* Frame() const;

private:
    CommandLine start_;
    std::string dataFolder_;
    std::string gameFolder_;
};
