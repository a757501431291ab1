#pragma once
// Writing a file so that a failed or interrupted write never destroys the file it
// replaces: the text goes to a temporary file in the same folder, which is renamed over
// the target only when everything was written.
//
// Otherwise the save does what opening the file for writing would do:
// - a file the user may not write (read-only, or on a read-only disk) is refused and left
//   as it was; so is a name that leads to something that is no regular file;
// - the file keeps its permission bits, its extended attributes (its access control list
//   among them) and, where the system allows, its owner and group; a new file gets the
//   permissions a newly created file gets (the user's mask applies);
// - a name that is a symbolic link is written through: the file the link leads to gets the
//   text and the link stays;
// - a file with more than one hard link is written through too, so that every name of it
//   sees the new text; so is a file whose folder takes no new file, or that a new file
//   could not stand in for (its owner or an extended attribute could not be kept), but
//   which is itself writable. The text is then written into the file in place: a complete
//   copy of the old text is kept first, on the file's own file system so that it outlives
//   a crash of the machine as the file does: beside the file ("NAME.kept-XXXXXX"), else in
//   the nearest folder above it that takes it, else in the home folder, /var/tmp, $TMPDIR
//   or /tmp where one of them is on that file system; there the copy's name is the file's
//   path from that folder with "/" written "%2F" ("locked%2Fmain.oob.kept-XXXXXX"). Only
//   where none of them takes it does the copy go to one of those folders on another file
//   system; the caller is told where before the write begins, and may stop it. The old text is put
//   back (with its times) when the write fails, and the copy is removed once the new text is on the
//   disk. A save that cannot keep such a copy anywhere is refused.
//
// A size limit of the process (ulimit -f) makes the write fail with an error instead of
// ending the program: the save ignores the signal while it writes. No temporary file stays
// behind after a failure, and temporary names fit the file system's limit on names however
// long the target's name is.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

// Calls write with a stream; when write returns true and the stream is still good, the
// text replaces path. Otherwise path is left as it was. Returns whether path was replaced.
bool SaveFileReplacing(const std::string& path, const std::function<bool(std::ostream&)>& write);

// Looks at the whole text before it replaces the file: empty when it may, else why not.
using SaveFileCheck = std::function<std::string(const std::string& text)>;

// The same, telling which step failed: the file could not be opened for writing (or no
// temporary file or copy could be made), write returned false (or the stream went bad
// while writing), the check refused the text, writing the text to the disk failed,
// syncing, closing or renaming it failed, or the caller declined to have it written in
// place. `note`, when given, receives the cause for the user: the system's text for the
// error ("No space left on device"), the check's reason, and, when a failure of the
// in-place write touched the old file, whether what it held was put back or where its copy
// is kept. It is empty after a save that replaced the file.
enum class SaveFileResult {
    Replaced,
    OpenFailed,
    WriteFailed,
    Refused,
    DiskWriteFailed,
    CloseFailed,
    Cancelled
};
SaveFileResult SaveFileReplacingStep(const std::string& path,
                                     const std::function<bool(std::ostream&)>& write,
                                     std::string* note = nullptr, const SaveFileCheck& check = {});

// A write in place about to begin: the file, why no new file could stand in for it, and
// the complete copy of what it holds, already on the disk, which stays there should the
// program or the machine stop before the write is done.
struct InPlaceWrite {
    std::string file;
    std::string why;  // "its folder takes no new file"
    std::string copy; // where the copy is kept
    bool copyOnFileSystem =
        true; // on the file's own file system (else it may not outlive a restart)
};
// Told before a file is written in place; true to go on, false to leave the file as it is
// (the copy is then removed).
using SaveFileConfirm = std::function<bool(const InPlaceWrite& write)>;

struct SaveFileOptions {
    SaveFileCheck check;
    // Without it, the save goes on.
    SaveFileConfirm confirmInPlace;
};

struct SaveFileReport {
    std::string note; // as SaveFileReplacingStep's
    // The in-place write failed and what the file held was put back: the file holds what
    // it held before the save.
    bool restored = false;
};

// The save with every option; `report`, when given, says what happened.
SaveFileResult SaveFile(const std::string& path, const std::function<bool(std::ostream&)>& write,
                        const SaveFileOptions& options, SaveFileReport* report = nullptr);

// What a later look at a file compares to tell whether another program changed or
// replaced it in between: the file its name leads to (through links), its size and the
// time it was last written. `exists` is false when the name leads to no file.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp& other) const = default;
};
FileStamp StampOf(const std::string& path);

// Whether the two names lead to one file: the same file of the same device when both
// exist (through symbolic links, ".." and other hard links alike), else the same path once
// links and ".." are resolved.
bool SameFile(const std::string& a, const std::string& b);
