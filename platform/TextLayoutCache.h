#pragma once
// Shaped texts for the canvases of one thread: the pango layout of each (font, text) lately
// drawn or measured, with its extent and baseline, so that a text drawn again (a type name
// on every card, the same values step after step, on whichever canvas) is not shaped again.
// Bounded: when it is full the least recently used layout goes. Every layout comes from one
// pango context made for the kind of surface the canvases draw on, so a kept layout draws
// exactly the pixels that the canvas's own layout would.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/Font.h"
#include "platform/Rect.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

// A text laid out in a font: the layout that holds it (not owned), its logical extent and
// the distance from its top to its baseline, in pixels.
struct TextLayout {
    PangoLayout* layout = nullptr;
    Size size;
    int baseline = 0;
};

class TextLayoutCache {
public:
    static constexpr std::size_t kCapacity = 512;

    // This thread's cache (pango's default font map is one per thread as well).
    static TextLayoutCache& ForThisThread();

    TextLayoutCache();
    ~TextLayoutCache();
    TextLayoutCache(const TextLayoutCache&) = delete;
    TextLayoutCache& operator=(const TextLayoutCache&) = delete;

    // While off, every canvas lays its texts out in a layout of its own, as without a cache;
    // tests compare the two. On at the start.
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }

    // The text (UTF-8 or Latin-1) laid out in the font, shaped on a miss. The layout stays
    // valid until the next Find or Clear.
    TextLayout Find(const Font& font, const std::string& text);
    // Whether the text's layout in the font is kept (not counting as a use).
    bool Holds(const Font& font, const std::string& text) const {
        return index_.count({font, text}) > 0;
    }
    std::size_t Count() const { return order_.size(); }
    void Clear();

    // What every layout of a canvas is given: the font (its installed family, its size in
    // the units of the layout's context, weight, slant and underline) and the text.
    static void ApplyFont(PangoLayout* layout, const Font& font);
    static void SetText(PangoLayout* layout, const std::string& text);
    static TextLayout Measure(PangoLayout* layout);

private:
    struct Key {
        Font font;
        std::string text;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        TextLayout laid;
    };

    PangoContext* context_ = nullptr;
    bool enabled_ = true;
    std::list<Entry> order_; // the most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};
