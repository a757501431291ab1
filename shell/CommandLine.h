#pragma once
// The game's command line: options, then the name of a scenario or battle file. Options are
// lower-case letters behind '-', several behind one '-' allowed: h host, c caller, e play by
// e-mail, t hot-seat, l a lobby session (the last of these wins), o the file is a saved
// battle to open; other letters are ignored. Everything after the options is the file name
// as it stands, as bytes: blanks and newlines stay in it (the words come from separate
// arguments, and a file name may hold any byte but '/' and NUL) and quotes are not removed.

#include <cstdint>
#include <string>
#include <vector>

// How the game starts (the file selection dialog gives 4 for a normal game with a file).
enum StartMode : std::int32_t {
    kStartNone = 0,
    kStartHost = 1,
    kStartCaller = 2,
    kStartEmail = 3,
    kStartNormal = 4,
    kStartHotSeat = 5,
    kStartLobby = 6,
};

struct CommandLine {
    static constexpr std::size_t kMaxFileName = 10239;

    std::int32_t startMode = kStartNone;
    bool openBattle = false;
    std::string fileName;

    // Reads one command line (the text after the program's name).
    static CommandLine Parse(const std::string& text);
    // The program's arguments after its name, joined with blanks into one line.
    static std::string Join(const std::vector<std::string>& arguments);
};
