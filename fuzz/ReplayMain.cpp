// Runs a fuzz target's entry point over kept inputs without libFuzzer, so that the normal
// build's tests replay every seed and every crasher the fuzzers found. Each argument is a
// file or a folder, whose files are taken recursively in name order. A crash or abort
// fails the run; an argument that cannot be read fails it too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool Replay(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg(argv[i]);
        std::error_code error;
        if (fs::is_regular_file(arg, error)) {
            files.push_back(arg);
            continue;
        }
        if (!fs::is_directory(arg, error)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        for (fs::recursive_directory_iterator it(arg, error), end; !error && it != end;
             it.increment(error))
            if (it->is_regular_file(error))
                files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::printf("%s\n", file.c_str());
        std::fflush(stdout);
        if (!Replay(file)) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 1;
        }
    }
    std::printf("replayed %zu inputs\n", files.size());
    return 0;
}
