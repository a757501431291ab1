#include "common/SafeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

// Links followed before a name counts as a loop, as the system counts them.
constexpr int kMaxLinks = 40;
// The limit on a name where the file system does not tell it.
constexpr long kDefaultNameMax = 255;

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

// While it lives, going past the process's file size limit makes write() fail with
// EFBIG instead of ending the program.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        saved_ = ::sigaction(SIGXFSZ, &ignore, &old_) == 0;
    }
    ~FileSizeSignalIgnored() {
        if (saved_)
            ::sigaction(SIGXFSZ, &old_, nullptr);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction old_ {};
    bool saved_ = false;
};

// The system's text for an error number ("No space left on device").
std::string ErrorText(int error) {
    return std::strerror(error);
}

// Writes the whole text; false with errno set when the system refused some of it.
bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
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

std::string BaseOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A mkstemp pattern in the folder (empty: the working folder, else ending in '/') for a
// scratch file of the named file: its name, the tag and six random characters, the name
// shortened where the whole would pass the file system's limit on names.
std::string ScratchPattern(const std::string& folder, const std::string& base,
                           const std::string& tag) {
    long nameMax = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = kDefaultNameMax;
    const std::size_t fixed = tag.size() + 6;
    const std::size_t room =
        static_cast<std::size_t>(nameMax) > fixed ? static_cast<std::size_t>(nameMax) - fixed : 1;
    return folder + base.substr(0, room) + tag + "XXXXXX";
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

// Makes the rename itself durable: the folder's entry is on the disk too.
void SyncFolder(const std::string& folder) {
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

// Folders where a copy of the old text may go when its own folder takes no new file: those
// on the file system of the file first, then the others.
std::vector<std::string> CopyFolders(const std::string& target, dev_t device) {
    std::vector<std::string> folders{FolderOf(target)};
    std::vector<std::string> elsewhere;
    for (const char* variable : {"TMPDIR", "HOME"})
        if (const char* value = std::getenv(variable); value && *value)
            elsewhere.emplace_back(value);
    elsewhere.emplace_back("/tmp");
    elsewhere.emplace_back("/var/tmp");
    std::vector<std::string> others;
    for (std::string& folder : elsewhere) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        if (folder.back() != '/')
            folder += '/';
        (st.st_dev == device ? folders : others).push_back(folder);
    }
    folders.insert(folders.end(), others.begin(), others.end());
    return folders;
}

// Keeps a complete copy of the text in a new private file, written through to the disk;
// its name, or empty (with `error` set) when no folder took it.
std::string KeepCopy(const std::string& target, dev_t device, const std::string& text, int& error) {
    error = 0;
    for (const std::string& folder : CopyFolders(target, device)) {
        std::string path = ScratchPattern(folder, BaseOf(target), ".kept");
        Fd out(::mkstemp(path.data()));
        if (out.get() < 0) {
            error = errno;
            continue;
        }
        ::fcntl(out.get(), F_SETFD, FD_CLOEXEC);
        if (WriteAll(out.get(), text) && ::fsync(out.get()) == 0 && out.Close())
            return path;
        error = errno;
        out.Close();
        ::unlink(path.c_str());
    }
    return {};
}

// Writes the text into the file itself: for a file with several names, and the last way
// when no file can be made beside it. What it holds is copied first, so that a failure in
// the middle, or an end of the program, never loses it.
SaveFileResult WriteInPlace(const std::string& target, dev_t device, const std::string& text,
                            std::string& note) {
    Fd file(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    std::string old;
    if (file.get() < 0 || !ReadAll(file.get(), old)) {
        note = ErrorText(errno) + "; the file is written in place and could not be read to keep "
                                  "a copy of what it holds";
        return SaveFileResult::OpenFailed; // nothing was touched
    }
    int error = 0;
    const std::string copy = KeepCopy(target, device, old, error);
    if (copy.empty()) {
        note = ErrorText(error) + "; the file is written in place and no copy of what it holds "
                                  "could be kept";
        return SaveFileResult::OpenFailed;
    }
    const auto size = static_cast<off_t>(text.size());
    if (::lseek(file.get(), 0, SEEK_SET) == 0 && WriteAll(file.get(), text) &&
        (text.size() >= old.size() || ::ftruncate(file.get(), size) == 0) &&
        ::fsync(file.get()) == 0 && file.Close()) {
        ::unlink(copy.c_str());
        return SaveFileResult::Replaced;
    }
    error = errno;
    // Put the old text back. It fitted the disk and the size limit before, and overwriting
    // what the file already held needs no new room.
    Fd again(file.get() >= 0 ? -1 : ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    const int fd = file.get() >= 0 ? file.get() : again.get();
    const bool restored = fd >= 0 && ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, old) &&
                          ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 &&
                          ::fsync(fd) == 0 && file.Close() && again.Close();
    note = ErrorText(error) + "; the file was written in place";
    if (restored) {
        ::unlink(copy.c_str());
        note += ", and what it held before was put back";
    } else {
        note += ", and what it held before is kept in \"" + copy + "\"";
    }
    return SaveFileResult::CloseFailed;
}

SaveFileResult Save(const std::string& path, const std::function<bool(std::ostream&)>& write,
                    const SaveFileCheck& check, std::string& note) {
    std::string target;
    if (path.empty())
        return SaveFileResult::OpenFailed;
    if (!FollowLinks(path, target)) {
        note = ErrorText(ELOOP);
        return SaveFileResult::OpenFailed;
    }

    // What the file is now. A file the user may not write is refused as opening it for
    // writing would refuse it; so is anything that is no regular file (a FIFO or a device
    // would block or swallow the text, a folder cannot be replaced).
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode)) {
            note = S_ISDIR(old.st_mode) ? ErrorText(EISDIR) : "the name is no regular file";
            return SaveFileResult::OpenFailed;
        }
        Fd probe(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (probe.get() < 0) {
            note = ErrorText(errno);
            return SaveFileResult::OpenFailed;
        }
    } else if (errno != ENOENT) {
        note = ErrorText(errno);
        return SaveFileResult::OpenFailed;
    }

    // The whole text first: a writer that fails touches no file at all.
    std::ostringstream buffer;
    if (!write(buffer) || !buffer.good())
        return SaveFileResult::WriteFailed;
    const std::string text = std::move(buffer).str();
    if (check) {
        note = check(text);
        if (!note.empty())
            return SaveFileResult::Refused;
    }

    // Every name of a file with several must see the new text.
    if (exists && old.st_nlink > 1)
        return WriteInPlace(target, old.st_dev, text, note);

    // A temporary file beside the target, so that the rename stays on one file system;
    // made only by this save and readable by no one else while it is written.
    const std::string folder = FolderOf(target);
    std::string temp = ScratchPattern(folder, BaseOf(target), ".tmp");
    Fd out(::mkstemp(temp.data()));
    if (out.get() < 0) {
        const int error = errno;
        if (exists && (error == EACCES || error == EPERM))
            return WriteInPlace(target, old.st_dev, text, note);
        note = ErrorText(error);
        return SaveFileResult::OpenFailed;
    }
    ::fcntl(out.get(), F_SETFD, FD_CLOEXEC);
    auto fail = [&](SaveFileResult r) {
        note = ErrorText(errno);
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
            out.Close();
            ::unlink(temp.c_str());
            return WriteInPlace(target, old.st_dev, text, note);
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
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail(SaveFileResult::CloseFailed);
    if (exists)
        SyncFolder(folder);
    return SaveFileResult::Replaced;
}

} // namespace

bool SaveFileReplacing(const std::string& path, const std::function<bool(std::ostream&)>& write) {
    return SaveFileReplacingStep(path, write) == SaveFileResult::Replaced;
}

SaveFileResult SaveFileReplacingStep(const std::string& path,
                                     const std::function<bool(std::ostream&)>& write,
                                     std::string* note, const SaveFileCheck& check) {
    const FileSizeSignalIgnored sizeLimitIsAnError;
    std::string cause;
    const SaveFileResult r = Save(path, write, check, cause);
    if (note)
        *note = r == SaveFileResult::Replaced ? std::string() : cause;
    return r;
}

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    stamp.modifiedNs =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}
