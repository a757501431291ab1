#pragma once
// Text for people from bytes that need not be UTF-8. A Linux file name is bytes in no
// particular character set, and a file's text may be in another set than UTF-8, but the
// toolkit shows UTF-8 only (and shows nothing at all of a text that is not). These keep
// every valid UTF-8 sequence and write each byte of an invalid one as "\xHH" (its value in
// hex), so that nothing is dropped and a person sees which bytes the name holds.

#include <string>
#include <string_view>

// The bytes as UTF-8 text, invalid bytes escaped.
std::string ReadableText(std::string_view bytes);
// A file name (or any text) for one line of a title, a list or a box: as ReadableText, and
// the control characters (a newline, a tab, below 0x20 and 0x7F) are escaped too.
std::string ReadableFileName(std::string_view bytes);
