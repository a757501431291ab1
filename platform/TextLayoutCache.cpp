/*
 * Shapes text with pango and keeps the results, so that a repeated pair of font and text costs
 * only a lookup. Find looks the pair up in index_ and on a miss evicts if full, then builds a
 * layout with ApplyFont, SetText and Measure. order_ owns the entries and holds one reference to
 * each layout, while index_ holds iterators into it, so the two must change together.
 * ForThisThread gives each thread its own cache; the line-height table in PangoSizeFor is shared
 * between threads and locked.
 */
#include "platform/TextLayoutCache.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <functional>
#include <map>
#include <mutex>

namespace {

// Text from the game's files may be Latin-1; pango needs UTF-8.
std::string ToUtf8(const std::string& s) {
    // Text that is already valid UTF-8 passes unchanged; otherwise each byte is taken as one
    // Latin-1 character.
    if (g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr))
        return s;
    std::string out;
    for (unsigned char ch : s) {
        if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else {
            // A Latin-1 character from 0x80 up becomes two bytes: 0xE9 gives 0xC3, then 0xA9.
            out += static_cast<char>(0xc0 | (ch >> 6));
            out += static_cast<char>(0x80 | (ch & 0x3f));
        }
    }
    return out;
}

// The pango size (in pango units) whose ascent plus descent is the requested line height.
int PangoSizeFor(PangoContext* context, const std::string& family, const Font& font) {
    // A negative height is the em size itself, so -12 gives 12 pixels with no font measuring.
    if (font.height < 0)
        return -font.height * PANGO_SCALE;
    const int height = font.height == 0 ? 16 : font.height;
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, double> lineHeightPerEm;
    std::lock_guard lock(mutex);
    auto key = std::make_pair(family, font.weight);
    auto it = lineHeightPerEm.find(key);
    // The ratio of line height to em is measured once per family and weight, at 100 pixels, then
    // reused for other heights. If ascent plus descent is 125 there, the ratio is 1.25 and a
    // requested height of 20 gives a size of 16.
    if (it == lineHeightPerEm.end()) {
        PangoFontDescription* d = pango_font_description_new();
        pango_font_description_set_family(d, family.c_str());
        pango_font_description_set_weight(d, static_cast<PangoWeight>(font.weight));
        pango_font_description_set_absolute_size(d, 100.0 * PANGO_SCALE);
        PangoFontMetrics* m = pango_context_get_metrics(context, d, nullptr);
        const double line = (pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) /
                            static_cast<double>(PANGO_SCALE);
        pango_font_metrics_unref(m);
        pango_font_description_free(d);
        // A font that reports no line height gets the ratio 1, which keeps the division below from
        // dividing by zero.
        it = lineHeightPerEm.emplace(key, line > 0 ? line / 100.0 : 1.0).first;
    }
    return static_cast<int>(std::lround(height / it->second * PANGO_SCALE));
}

} // namespace

TextLayoutCache& TextLayoutCache::ForThisThread() {
    thread_local TextLayoutCache cache;
    return cache;
}

TextLayoutCache::TextLayoutCache() {
    // The context a canvas's own layout gets: that of a 32-bit image surface drawn on with
    // no transformation and no antialiased shapes.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    context_ = pango_cairo_create_context(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TextLayoutCache::~TextLayoutCache() {
    Clear();
    if (context_)
        g_object_unref(context_);
}

// Only stores the flag: Find does not consult it, and layouts already kept stay.
void TextLayoutCache::SetEnabled(bool on) {
    enabled_ = on;
}

std::size_t TextLayoutCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>()(k.font.face));
    mix(static_cast<std::size_t>(k.font.height));
    mix(static_cast<std::size_t>(k.font.weight));
    mix((k.font.italic ? 1u : 0u) | (k.font.underline ? 2u : 0u));
    return h;
}

TextLayout TextLayoutCache::Find(const Font& font, const std::string& text) {
    Key key{font, text};
    if (const auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the node without invalidating iterators, so the one in index_ stays
        // right.
        order_.splice(order_.begin(), order_, it->second);
        return it->second->laid;
    }
    // Evicts before inserting, so the count never passes kCapacity. The index entry goes before
    // the list node because the key used to erase it lives in that node.
    if (order_.size() >= kCapacity) {
        g_object_unref(order_.back().laid.layout);
        index_.erase(order_.back().key);
        order_.pop_back();
    }
    PangoLayout* layout = pango_layout_new(context_);
    ApplyFont(layout, font);
    SetText(layout, text);
    order_.push_front({std::move(key), Measure(layout)});
    // The local key was moved from above, so the index copies it from the stored entry.
    index_.emplace(order_.front().key, order_.begin());
    return order_.front().laid;
}

void TextLayoutCache::Clear() {
    for (Entry& e : order_)
        g_object_unref(e.laid.layout);
    order_.clear();
    index_.clear();
}

void TextLayoutCache::ApplyFont(PangoLayout* layout, const Font& font) {
    PangoFontDescription* d = pango_font_description_new();
    const std::string family = InstalledFontFamily(font.face);
    pango_font_description_set_family(d, family.c_str());
    pango_font_description_set_weight(d, static_cast<PangoWeight>(font.weight));
    pango_font_description_set_style(d, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(
        d, PangoSizeFor(pango_layout_get_context(layout), family, font));
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    PangoAttrList* attrs = pango_attr_list_new();
    if (font.underline)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    // Set even when the list is empty, so that a layout used again loses an earlier underline. The
    // layout takes its own reference, hence the unref.
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
}

void TextLayoutCache::SetText(PangoLayout* layout, const std::string& text) {
    const std::string utf8 = ToUtf8(text);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
}

TextLayout TextLayoutCache::Measure(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    // The baseline comes in pango units, so it is divided down to whole pixels.
    return {
        layout, {logical.width, logical.height}, pango_layout_get_baseline(layout) / PANGO_SCALE};
}
