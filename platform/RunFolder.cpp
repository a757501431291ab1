#include "platform/RunFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

bool Set(const char* value) {
    return value && *value;
}

} // namespace

RunFolder::~RunFolder() {
    if (path_.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string RunFolder::BaseFor(const char* runtimeDir, const char* stateHome, const char* home) {
    if (Set(runtimeDir))
        return runtimeDir;
    if (Set(stateHome))
        return std::string(stateHome) + "/kv";
    if (Set(home))
        return std::string(home) + "/.local/state/kv";
    return {};
}

const std::string& RunFolder::Path() {
    if (tried_)
        return path_;
    tried_ = true;
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    const std::string base =
        BaseFor(runtimeDir, std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    if (base.empty())
        return path_;
    if (!Set(runtimeDir)) {
        // The program's own state folder, the user's alone.
        std::error_code ec;
        std::filesystem::create_directories(base, ec);
        ::chmod(base.c_str(), S_IRWXU);
    }
    std::string pattern = base + "/kv-run-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data())) // made with mode 0700
        path_ = name.data();
    return path_;
}
