#pragma once
// The editor's command line: leading blanks and switch groups (words beginning with '-',
// none of which the editor defines) are skipped; the rest of the line up to a newline is
// the file to open, blanks and quote characters included.

#include <string>

struct EditorCommandLine {
    static std::string Parse(const std::string& text);
};
