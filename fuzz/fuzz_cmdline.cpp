// Feeds arbitrary text to the game's command-line parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CommandLine line = CommandLine::Parse(text);
    // The name is a run of the text as it stands (newlines included), within its limit.
    if (line.fileName.size() > CommandLine::kMaxFileName || line.startMode < 0 ||
        line.startMode > kStartLobby || text.find(line.fileName) == std::string::npos)
        __builtin_trap();
    return 0;
}
