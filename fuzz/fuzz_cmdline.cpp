// Feeds arbitrary text to the game's command-line parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CommandLine line = CommandLine::Parse(text);
    if (line.fileName.size() > CommandLine::kMaxFileName || line.startMode < 0 ||
        line.startMode > kStartLobby || line.fileName.find('\n') != std::string::npos)
        __builtin_trap();
    return 0;
}
