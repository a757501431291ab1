#pragma once
// The program's own text type. It is never null: an empty String holds "".
// Texts are 8-bit characters compared bytewise. The line and word readers keep the
// limits that the data files rely on (10239 characters a line, 1023 a word).

#include <cstddef>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

class String {
public:
    static constexpr std::size_t kLineBuffer = 10240; // ReadLine keeps kLineBuffer - 1
    static constexpr std::size_t kWordWidth = 1024;   // ReadWord keeps kWordWidth - 1

    String() = default;
    String(const char* text) : text_(text ? text : "") {} // NOLINT: implicit by design
    String(std::string text) : text_(std::move(text)) {}  // NOLINT
    String(const String&) = default;
    String(String&&) noexcept = default;
    String& operator=(const String&) = default;
    String& operator=(String&&) noexcept = default;

    // Takes the text a stream has built; the stream is left empty.
    static String StringFromStream(std::ostringstream& stream);

    String& Assign(const char* text);
    String& AssignString(const String& other);
    String& Append(const char* text);
    String& AppendString(const String& other);

    std::size_t Length() const { return text_.size(); }
    bool IsEmpty() const { return text_.empty(); }
    const char* c_str() const { return text_.c_str(); }
    const std::string& str() const { return text_; }

    // Reads one line up to the delimiter (taken from the stream, not kept). At most
    // kLineBuffer - 1 characters are kept; the rest of a longer line stays in the stream.
    // Returns the stream so callers can test its failure.
    std::istream& ReadLine(std::istream& in, char delimiter = '\n');
    // Reads one blank-delimited word of at most kWordWidth - 1 characters.
    std::istream& ReadWord(std::istream& in);

    std::ostream& Write(std::ostream& out) const { return out << text_; }
    std::ostream& WriteWithChar(std::ostream& out, char c) const { return out << text_ << c; }

    friend bool operator==(const String& a, const String& b) { return a.text_ == b.text_; }
    friend bool operator==(const String& a, const char* b) { return a.text_ == (b ? b : ""); }
    friend auto operator<=>(const String& a, const String& b) { return a.text_ <=> b.text_; }

private:
    std::string text_;
};

inline std::ostream& operator<<(std::ostream& out, const String& s) { return s.Write(out); }

// Concatenation; a null text counts as empty.
String Concat(const char* left, const char* right);
inline String ConcatTextString(const char* text, const String& s) { return Concat(text, s.c_str()); }
inline String ConcatStringText(const String& s, const char* text) { return Concat(s.c_str(), text); }
inline String operator+(const String& a, const String& b) { return Concat(a.c_str(), b.c_str()); }
inline String operator+(const String& a, const char* b) { return Concat(a.c_str(), b); }
inline String operator+(const char* a, const String& b) { return Concat(a, b.c_str()); }

inline bool StringEquals(const String& a, const String& b) { return a == b; }
inline bool StringDiffers(const String& a, const String& b) { return !(a == b); }
inline bool StringEqualsText(const String& a, const char* b) { return a == b; }
inline bool StringDiffersText(const String& a, const char* b) { return !(a == b); }
