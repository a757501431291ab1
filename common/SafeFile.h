#pragma once
// Writing a file so that a failed or interrupted write never destroys the file it
// replaces: the text goes to a temporary file in the same folder, which is renamed over
// the target only when everything was written.
//
// Otherwise the save does what opening the file for writing would do:
// - a file the user may not write (read-only, or on a read-only disk) is refused and left
//   as it was; so is a name that leads to something that is no regular file;
// - the file keeps its permission bits and, where the system allows, its owner and group;
//   a new file gets the permissions a newly created file gets (the user's mask applies);
// - a name that is a symbolic link is written through: the file the link leads to gets the
//   text and the link stays;
// - where the folder takes no new file (or the owner could not be kept) but the file
//   itself is writable, the text is written into the file in place. Only then can a
//   failure in the middle lose the old text; the save then tries to put the old text back
//   and says which happened.

#include <functional>
#include <ostream>
#include <string>

// Calls write with a stream; when write returns true and the stream is still good, the
// text replaces path. Otherwise path is left as it was. Returns whether path was replaced.
bool SaveFileReplacing(const std::string& path, const std::function<bool(std::ostream&)>& write);

// The same, telling which step failed: the file could not be opened for writing (or no
// temporary file could be made beside it), write returned false (or the stream went bad
// while writing), or writing the text to disk, closing or renaming failed. `note`, when
// given, receives a sentence for the user when a failure of the in-place write touched the
// old file (what it held was put back, or is lost); it is empty otherwise.
enum class SaveFileResult { Replaced, OpenFailed, WriteFailed, CloseFailed };
SaveFileResult SaveFileReplacingStep(const std::string& path,
                                     const std::function<bool(std::ostream&)>& write,
                                     std::string* note = nullptr);
