// Bytes shown to a person: valid UTF-8 as it is, every other byte as "\xHH", and in a file
// name the control characters too, so that no name is shown empty or cut.
#include "platform/ReadableText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReadableText, ValidUtf8StaysAndEveryOtherByteIsEscaped) {
    const struct {
        const char* label;
        std::string bytes;
        std::string text; // ReadableText
        std::string name; // ReadableFileName
    } cases[] = {
        {"ascii", "demo.scn", "demo.scn", "demo.scn"},
        {"été in UTF-8", "\xC3\xA9t\xC3\xA9.scn", "\xC3\xA9t\xC3\xA9.scn", "\xC3\xA9t\xC3\xA9.scn"},
        {"été in Latin-1", "\xE9t\xE9.scn", "\\xE9t\\xE9.scn", "\\xE9t\\xE9.scn"},
        {"a newline and a tab", "a\nb\tc", "a\nb\tc", "a\\x0Ab\\x09c"},
        {"delete", "a\x7F", "a\x7F", "a\\x7F"},
        {"four bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"a sequence cut short", "a\xC3", "a\\xC3", "a\\xC3"},
        {"a lead byte before ASCII", "\xE2\x82x", "\\xE2\\x82x", "\\xE2\\x82x"},
        {"a lone continuation byte", "\x80z", "\\x80z", "\\x80z"},
        {"overlong slash", "\xC0\xAF", "\\xC0\\xAF", "\\xC0\\xAF"},
        {"overlong three bytes", "\xE0\x80\xAF", "\\xE0\\x80\\xAF", "\\xE0\\x80\\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80", "\\xED\\xA0\\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", "\\xF4\\x90\\x80\\x80"},
        {"a NUL", std::string("a\0b", 3), std::string("a\0b", 3), "a\\x00b"},
        {"empty", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ReadableText(c.bytes), c.text);
        EXPECT_EQ(ReadableFileName(c.bytes), c.name);
    }
}

} // namespace
