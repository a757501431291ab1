#pragma once
// Writing a file so that a failed or interrupted write never destroys the file it
// replaces: the text goes to a temporary file in the same folder, which is renamed over
// the target only when everything was written.

#include <functional>
#include <ostream>
#include <string>

// Calls write with a stream to a temporary file beside path; when write returns true and
// the stream is still good after closing, the temporary file replaces path. Otherwise the
// temporary file is removed and path is left as it was. Returns whether path was replaced.
bool SaveFileReplacing(const std::string& path, const std::function<bool(std::ostream&)>& write);

// The same, telling which step failed: the temporary file could not be created, write
// returned false (or the stream went bad while writing), or closing or renaming it failed.
enum class SaveFileResult { Replaced, OpenFailed, WriteFailed, CloseFailed };
SaveFileResult SaveFileReplacingStep(const std::string& path,
                                     const std::function<bool(std::ostream&)>& write);
