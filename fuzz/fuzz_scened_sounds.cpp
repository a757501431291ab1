// Fuzzes the scenario editor's read of "sounds.dat", the names of the background sound sets
// that its header dialog lists. Any text must give at least one entry, each one line
// without its newline, and no more entries than the text has lines.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "scened/HeaderDialogState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const std::vector<std::string> entries = HeaderDialogState::BackgroundEntries(&in);
    // A line longer than the reader's buffer comes as several pieces.
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
                              1 + text.size() / 10239;
    if (entries.empty() || entries.size() > lines)
        std::abort();
    for (const std::string& e : entries)
        if (e.find('\n') != std::string::npos)
            std::abort();
    return 0;
}
