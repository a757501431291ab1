#pragma once
// A named pipe in a fresh temporary folder, for tests that a reader of named files opens
// only regular files. Opening a pipe for reading waits for a writer, so a reader that
// opens it would hang the test: ReturnsInTime runs the reader on a thread and, when it
// does not return in time, opens and closes the pipe's write end to release it (the
// reader then sees an empty file) and reports the hang.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

namespace test_support {

class FifoFile {
public:
    explicit FifoFile(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() /
                  ("kv-fifo-" + std::to_string(::getpid()) + "-" + name)),
          path_(folder_ / name) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ok_ = ::mkfifo(path_.c_str(), 0600) == 0;
    }
    ~FifoFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    FifoFile(const FifoFile&) = delete;
    FifoFile& operator=(const FifoFile&) = delete;

    bool Made() const { return ok_; }
    const std::filesystem::path& Folder() const { return folder_; }
    const std::filesystem::path& Path() const { return path_; }

    // The reader's result, or nothing when it had to be released from the pipe.
    template <class Read>
    auto ReturnsInTime(Read read, std::chrono::seconds limit = std::chrono::seconds(10))
        -> std::optional<decltype(read())> {
        auto done = std::async(std::launch::async, read);
        if (done.wait_for(limit) == std::future_status::ready)
            return done.get();
        while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
        done.get();
        return std::nullopt;
    }

private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
    bool ok_ = false;
};

} // namespace test_support
