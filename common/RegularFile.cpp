#include "common/RegularFile.h"

#include <system_error>

std::ifstream OpenRegularFile(const std::filesystem::path& path, std::ios::openmode mode) {
    std::ifstream in;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        in.setstate(std::ios::failbit);
    else
        in.open(path, mode | std::ios::in);
    return in;
}
