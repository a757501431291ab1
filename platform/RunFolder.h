#pragma once
// A private folder for one run's working files (the e-mail turn's state and log): made on
// first use with mode 0700 under $XDG_RUNTIME_DIR, else under the XDG state folder
// ($XDG_STATE_HOME, else ~/.local/state), and removed with everything in it when the
// object goes. Never the current folder: another user or program there could read or
// replace the files.

#include <string>

class RunFolder {
public:
    RunFolder() = default;
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // The folder, made on the first call; empty when it could not be made.
    const std::string& Path();

    // The folder the run's folder is made in, from the environment's values (null or
    // empty: unset).
    static std::string BaseFor(const char* runtimeDir, const char* stateHome, const char* home);

private:
    std::string path_;
    bool tried_ = false;
};
