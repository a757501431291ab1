#include "common/SafeFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

bool SaveFileReplacing(const std::string& path, const std::function<bool(std::ostream&)>& write) {
    return SaveFileReplacingStep(path, write) == SaveFileResult::Replaced;
}

SaveFileResult SaveFileReplacingStep(const std::string& path,
                                     const std::function<bool(std::ostream&)>& write) {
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
    SaveFileResult result = SaveFileResult::OpenFailed;
    {
        std::ofstream out(temp, std::ios::out | std::ios::trunc);
        if (out) {
            result = write(out) && out.good() ? SaveFileResult::CloseFailed
                                              : SaveFileResult::WriteFailed;
            out.flush();
            out.close();
            if (result == SaveFileResult::CloseFailed && !out.fail())
                result = SaveFileResult::Replaced;
        }
    }
    std::error_code ec;
    if (result == SaveFileResult::Replaced) {
        fs::rename(temp, target, ec);
        if (!ec)
            return result;
        result = SaveFileResult::CloseFailed;
    }
    fs::remove(temp, ec);
    return result;
}
