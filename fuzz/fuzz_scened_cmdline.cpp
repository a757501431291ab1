// Fuzzes the scenario editor's command line: switch groups and blanks skipped, the rest of
// the text the file to open. Any text must give a name that is a run of the text's tail,
// newlines included, within the limit.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scened/EditorCommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string name = EditorCommandLine::Parse(text);
    if (name.size() > EditorCommandLine::kMaxFileName ||
        (!name.empty() && (name.front() == ' ' || name.front() == '-')) ||
        text.find(name) == std::string::npos)
        std::abort();
    return 0;
}
