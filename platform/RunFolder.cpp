/*
 * Makes one uniquely named folder for the run and deletes its whole tree on destruction. Path
 * checks the shared memory folder, takes the candidates from BasesFor and tries them in order
 * until mkdtemp succeeds. The outcome stays in path_ and tried_, so later calls return it
 * unchanged.
 */
#include "platform/RunFolder.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

bool Set(const char* value) {
    return value && *value;
}

} // namespace

RunFolder::~RunFolder() {
    if (path_.empty())
        return;
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> RunFolder::BasesFor(const char* runtimeDir, const char* memoryDir,
                                             const char* stateHome, const char* home) {
    std::vector<std::string> bases;
    if (Set(runtimeDir))
        bases.emplace_back(runtimeDir);
    if (Set(memoryDir))
        bases.emplace_back(memoryDir);
    if (Set(stateHome))
        bases.push_back(std::string(stateHome) + "/kv");
    else if (Set(home))
        bases.push_back(std::string(home) + "/.local/state/kv");
    return bases;
}

bool RunFolder::IsSafeMemoryFolder(std::uint32_t mode, std::uint32_t owner, std::int64_t fsType) {
    // Mode 041777 passes the first two tests; 040777 fails for want of the sticky bit.
    return S_ISDIR(mode) && (mode & S_ISVTX) != 0 && owner == 0 && fsType == TMPFS_MAGIC;
}

bool RunFolder::IsSafeMemoryFolder(const std::string& path) {
    struct stat st {};
    struct statfs fs {};
    // lstat describes a symbolic link itself, so a link fails the directory test.
    if (::lstat(path.c_str(), &st) != 0 || ::statfs(path.c_str(), &fs) != 0)
        return false;
    return IsSafeMemoryFolder(st.st_mode, st.st_uid, static_cast<std::int64_t>(fs.f_type)) &&
           ::access(path.c_str(), W_OK | X_OK) == 0;
}

const std::string& RunFolder::Path() {
    if (tried_)
        return path_;
    // Set before the attempt, so a failure is not retried.
    tried_ = true;
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    // With both other folders null, this holds the state folder or nothing, which lets the loop
    // recognise it.
    const std::vector<std::string> state = BasesFor(nullptr, nullptr, stateHome, home);
    const bool memory = IsSafeMemoryFolder(kMemoryFolder);
    for (const std::string& base : BasesFor(std::getenv("XDG_RUNTIME_DIR"),
                                            memory ? kMemoryFolder : nullptr, stateHome, home)) {
        // Just this base is created when absent; mkdtemp fails under any other that does not
        // exist.
        if (!state.empty() && base == state.front()) {
            // The program's own state folder, the user's alone.
            std::error_code ec;
            std::filesystem::create_directories(base, ec);
            ::chmod(base.c_str(), S_IRWXU);
        }
        std::string name = base + "/kv-run-XXXXXX";
        if (::mkdtemp(name.data())) { // made with mode 0700
            path_ = name;
            break;
        }
    }
    return path_;
}
