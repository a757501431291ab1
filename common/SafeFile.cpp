#include "common/SafeFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

bool SaveFileReplacing(const std::string& path, const std::function<bool(std::ostream&)>& write) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    // A name of its own per process and attempt, in the target's folder so that the
    // rename stays on one file system. The random part keeps two programs saving over the
    // same file apart.
    static const unsigned session = std::random_device{}();
    static unsigned attempt = 0;
    const fs::path temp =
        target.parent_path() / (target.filename().string() + ".tmp" + std::to_string(session) +
                                "-" + std::to_string(++attempt));
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::out | std::ios::trunc);
        if (out) {
            ok = write(out);
            out.flush();
            ok = ok && out.good();
            out.close();
            ok = ok && !out.fail();
        }
    }
    std::error_code ec;
    if (ok) {
        fs::rename(temp, target, ec);
        if (!ec)
            return true;
    }
    fs::remove(temp, ec);
    return false;
}
