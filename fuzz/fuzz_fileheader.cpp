// Feeds arbitrary files to the file selection dialog's header reader, in every status and
// mode the dialog reads them in.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "shell/FileSelection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const bool newScenario : {true, false})
        for (const std::int32_t mode : {0, 1, 3, 5}) {
            std::istringstream in(text);
            const FileSelection::Header h = FileSelection::ReadHeader(in, newScenario, mode);
            if (h.description.size() > FileSelection::kMaxDescription ||
                (h.enciphered && h.title != "*** Encrypted ***"))
                __builtin_trap();
        }
    return 0;
}
