// Fuzzes the order-of-battle editor's command line: the arguments (the input split at NUL
// bytes) joined by blanks, leading blanks skipped. Any arguments must give that name.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "obed/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    if (size == 0)
        args.clear();
    const std::string name = CommandLineFileName(args);
    std::string joined;
    for (std::size_t i = 0; i < args.size(); ++i)
        joined += (i ? " " : "") + args[i];
    const std::size_t start = joined.find_first_not_of(' ');
    if (name != (start == std::string::npos ? std::string() : joined.substr(start)))
        std::abort();
    return 0;
}
