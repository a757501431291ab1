#pragma once
// Opening a named data file for reading. Only regular files are opened: a name that
// leads to a FIFO, a device or a folder would block the reader for ever or feed it
// endless bytes, so such a name opens nothing and the reader fails as for a missing file.

#include <filesystem>
#include <fstream>
#include <ios>

// The file opened for reading in the mode, or a stream that is not open (and tests
// false) when the path names no regular file or the file cannot be opened.
std::ifstream OpenRegularFile(const std::filesystem::path& path,
                              std::ios::openmode mode = std::ios::in);
