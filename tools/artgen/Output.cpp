/*
 * Writes a finished art set to disk, either as separate bitmap files below a root folder or as one
 * labelled PNG page. The page is built in two passes: the first places each sheet and so finds the
 * page's height, the second draws the sheets at those places. Sheets pass through a temporary
 * cairo surface on the way in, and the page goes out through the general PNG writer. The writers
 * return false and fill in error on failure, and leave error alone on success.
 */
#include "tools/artgen/Output.h"

#include <algorithm>
#include <filesystem>

#include "display/DibImage.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/SampleMap.h"

namespace artgen {

bool WriteArtSet(const ArtSet& set, const std::string& root, std::string& error) {
    namespace fs = std::filesystem;
    for (const Sheet& s : set.Sheets()) {
        // The sheet's path has to be relative, since joining an absolute path would drop root.
        const fs::path path = fs::path(root) / s.path;
        std::error_code ec;
        // With an error code the call does not throw; a folder that could not be made shows up as
        // a failed Save below. Files written before a failure stay on disk.
        fs::create_directories(path.parent_path(), ec);
        if (!DibImage::FromSurface(s.pixels).Save(path.string())) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

namespace {

// The sheet as a cairo surface with its key colour transparent.
cairo_surface_t* ToCairo(const Sheet& s) {
    // The caller owns the returned surface and must destroy it.
    const int w = s.pixels.Width(), h = s.pixels.Height();
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        const Colour* src = s.pixels.Row(y);
        for (int x = 0; x < w; ++x) {
            const Colour c = src[x] & kColourMask;
            // Cairo expects premultiplied colour. With alpha at 255 the plain colour already is
            // that, and a key pixel becomes all zero, which is fully transparent.
            row[x] = (s.keyed && c == kKey) ? 0 : (0xff000000u | c);
        }
    }
    cairo_surface_mark_dirty(img);
    return img;
}

} // namespace

bool WriteContactSheet(const ArtSet& set, const std::string& pngPath, std::string& error) {
    constexpr int kWidth = 2400, kGap = 14, kLabel = 18, kMaxH = 560;
    struct Placed {
        const Sheet* sheet;
        double scale;
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    // The list below holds pointers to this local and to the set's own sheets, so both must stay
    // in place until the drawing loop ends.
    Sheet sample;
    sample.path = "(sample map composed from the sheets)";
    sample.pixels = RenderSampleMap(set);
    // The half-size sheet of a pair is the same drawing: the contact sheet shows the full
    // one, so that the page stays within what one picture can hold.
    std::vector<const Sheet*> all{&sample};
    for (const Sheet& s : set.Sheets()) {
        // A keyed path ending in 50.bmp is looked up with 100.bmp in its place and skipped only if
        // that sheet exists, so a half without a partner still appears.
        const std::size_t half = s.path.rfind("50");
        if (half != std::string::npos && s.keyed) {
            std::string full = s.path;
            full.replace(half, 2, "100");
            if (set.Find(full))
                continue;
        }
        all.push_back(&s);
    }
    // The extra 40 leaves room for the title above the first row.
    int x = kGap, y = kGap + 40, rowH = 0;
    for (const Sheet* sp : all) {
        const Sheet& s = *sp;
        const int w0 = s.pixels.Width(), h0 = s.pixels.Height();
        // Sheets are only ever shrunk. A 3000 x 1120 sheet gets 0.5 from the height limit and fits
        // at 1500 wide; a 4744 x 560 one passes that limit and gets 0.5 from the width limit of
        // 2372.
        double scale = 1.0;
        if (h0 > kMaxH)
            scale = double(kMaxH) / h0;
        if (w0 * scale > kWidth - 2 * kGap)
            scale = double(kWidth - 2 * kGap) / w0;
        // The minimum of 160 gives a narrow sheet room for its label, and the height includes the
        // label line.
        const int w = std::max(160, int(w0 * scale)), h = int(h0 * scale) + kLabel;
        if (x + w > kWidth - kGap) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        placed.push_back({&s, scale, x, y, w, h});
        x += w + kGap;
        rowH = std::max(rowH, h);
    }
    // The last row has not been added to y yet, so its height is added here.
    const int height = y + rowH + kGap;
    Paint page(kWidth, height, 1.0);
    cairo_t* cr = page.Cr();
    SetColour(cr, Rgb(46, 48, 42));
    cairo_paint(cr);
    Text(cr, "kv default art set: " + std::to_string(set.Sheets().size()) + " sheets", kGap, 22, 20,
         true, pal::Paper, false);
    cairo_pattern_t* chequer = nullptr;
    {
        cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
        cairo_t* t = cairo_create(tile);
        cairo_set_source_rgb(t, 0.62, 0.62, 0.64);
        cairo_paint(t);
        cairo_set_source_rgb(t, 0.78, 0.78, 0.80);
        cairo_rectangle(t, 0, 0, 8, 8);
        cairo_rectangle(t, 8, 8, 8, 8);
        cairo_fill(t);
        cairo_destroy(t);
        // The pattern keeps its own reference to the tile, which can then be released.
        chequer = cairo_pattern_create_for_surface(tile);
        cairo_pattern_set_extend(chequer, CAIRO_EXTEND_REPEAT);
        cairo_surface_destroy(tile);
    }
    for (const Placed& pl : placed) {
        const Sheet& s = *pl.sheet;
        // The picture's own size, without the label line or the minimum width used for placing.
        const int w = int(s.pixels.Width() * pl.scale), h = int(s.pixels.Height() * pl.scale);
        std::string label = s.path + "  " + std::to_string(s.pixels.Width()) + "x" +
                            std::to_string(s.pixels.Height());
        if (s.grid.cols > 0)
            label +=
                "  [" + std::to_string(s.grid.cellW) + "x" + std::to_string(s.grid.cellH) + "]";
        Text(cr, label, pl.x, pl.y + 7, 11, false, pal::Paper, false);
        cairo_save(cr);
        // The chequer is filled before the move and scale below, so its squares keep one size
        // whatever the sheet's scale. The path is then reused as the clip.
        cairo_rectangle(cr, pl.x, pl.y + kLabel, w, h);
        cairo_set_source(cr, s.keyed ? chequer : cairo_get_source(cr));
        if (s.keyed)
            cairo_fill_preserve(cr);
        cairo_clip(cr);
        cairo_surface_t* img = ToCairo(s);
        cairo_translate(cr, pl.x, pl.y + kLabel);
        cairo_scale(cr, pl.scale, pl.scale);
        cairo_set_source_surface(cr, img, 0, 0);
        // The filter belongs to the source pattern, so it has to be set after the sheet becomes
        // the source.
        cairo_pattern_set_filter(cairo_get_source(cr),
                                 pl.scale < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
    }
    cairo_pattern_destroy(chequer);
    return WritePng(page.Opaque(Rgb(46, 48, 42)), pngPath, error);
}

bool WritePng(const Surface& out, const std::string& pngPath, std::string& error) {
    cairo_surface_t* png =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, out.Width(), out.Height());
    cairo_surface_flush(png);
    unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    // Rows are copied one by one because cairo's stride may be longer than the row. RGB24 ignores
    // the top byte, so the pixels need no conversion.
    for (int yy = 0; yy < out.Height(); ++yy)
        std::copy(out.Row(yy), out.Row(yy) + out.Width(),
                  reinterpret_cast<std::uint32_t*>(data + std::size_t(yy) * stride));
    cairo_surface_mark_dirty(png);
    const cairo_status_t st = cairo_surface_write_to_png(png, pngPath.c_str());
    cairo_surface_destroy(png);
    if (st != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + pngPath;
        return false;
    }
    return true;
}

} // namespace artgen
