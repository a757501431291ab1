#pragma once
// The editor's command line: leading blanks and switch groups (words beginning with '-',
// none of which the editor defines) are skipped; the rest is the file to open, as bytes,
// blanks, newlines and quote characters included (the words come from separate arguments,
// and a file name may hold any byte but '/' and NUL), at most kMaxFileName bytes.

#include <cstddef>
#include <string>

struct EditorCommandLine {
    static constexpr std::size_t kMaxFileName = 10239;

    static std::string Parse(const std::string& text);
};
