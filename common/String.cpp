#include "common/String.h"

#include <cstring>
#include <vector>

String String::StringFromStream(std::ostringstream& stream) {
    String s(stream.str());
    stream.str(std::string());
    return s;
}

String& String::Assign(const char* text) {
    text_.assign(text ? text : "");
    return *this;
}

String& String::AssignString(const String& other) {
    if (&other != this)
        text_ = other.text_;
    return *this;
}

String& String::Append(const char* text) {
    if (text)
        text_.append(text);
    return *this;
}

String& String::AppendString(const String& other) {
    // Appending a string to itself must read the old text, not the growing one.
    if (&other == this)
        text_.append(std::string(text_));
    else
        text_.append(other.text_);
    return *this;
}

std::istream& String::ReadLine(std::istream& in, char delimiter) {
    // One buffer per thread, kept: readers call this for every line of every file, and
    // getline ends what it stores with a NUL, so the buffer needs no clearing.
    thread_local std::vector<char> buffer(kLineBuffer);
    buffer[0] = '\0';
    in.getline(buffer.data(), static_cast<std::streamsize>(kLineBuffer), delimiter);
    // A line longer than the buffer sets failbit with the rest left unread; that is not a
    // read failure for the caller, who gets the first part and may read on.
    if (in.fail() && !in.bad() && in.gcount() == static_cast<std::streamsize>(kLineBuffer - 1))
        in.clear(in.rdstate() & ~std::ios::failbit);
    text_.assign(buffer.data());
    return in;
}

std::istream& String::ReadWord(std::istream& in) {
    char buffer[kWordWidth] = {};
    in.width(static_cast<std::streamsize>(kWordWidth));
    in >> buffer;
    text_.assign(buffer);
    return in;
}

String Concat(const char* left, const char* right) {
    std::string s(left ? left : "");
    s.append(right ? right : "");
    return String(std::move(s));
}
