/*
 * Shifts text by a key and back again, with one running position for both directions. SetKey
 * builds the table of shifts and rewinds; EncodeInPlace and Decode step through the table and
 * store where they stopped. An object that has encoded a text must therefore have its key set
 * again before it can decode that same text.
 */
#include "net/TextCipher.h"

namespace {

bool Shifted(unsigned char c) {
    return c >= 32 && c <= 127;
}

} // namespace

void TextCipher::SetKey(std::string key) {
    key_ = std::move(key);
    position_ = 0;
    shifts_.clear();
    // Key "AB" gives the table 65, 66, 0: a cycle is one longer than the key.
    for (unsigned char c : key_)
        shifts_.push_back(c == '_' ? 96 : c);
    shifts_.push_back(0); // past the key's end: one character with shift 0
}

bool TextCipher::IsUsableKey(const std::string& key) {
    if (key.empty())
        return false;
    for (unsigned char c : key)
        if (c < 32 || c > 126)
            return false;
    return true;
}

std::string TextCipher::Encode(const std::string& text) {
    std::string out(text);
    EncodeInPlace(out);
    return out;
}

void TextCipher::EncodeInPlace(std::string& text) {
    if (key_.empty())
        return;
    const std::size_t cycle = shifts_.size();
    std::size_t position = position_;
    for (char& ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (!Shifted(c))
            continue;
        // c + shift is at most 127 + 126: one or two wraps back into 32..126, as
        // ((v - 32) mod 95) + 32.
        int v = c + shifts_[position];
        if (++position == cycle)
            position = 0;
        // '~' (126) with shift 126 gives 252, then 157, then 62. Decode takes 62 - 126 = -64 up to
        // 31 and then to 126.
        if (v >= 127) {
            v -= 95;
            if (v >= 127)
                v -= 95;
        }
        ch = static_cast<char>(v);
    }
    position_ = position;
}

void TextCipher::Decode(std::string& text) {
    if (key_.empty())
        return;
    const std::size_t cycle = shifts_.size();
    std::size_t position = position_;
    for (char& ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (!Shifted(c))
            continue;
        // c - shift is at least 32 - 126: one or two wraps up into 32..126, as
        // 126 - ((126 - v) mod 95).
        int v = c - shifts_[position];
        if (++position == cycle)
            position = 0;
        if (v < 32) {
            v += 95;
            if (v < 32)
                v += 95;
        }
        ch = static_cast<char>(v);
    }
    position_ = position;
}
