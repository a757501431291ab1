#pragma once
// Opening a named data file for reading. Only regular files are opened: a name that
// leads to a FIFO, a device or a folder would block the reader for ever or feed it
// endless bytes, so such a name opens nothing and the reader fails as for a missing file.

#include <filesystem>
#include <fstream>
#include <ios>
#include <string>

// The file opened for reading in the mode, or a stream that is not open (and tests
// false) when the path names no regular file or the file cannot be opened. `why`, when
// given, then receives the reason for the user: the system's text ("No such file or
// directory", "Permission denied", "Is a directory"), or that the name leads to no
// regular file (a pipe, a device); it is empty when the file opened.
std::ifstream OpenRegularFile(const std::filesystem::path& path,
                              std::ios::openmode mode = std::ios::in, std::string* why = nullptr);
