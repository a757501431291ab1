#include "net/TextCipher.h"

namespace {

bool Shifted(unsigned char c) {
    return c >= 32 && c <= 127;
}

} // namespace

void TextCipher::SetKey(std::string key) {
    key_ = std::move(key);
    position_ = 0;
}

bool TextCipher::IsUsableKey(const std::string& key) {
    if (key.empty())
        return false;
    for (unsigned char c : key)
        if (c < 32 || c > 126)
            return false;
    return true;
}

int TextCipher::NextShift() {
    if (position_ >= key_.size()) {
        position_ = 0; // past the key's end: one character with shift 0
        return 0;
    }
    const unsigned char c = static_cast<unsigned char>(key_[position_++]);
    return c == '_' ? 96 : c;
}

std::string TextCipher::Encode(const std::string& text) {
    if (key_.empty())
        return text;
    std::string out(text);
    for (char& ch : out) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (!Shifted(c))
            continue;
        const int v = c + NextShift();
        ch = static_cast<char>(v < 127 ? v : (v - 32) % 95 + 32);
    }
    return out;
}

void TextCipher::Decode(std::string& text) {
    if (key_.empty())
        return;
    for (char& ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (!Shifted(c))
            continue;
        const int v = c - NextShift();
        ch = static_cast<char>(v >= 32 ? v : 126 - (126 - v) % 95);
    }
}
