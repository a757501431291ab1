/*
 * Looks at what a path leads to before opening it, and turns each refusal into a failed stream
 * with a reason.
 */
#include "common/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

std::ifstream OpenRegularFile(const std::filesystem::path& path, std::ios::openmode mode,
                              std::string* why) {
    namespace fs = std::filesystem;
    std::ifstream in;
    std::string reason;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) {
        reason = error.message();
    } else if (fs::is_directory(status)) {
        reason = std::strerror(EISDIR);
    } else if (!fs::is_regular_file(status)) {
        reason = "it is no regular file";
    } else {
        // Cleared so that a stale errno is not reported; EIO stands in when the open fails without
        // setting one.
        errno = 0;
        in.open(path, mode | std::ios::in);
        if (!in)
            reason = std::strerror(errno != 0 ? errno : EIO);
    }
    // A stream that was never opened still tests true, so the fail bit is set by hand.
    if (!reason.empty())
        in.setstate(std::ios::failbit);
    if (why)
        *why = reason;
    return in;
}
