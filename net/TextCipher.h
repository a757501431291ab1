#pragma once
// The text cipher of the e-mail battle files: each printable character (32 to 127) is
// shifted by the code of the next key character ('_' shifts by 96), wrapping within the
// printable range 32 to 126; after the last key character one character passes with shift
// 0 and the key starts again. Control characters and bytes above 127 pass unchanged and
// take no shift. One position runs over everything enciphered with one key: the key is
// set once, and every line continues where the previous one stopped.
//
// The cipher hides the text from a casual reader only: anyone who knows the format and the
// key word reads it.

#include <cstddef>
#include <string>
#include <vector>

class TextCipher {
public:
    // The key word both players' machines use unless the settings name another.
    static constexpr const char* kDefaultKey = "Kalvaro";

    // Sets the key and starts at its first character. An empty key enciphers nothing.
    void SetKey(std::string key);
    const std::string& Key() const { return key_; }

    std::string Encode(const std::string& text);
    void EncodeInPlace(std::string& text);
    void Decode(std::string& text);

    // Whether a key can be used: not empty, every byte printable (32 to 126).
    static bool IsUsableKey(const std::string& key);

private:
    std::string key_;
    // The shift of each key position: the key's characters, then 0 past its end.
    std::vector<int> shifts_;
    std::size_t position_ = 0;
};
