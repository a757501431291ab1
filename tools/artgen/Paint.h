#pragma once
// A transparent drawing area over a cairo image, in the logical pixels of the full-size
// art: the half-size sheet of a pair is the same drawing made at scale 0.5, so both sizes
// come from one piece of code and the small one stays crisp. Finished drawings are turned
// into the platform's 32-bit surfaces, either keyed (every pixel that is less than half
// covered becomes the key colour) or laid over a background.

#include <cairo.h>

#include <string>

#include "platform/Colour.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

namespace artgen {

// The transparent colour of every keyed sheet (its top-left pixel).
constexpr Colour kKey = Rgb(255, 0, 255);

// One pixel as the texture passes see it: straight (not premultiplied) channels in 0..1.
struct Px {
    double r, g, b, a;
};

class Paint {
public:
    Paint(int width, int height, double scale);
    ~Paint();
    Paint(const Paint&) = delete;
    Paint& operator=(const Paint&) = delete;

    cairo_t* Cr() const { return cr_; }
    double Scale() const { return scale_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Runs f (logical x, logical y, pixel) on every device pixel whose centre lies in the
    // logical rectangle; f may change the pixel.
    template <typename F>
    void Pixels(const Rect& logical, F&& f);

    // The drawing as a keyed surface: pixels covered less than half become kKey, and no
    // other pixel keeps the key colour.
    Surface Keyed() const;
    // The drawing laid over a solid background.
    Surface Opaque(Colour background) const;

private:
    unsigned char* Data();
    int Stride() const;
    void Dirty();

    int width_, height_;
    double scale_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Colour helpers.
void SetColour(cairo_t* cr, Colour c, double alpha = 1.0);
Colour Mix(Colour a, Colour b, double t);
Colour Scaled(Colour c, double factor);

// Paths (not filled or stroked).
void HexPath(cairo_t* cr, double cx, double cy, double grow = 0.0);
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void CirclePath(cairo_t* cr, double cx, double cy, double r);
// An ellipse with radii rx and ry, as a new sub-path.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// A soft noise over the opaque pixels of a cell, so large areas do not look flat.
void CellGrain(Paint& p, const Rect& cell, std::uint32_t seed, double amount, double scale);
// Every other device pixel of the cell's opaque art becomes key (a checkerboard), and
// the rest fully opaque: a shade that lets what lies under it show.
void CheckerHoles(Paint& p, const Rect& cell);

// Text through pango, centred on (x, y) unless left-aligned.
void Text(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold,
          Colour colour, bool centre = true, const char* family = "DejaVu Sans");
// The logical width of a text.
double TextWidth(cairo_t* cr, const std::string& text, double size, bool bold,
                 const char* family = "DejaVu Sans");

template <typename F>
void Paint::Pixels(const Rect& logical, F&& f) {
    cairo_surface_flush(surface_);
    unsigned char* data = Data();
    const int stride = Stride();
    const int x0 = static_cast<int>(logical.left * scale_);
    const int y0 = static_cast<int>(logical.top * scale_);
    const int x1 = static_cast<int>(logical.right * scale_ + 0.999);
    const int y1 = static_cast<int>(logical.bottom * scale_ + 0.999);
    const int devW = cairo_image_surface_get_width(surface_);
    const int devH = cairo_image_surface_get_height(surface_);
    for (int y = y0 < 0 ? 0 : y0; y < y1 && y < devH; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = x0 < 0 ? 0 : x0; x < x1 && x < devW; ++x) {
            const std::uint32_t v = row[x];
            const double a = (v >> 24) / 255.0;
            Px p{0, 0, 0, a};
            if (a > 0) {
                p.r = ((v >> 16) & 255) / 255.0 / a;
                p.g = ((v >> 8) & 255) / 255.0 / a;
                p.b = (v & 255) / 255.0 / a;
            }
            f((x + 0.5) / scale_, (y + 0.5) / scale_, p);
            auto clamp = [](double c) { return c < 0 ? 0.0 : (c > 1 ? 1.0 : c); };
            const double na = clamp(p.a);
            const auto ch = [&](double c) {
                return static_cast<std::uint32_t>(clamp(c) * na * 255.0 + 0.5);
            };
            row[x] = (static_cast<std::uint32_t>(na * 255.0 + 0.5) << 24) | (ch(p.r) << 16) |
                     (ch(p.g) << 8) | ch(p.b);
        }
    }
    Dirty();
}

} // namespace artgen
