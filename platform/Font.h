#pragma once
// A font request as the drawing code makes it: a face name, a height in pixels and a
// weight. A positive height is the line height (ascent plus descent), a negative one the
// character height without leading. Face names of the original art ("Arial",
// "MS Sans Serif", "Small Font") map to installed faces.

#include <string>

struct Font {
    static constexpr int kNormal = 400;
    static constexpr int kBold = 700;

    std::string face = "Arial";
    int height = 16;
    int weight = kNormal;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// The installed family that draws the face name.
std::string InstalledFontFamily(const std::string& face);
