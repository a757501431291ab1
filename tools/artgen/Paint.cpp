/*
 * Wraps a cairo image that is drawn on in logical units and stored at a chosen scale, then turns
 * it into a plain Surface, either with hard edges against the key colour or blended over a
 * background. The free functions are the shared drawing vocabulary: colour arithmetic, paths,
 * per-pixel effects and Pango text. The path functions only build a path, which the caller then
 * fills, strokes or clips.
 */
#include "tools/artgen/Paint.h"

#include <pango/pangocairo.h>

#include <cmath>

#include "tools/artgen/Rng.h"

namespace artgen {

// A 76 x 62 drawing at scale 0.5 gets 38 x 31 pixels, while the drawing code goes on using the 76
// x 62 coordinates.
Paint::Paint(int width, int height, double scale)
    : width_(width), height_(height), scale_(scale),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                          static_cast<int>(std::lround(width * scale)),
                                          static_cast<int>(std::lround(height * scale)))),
      cr_(cairo_create(surface_)) {
    cairo_scale(cr_, scale, scale);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Paint::~Paint() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

unsigned char* Paint::Data() {
    return cairo_image_surface_get_data(surface_);
}
int Paint::Stride() const {
    return cairo_image_surface_get_stride(surface_);
}
// Needed after writing through Data(), since cairo cannot see such changes by itself.
void Paint::Dirty() {
    cairo_surface_mark_dirty(surface_);
}

Surface Paint::Keyed() const {
    cairo_surface_flush(surface_);
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The result starts out all key colour, so pixels skipped below for an alpha under 128 stay
    // transparent.
    Surface out(w, h, kKey);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        Colour* dst = out.Row(y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = row[x];
            const int a = v >> 24;
            if (a < 128)
                continue;
            // Cairo stores colour multiplied by alpha, and this divides it out with rounding: a
            // stored 64 at alpha 128 gives (16320 + 64) / 128 = 128. Edge pixels thus keep their
            // full colour instead of darkening.
            auto un = [a](int c) { return std::min(255, (c * 255 + a / 2) / a); };
            Colour c = Rgb(un((v >> 16) & 255), un((v >> 8) & 255), un(v & 255));
            // A drawn pixel equal to the key becomes 254, 0, 254 here, and the range test below
            // then moves it on to 224, 16, 224.
            if (c == kKey)
                c = Rgb(254, 0, 254);
            // Keep clearly off the key so that a reader with a tolerance never mistakes it.
            if (RedOf(c) > 240 && GreenOf(c) < 16 && BlueOf(c) > 240)
                c = Rgb(224, 16, 224);
            dst[x] = c;
        }
    }
    return out;
}

Surface Paint::Opaque(Colour background) const {
    cairo_surface_flush(surface_);
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    Surface out(w, h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        Colour* dst = out.Row(y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = row[x];
            const int a = v >> 24;
            // The stored colour already carries its alpha, so only the background is weighted: 100
            // at alpha 128 over 200 gives 100 + 100 = 200.
            auto over = [a](int premul, int bg) { return premul + (bg * (255 - a) + 127) / 255; };
            dst[x] =
                Rgb(over((v >> 16) & 255, RedOf(background)),
                    over((v >> 8) & 255, GreenOf(background)), over(v & 255, BlueOf(background)));
        }
    }
    return out;
}

void SetColour(cairo_t* cr, Colour c, double alpha) {
    cairo_set_source_rgba(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0, alpha);
}

// t = 0 gives a and t = 1 gives b; 100 and 200 at 0.35 give 135. Nothing is clamped, so t should
// stay between 0 and 1.
Colour Mix(Colour a, Colour b, double t) {
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return Rgb(m(RedOf(a), RedOf(b)), m(GreenOf(a), GreenOf(b)), m(BlueOf(a), BlueOf(b)));
}

// Clamping lets f exceed 1: 250 at 1.15 stops at 255.
Colour Scaled(Colour c, double f) {
    auto s = [f](int x) { return std::clamp(static_cast<int>(std::lround(x * f)), 0, 255); };
    return Rgb(s(RedOf(c)), s(GreenOf(c)), s(BlueOf(c)));
}

// A flat-topped hex, 72 wide and 60 high when grow is 0. With grow = 2 it becomes 76 x 64, the top
// and bottom edges lengthening from 32 to 34.
void HexPath(cairo_t* cr, double cx, double cy, double grow) {
    const double e = 16 + grow * 0.5, hh = 30 + grow, p = 36 + grow;
    cairo_move_to(cr, cx - e, cy - hh);
    cairo_line_to(cr, cx + e, cy - hh);
    cairo_line_to(cr, cx + p, cy);
    cairo_line_to(cr, cx + e, cy + hh);
    cairo_line_to(cr, cx - e, cy + hh);
    cairo_line_to(cr, cx - p, cy);
    cairo_close_path(cr);
}

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Without a new sub-path cairo would draw a line from the current point to the first arc.
    // Cairo itself joins the four corner arcs with the straight sides, so r must not exceed half
    // the shorter side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void CirclePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

void CellGrain(Paint& p, const Rect& cell, std::uint32_t seed, double amount, double scale) {
    p.Pixels(cell, [&](double x, double y, Px& px) {
        if (px.a <= 0)
            return;
        // Noise of 0.5 leaves the colour alone; with amount 0.4, noise of 0.75 brightens it by
        // 1.1. One factor for all three channels keeps the hue, and a larger scale gives broader
        // patches.
        const double f = 1 + amount * (FractalNoise(x / scale, y / scale, seed, 2) - 0.5);
        px.r *= f;
        px.g *= f;
        px.b *= f;
    });
}

void CheckerHoles(Paint& p, const Rect& cell) {
    const double s = p.Scale();
    p.Pixels(cell, [&](double x, double y, Px& px) {
        // Counting in stored pixels, not logical units, keeps each hole one pixel wide at any
        // scale. The pixels that remain are forced to fully solid or fully clear.
        const int dx = static_cast<int>(std::floor(x * s)),
                  dy = static_cast<int>(std::floor(y * s));
        if (px.a > 0.5 && ((dx + dy) & 1))
            px.a = 0;
        else if (px.a > 0)
            px.a = px.a > 0.5 ? 1 : 0;
    });
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The restore below comes before the caller strokes, so the path keeps its squashed shape but
    // the line width stays even. rx must not be zero.
    cairo_scale(cr, 1, ry / rx);
    CirclePath(cr, 0, 0, rx);
    cairo_restore(cr);
}

namespace {

// The caller owns the layout and must unref it. The size is absolute, in drawing units and not
// points.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, double size, bool bold,
                        const char* family) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, family);
    pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    pango_font_description_set_weight(fd, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

} // namespace

void Text(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold,
          Colour colour, bool centre, const char* family) {
    PangoLayout* layout = MakeLayout(cr, text, size, bold, family);
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    const double tw = double(w) / PANGO_SCALE, th = double(h) / PANGO_SCALE;
    cairo_save(cr);
    SetColour(cr, colour);
    // Pango draws from the layout's top left corner, so y is the text's vertical middle and x its
    // left edge or centre. Centred text 8 wide and 14 high at (10, 10) starts at (6, 3).
    cairo_move_to(cr, centre ? x - tw / 2 : x, y - th / 2);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}

// Builds the same layout as Text, so the width matches what Text draws for the same arguments.
double TextWidth(cairo_t* cr, const std::string& text, double size, bool bold, const char* family) {
    PangoLayout* layout = MakeLayout(cr, text, size, bold, family);
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    g_object_unref(layout);
    return double(w) / PANGO_SCALE;
}

} // namespace artgen
