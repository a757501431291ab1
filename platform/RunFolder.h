#pragma once
// A private folder for one run's working files (the e-mail turn's state and log): made on
// first use with mode 0700 under $XDG_RUNTIME_DIR, else in the system's shared memory
// folder ("/dev/shm", when it is a memory file system that is safe to make private folders
// in), else under the XDG state folder ($XDG_STATE_HOME, else ~/.local/state), and removed
// with everything in it when the object goes. Never the current folder: another user or
// program there could read or replace the files. The files only live for the run, so a
// memory file system is their place: on disk, each turn would wait for the file system
// to write them back.

#include <cstdint>
#include <string>
#include <vector>

class RunFolder {
public:
    static constexpr const char* kMemoryFolder = "/dev/shm";

    RunFolder() = default;
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // The folder, made on the first call; empty when it could not be made.
    const std::string& Path();

    // The folders the run's folder may be made in, best first, from the environment's
    // values and a memory folder that passed IsSafeMemoryFolder (null or empty: unset or
    // none). The state folder comes last: a run falls back to it when the others fail.
    static std::vector<std::string> BasesFor(const char* runtimeDir, const char* memoryDir,
                                             const char* stateHome, const char* home);
    // Whether a folder of that mode (as lstat gives it), owner and file system type (as
    // statfs gives it) is a safe place for private folders: a directory itself (no
    // symbolic link), on a memory file system, owned by root and sticky, so that no one
    // else can remove or rename what this user makes there.
    static bool IsSafeMemoryFolder(std::uint32_t mode, std::uint32_t owner, std::int64_t fsType);
    // The same for a folder on this system.
    static bool IsSafeMemoryFolder(const std::string& path);

private:
    std::string path_;
    bool tried_ = false;
};
