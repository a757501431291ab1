// Fuzzes the scenario editor's command line: switch groups and blanks skipped, the rest of
// the line the file to open. Any text must give a name that is one line of the text's tail.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scened/EditorCommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string name = EditorCommandLine::Parse(text);
    if (name.find('\n') != std::string::npos || name.find('\0') != std::string::npos ||
        (!name.empty() && (name.front() == ' ' || name.front() == '-')) ||
        text.find(name) == std::string::npos)
        std::abort();
    return 0;
}
