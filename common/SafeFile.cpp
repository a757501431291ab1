#include "common/SafeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <utility>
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
// shortened where the whole would pass the file system's limit on names: at its end, or,
// with `keepEnd` (a path written as a name, whose end is the file's own name), at its start.
std::string ScratchPattern(const std::string& folder, const std::string& base,
                           const std::string& tag, bool keepEnd) {
    long nameMax = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = kDefaultNameMax;
    const std::size_t fixed = tag.size() + 6;
    const std::size_t room =
        static_cast<std::size_t>(nameMax) > fixed ? static_cast<std::size_t>(nameMax) - fixed : 1;
    const std::string name = base.size() <= room ? base
                             : keepEnd           ? base.substr(base.size() - room)
                                                 : base.substr(0, room);
    return folder + name + tag + "XXXXXX";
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

// ---- Extended attributes ------------------------------------------------------------------

// A file's extended attributes, its access control list among them
// ("system.posix_acl_access"): names and values.
using Attributes = std::vector<std::pair<std::string, std::string>>;

// Calls a listing or reading call (listxattr, getxattr and their descriptor forms) with a
// buffer large enough for what it gives; false with errno set when it fails. A file system
// without extended attributes gives nothing.
template <typename Call>
bool ReadSized(Call call, std::string& out) {
    for (int tries = 0; tries < 8; ++tries) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0 && errno == ENOTSUP) {
            out.clear(); // no extended attributes on this file system
            return true;
        }
        if (size < 0)
            return false;
        out.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t n = size == 0 ? 0 : call(out.data(), out.size());
        if (n < 0 && errno == ERANGE)
            continue; // it grew in between
        if (n < 0)
            return false;
        out.resize(static_cast<std::size_t>(n));
        return true;
    }
    errno = ERANGE;
    return false;
}

std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = list.find('\0', at);
        const std::size_t stop = end == std::string::npos ? list.size() : end;
        if (stop > at)
            names.push_back(list.substr(at, stop - at));
        at = stop + 1;
    }
    return names;
}

bool ReadAttributes(const std::string& path, Attributes& attributes) {
    std::string list;
    if (!ReadSized([&](char* b, std::size_t n) { return ::listxattr(path.c_str(), b, n); }, list))
        return false;
    for (const std::string& name : SplitNames(list)) {
        std::string value;
        if (!ReadSized([&](char* b,
                           std::size_t n) { return ::getxattr(path.c_str(), name.c_str(), b, n); },
                       value)) {
            if (errno == ENODATA)
                continue; // removed in between
            return false;
        }
        attributes.emplace_back(name, std::move(value));
    }
    return true;
}

// Gives the new file the old one's extended attributes, and takes away those it got that
// the old one has not (an access control list inherited from the folder). False when the
// new file cannot have exactly the old one's: it then cannot stand in for it.
bool CopyAttributes(const std::string& from, int to) {
    Attributes old;
    if (!ReadAttributes(from, old))
        return false;
    for (const auto& [name, value] : old) {
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) == 0)
            continue;
        // One the system gives the new file itself (a security label) may already match.
        std::string has;
        if (!ReadSized([&](char* b, std::size_t n) { return ::fgetxattr(to, name.c_str(), b, n); },
                       has) ||
            has != value)
            return false;
    }
    std::string list;
    if (!ReadSized([&](char* b, std::size_t n) { return ::flistxattr(to, b, n); }, list))
        return false;
    for (const std::string& name : SplitNames(list)) {
        const bool kept = std::any_of(
            old.begin(), old.end(), [&](const auto& attribute) { return attribute.first == name; });
        if (!kept && ::fremovexattr(to, name.c_str()) != 0)
            return false;
    }
    return true;
}

// ---- The copy kept while a file is written in place ----------------------------------------

