#include "common/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Links followed before a name counts as a loop, as the system counts them.
constexpr int kMaxLinks = 40;

// A descriptor closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes it now; false when closing reported an error (a write that never reached
    // the disk).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, std::string& text) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return path.substr(0, slash + 1); // with its slash; "/" for a file at the root
}

// The file a name leads to: the name itself, or where its chain of symbolic links ends (a
// link's relative target is taken from the link's folder). False for a loop.
bool FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size())
            return false;
        const std::string next(buffer.data(), static_cast<std::size_t>(n));
        target = next.front() == '/' ? next : FolderOf(target) + next;
    }
    return false;
}

mode_t NewFileMode() {
    // The mask can only be read by setting it; it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes the text into the file itself: the last way when no file can be made beside it.
// The old text is read first, so that a failure in the middle can put it back.
SaveFileResult WriteInPlace(const std::string& target, const std::string& text, std::string* note) {
    std::string old;
    bool haveOld = false;
    if (Fd in(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)); in.get() >= 0)
        haveOld = ReadAll(in.get(), old);
    Fd out(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
    if (out.get() < 0)
        return SaveFileResult::OpenFailed; // nothing was touched
    const bool written = WriteAll(out.get(), text);
    if (written && ::fsync(out.get()) == 0 && out.Close())
        return SaveFileResult::Replaced;
    // The old text is gone from the file: put it back if it can be.
    bool restored = false;
    if (haveOld) {
        Fd again(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
        restored = again.get() >= 0 && WriteAll(again.get(), old) && ::fsync(again.get()) == 0 &&
                   again.Close();
    }
    if (note)
        *note = restored ? "the folder takes no new file, so the file was written in place; "
                           "what it held before was put back"
                         : "the folder takes no new file, so the file was written in place; "
                           "what it held before is lost";
    return written ? SaveFileResult::CloseFailed : SaveFileResult::WriteFailed;
}

} // namespace

bool SaveFileReplacing(const std::string& path, const std::function<bool(std::ostream&)>& write) {
    return SaveFileReplacingStep(path, write) == SaveFileResult::Replaced;
}

SaveFileResult SaveFileReplacingStep(const std::string& path,
                                     const std::function<bool(std::ostream&)>& write,
                                     std::string* note) {
    if (note)
        note->clear();
    std::string target;
    if (path.empty() || !FollowLinks(path, target))
        return SaveFileResult::OpenFailed;

    // What the file is now. A file the user may not write is refused as opening it for
    // writing would refuse it; so is anything that is no regular file (a FIFO or a device
    // would block or swallow the text, a folder cannot be replaced).
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return SaveFileResult::OpenFailed;
        Fd probe(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
        if (probe.get() < 0)
            return SaveFileResult::OpenFailed;
    } else if (errno != ENOENT) {
        return SaveFileResult::OpenFailed;
    }

    // The whole text first: a writer that fails touches no file at all.
    std::ostringstream buffer;
    if (!write(buffer) || !buffer.good())
        return SaveFileResult::WriteFailed;
    const std::string text = std::move(buffer).str();

    // A temporary file beside the target, so that the rename stays on one file system;
    // made only by this save and readable by no one else while it is written.
    std::string temp = target + ".tmpXXXXXX";
    Fd out(::mkstemp(temp.data()));
    if (out.get() < 0) {
        const int error = errno;
        if (exists && (error == EACCES || error == EPERM))
            return WriteInPlace(target, text, note);
        return SaveFileResult::OpenFailed;
    }
    ::fcntl(out.get(), F_SETFD, FD_CLOEXEC);
    auto fail = [&](SaveFileResult r) {
        out.Close();
        ::unlink(temp.c_str());
        return r;
    };

    if (exists) {
        // The file keeps its owner and group; where the system does not allow that (a file
        // of another user that this one may write), replacing it would give it away, so
        // the text goes into the file itself.
        struct stat mine {};
        if (::fstat(out.get(), &mine) != 0)
            return fail(SaveFileResult::OpenFailed);
        if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) &&
            ::fchown(out.get(), old.st_uid, old.st_gid) != 0) {
            fail(SaveFileResult::OpenFailed);
            return WriteInPlace(target, text, note);
        }
    }
    if (!WriteAll(out.get(), text))
        return fail(SaveFileResult::CloseFailed);
    // The permission bits last: a private file stays private, a read-only one stays
    // read-only, a new one gets what a newly created file gets.
    if (::fchmod(out.get(), exists ? (old.st_mode & 07777) : NewFileMode()) != 0)
        return fail(SaveFileResult::CloseFailed);
    // The text is on the disk before the name moves, so that a crash right after the
    // rename never leaves an empty file in place of the old one.
    if ((exists && ::fsync(out.get()) != 0) || !out.Close())
        return fail(SaveFileResult::CloseFailed);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return SaveFileResult::CloseFailed;
    }
    return SaveFileResult::Replaced;
}