// A folder a copy may go to, and the file's name there.
struct CopyPlace {
    std::string folder; // ending in '/', or empty for the working folder
    std::string name;
    bool sameFileSystem = true;
    bool beside = false; // else the name is the file's path from the folder
};

// A file's path written as one name: "/" as "%2F", and "%" as "%25" so that it reads back.
std::string PathAsName(const std::string& path) {
    std::string name;
    for (const char c : path)
        name += c == '/' ? std::string("%2F") : c == '%' ? std::string("%25") : std::string(1, c);
    return name;
}

std::string CanonicalFolder(const std::string& folder) {
    char* resolved = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    if (!resolved)
        return {};
    std::string path = resolved;
    std::free(resolved);
    return path;
}

// Where the copy of a file written in place may go, in the order they are tried: beside the
// file; the folders above it, nearest first, on its file system; the home folder, /var/tmp,
// $TMPDIR and /tmp where they are on it; then those that are not.
std::vector<CopyPlace> CopyPlaces(const std::string& target, dev_t device) {
    const std::string base = BaseOf(target);
    std::vector<CopyPlace> places{{FolderOf(target), base, true, true}};
    const std::string folder = CanonicalFolder(FolderOf(target));
    if (folder.empty())
        return places;
    const std::string file = (folder == "/" ? folder : folder + "/") + base;
    std::vector<std::string> seen{folder};
    for (std::string above = folder; above != "/";) {
        const std::size_t slash = above.rfind('/');
        above = slash == 0 ? std::string("/") : above.substr(0, slash);
        struct stat st {};
        if (::stat(above.c_str(), &st) != 0 || st.st_dev != device)
            break;
        seen.push_back(above);
        const std::string prefix = above == "/" ? above : above + "/";
        places.push_back({prefix, PathAsName(file.substr(prefix.size())), true});
    }
    std::vector<CopyPlace> others;
    std::vector<std::string> wellKnown;
    auto add = [&](const char* name) {
        if (name && *name)
            wellKnown.emplace_back(name);
    };
    add(std::getenv("HOME"));
    add("/var/tmp");
    add(std::getenv("TMPDIR"));
    add("/tmp");
    for (const std::string& candidate : wellKnown) {
        const std::string canonical = CanonicalFolder(candidate);
        struct stat st {};
        if (canonical.empty() || std::find(seen.begin(), seen.end(), canonical) != seen.end() ||
            ::stat(canonical.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        seen.push_back(canonical);
        CopyPlace place{canonical == "/" ? canonical : canonical + "/", PathAsName(file),
                        st.st_dev == device};
        (place.sameFileSystem ? places : others).push_back(std::move(place));
    }
    places.insert(places.end(), others.begin(), others.end());
    return places;
}

// A copy kept of the old text: its name, and whether it is on the file's file system.
struct KeptCopy {
    std::string path; // empty when no folder took it
    bool sameFileSystem = true;
};

// Keeps a complete copy of the text in a new private file, written through to the disk.
// `error` says why none took it: the reason of a folder that took the file but not the
// text (a full disk, a size limit) before that of folders closed to it.
KeptCopy KeepCopy(const std::string& target, dev_t device, const std::string& text, int& error) {
    error = 0;
    auto note = [&error](int e) {
        if (error == 0 || error == EACCES || error == EPERM || error == EROFS)
            error = e;
    };
    for (const CopyPlace& place : CopyPlaces(target, device)) {
        std::string path = ScratchPattern(place.folder, place.name, ".kept-", !place.beside);
        Fd out(::mkstemp(path.data()));
        if (out.get() < 0) {
            note(errno);
            continue;
        }
        ::fcntl(out.get(), F_SETFD, FD_CLOEXEC);
        if (WriteAll(out.get(), text) && ::fsync(out.get()) == 0 && out.Close()) {
            SyncFolder(place.folder);
            return {path, place.sameFileSystem};
        }
        note(errno);
        out.Close();
        ::unlink(path.c_str());
    }
    return {};
}

// What a failed step of a save tells: which step, and the system's reason.
struct Failure {
    SaveFileResult step;
    int error;
};

// Writes the text into the file itself: for a file with several names, and the last way
// when no new file can stand in for it (`why`). What it holds is copied first, so that a
// failure in the middle, or an end of the program, never loses it.
SaveFileResult WriteInPlace(const std::string& target, dev_t device, const std::string& text,
                            const std::string& why, const SaveFileOptions& options,
                            SaveFileReport& report) {
    std::string& note = report.note;
    Fd file(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    std::string old;
    struct stat before {};
    if (file.get() < 0 || ::fstat(file.get(), &before) != 0 || !ReadAll(file.get(), old)) {
        note = ErrorText(errno) + "; the file is written in place (" + why +
               ") and could not be read to keep a copy of what it holds";
        return SaveFileResult::OpenFailed; // nothing was touched
    }
    int error = 0;
    const KeptCopy copy = KeepCopy(target, device, old, error);
    if (copy.path.empty()) {
        note = ErrorText(error) + "; the file is written in place (" + why +
               ") and no copy of what it holds could be kept";
        return SaveFileResult::OpenFailed;
    }
    if (options.confirmInPlace &&
        !options.confirmInPlace(InPlaceWrite{target, why, copy.path, copy.sameFileSystem})) {
        ::unlink(copy.path.c_str());
        return SaveFileResult::Cancelled;
    }
    const auto size = static_cast<off_t>(text.size());
    std::optional<Failure> failure;
    if (::lseek(file.get(), 0, SEEK_SET) != 0 || !WriteAll(file.get(), text) ||
        (text.size() < old.size() && ::ftruncate(file.get(), size) != 0))
        failure = Failure{SaveFileResult::DiskWriteFailed, errno};
    else if (::fsync(file.get()) != 0 || !file.Close())
        failure = Failure{SaveFileResult::CloseFailed, errno};
    if (!failure) {
        ::unlink(copy.path.c_str());
        return SaveFileResult::Replaced;
    }
    // Put the old text back, with its times, so that the file is as it was. It fitted the
    // disk and the size limit before, and overwriting what the file already held needs no
    // new room.
    Fd again(file.get() >= 0 ? -1 : ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    const int fd = file.get() >= 0 ? file.get() : again.get();
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    bool restored = fd >= 0 && ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, old) &&
                    ::ftruncate(fd, static_cast<off_t>(old.size())) == 0;
    if (restored) {
        // Only the owner may set the times: another's file keeps the time of the restore.
        ::futimens(fd, times);
        restored = ::fsync(fd) == 0 && file.Close() && again.Close();
    }
    note = ErrorText(failure->error) + "; the file was written in place (" + why + ")";
    if (restored) {
        ::unlink(copy.path.c_str());
        report.restored = true;
        note += ", and what it held before was put back";
    } else {
        note += ", and what it held before is kept in \"" + copy.path + "\"";
    }
    return failure->step;
}

SaveFileResult Save(const std::string& path, const std::function<bool(std::ostream&)>& write,
                    const SaveFileOptions& options, SaveFileReport& report) {
    std::string& note = report.note;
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
    } else if (const std::string folder = FolderOf(target);
               ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK,
                           AT_EACCESS) != 0) {
        // A new file in a folder that is not there, or that takes no file: nothing to write.
        note = ErrorText(errno);
        return SaveFileResult::OpenFailed;
    }

    // The whole text first: a writer that fails touches no file at all.
    std::ostringstream buffer;
    if (!write(buffer) || !buffer.good())
        return SaveFileResult::WriteFailed;
    const std::string text = std::move(buffer).str();
    if (options.check) {
        note = options.check(text);
        if (!note.empty())
            return SaveFileResult::Refused;
    }

    // Every name of a file with several must see the new text.
    if (exists && old.st_nlink > 1)
        return WriteInPlace(target, old.st_dev, text,
                            "it has " + std::to_string(old.st_nlink) +
                                " names, and each must show the new text",
                            options, report);

    // A temporary file beside the target, so that the rename stays on one file system;
    // made only by this save and readable by no one else while it is written.
    const std::string folder = FolderOf(target);
    std::string temp = ScratchPattern(folder, BaseOf(target), ".tmp", false);
    Fd out(::mkstemp(temp.data()));
    if (out.get() < 0) {
        const int error = errno;
        if (exists && (error == EACCES || error == EPERM))
            return WriteInPlace(target, old.st_dev, text, "its folder takes no new file", options,
                                report);
        note = ErrorText(error);
        return SaveFileResult::OpenFailed;
    }
    ::fcntl(out.get(), F_SETFD, FD_CLOEXEC);
    auto fail = [&](SaveFileResult r, const std::string& step = {}) {
        note = step + ErrorText(errno);
        out.Close();
        ::unlink(temp.c_str());
        return r;
    };
    // A new file that cannot be what the old one was: the text goes into the file itself.
    auto inPlace = [&](const std::string& why) {
        out.Close();
        ::unlink(temp.c_str());
        return WriteInPlace(target, old.st_dev, text, why, options, report);
    };

    if (exists) {
        // The file keeps its owner and group; where the system does not allow that (a file
        // of another user that this one may write), replacing it would give it away.
        struct stat mine {};
        if (::fstat(out.get(), &mine) != 0)
            return fail(SaveFileResult::OpenFailed);
        if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) &&
            ::fchown(out.get(), old.st_uid, old.st_gid) != 0)
            return inPlace("a new file could not keep its owner and group");
        // Its extended attributes and its access control list (a grant to another user):
        // set after the owner, whose change clears some of them.
        if (!CopyAttributes(target, out.get()))
            return inPlace("a new file could not keep its extended attributes");
    }
    if (!WriteAll(out.get(), text))
        return fail(SaveFileResult::DiskWriteFailed);
    // The permission bits last: a private file stays private, a read-only one stays
    // read-only, a new one gets what a newly created file gets. With an access control
    // list, the group's bits are its mask, which they already were on the old file.
    if (::fchmod(out.get(), exists ? (old.st_mode & 07777) : NewFileMode()) != 0)
        return fail(SaveFileResult::CloseFailed,
                    "the new file could not take the old one's mode: ");
    // The text is on the disk before the name moves, so that a crash right after the
    // rename never leaves an empty file in place of the old one.
    if ((exists && ::fsync(out.get()) != 0) || !out.Close())
        return fail(SaveFileResult::CloseFailed);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail(SaveFileResult::CloseFailed,
                    "the new file could not take the old one's place: ");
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
    SaveFileReport report;
    const SaveFileResult r = SaveFile(path, write, SaveFileOptions{check, {}}, &report);
    if (note)
        *note = std::move(report.note);
    return r;
}

SaveFileResult SaveFile(const std::string& path, const std::function<bool(std::ostream&)>& write,
                        const SaveFileOptions& options, SaveFileReport* report) {
    const FileSizeSignalIgnored sizeLimitIsAnError;
    SaveFileReport made;
    const SaveFileResult r = Save(path, write, options, made);
    if (r == SaveFileResult::Replaced)
        made.note.clear();
    if (report)
        *report = std::move(made);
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

bool SameFile(const std::string& a, const std::string& b) {
    const FileStamp first = StampOf(a), second = StampOf(b);
    if (first.exists || second.exists)
        return first.exists && second.exists && first.device == second.device &&
               first.inode == second.inode;
    std::error_code ea, eb;
    const std::filesystem::path x = std::filesystem::weakly_canonical(a, ea);
    const std::filesystem::path y = std::filesystem::weakly_canonical(b, eb);
    return !ea && !eb && x == y;
}
