/*
 * Draws into a Surface's own memory by two routes: one-pixel lines, fills and single pixels are
 * written directly, while wide strokes, ellipses and text go through a cairo context over the same
 * pixels. Direct writes sit between cairo_surface_flush and cairo_surface_mark_dirty, so that
 * cairo has nothing pending before them and trusts no stale copy after them. Both routes share the
 * origin and clip in state_: ApplyClip hands the clip to cairo and keeps its rectangles in
 * clipRects_ for the direct route. Callers pass drawing coordinates, and the origin is added once,
 * just before pixels are touched.
 */
#include "platform/Canvas.h"

#include "platform/TextLayoutCache.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// Cairo takes each channel as a fraction, so 255 becomes 1.0 and 0 stays 0.0.
void SetSource(cairo_t* cr, Colour c) {
    cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

// Each thread has its own pointer, so canvases on other threads neither see this record nor need a
// lock.
thread_local std::vector<CanvasText>* textRecord = nullptr;

} // namespace

void Canvas::RecordTexts(std::vector<CanvasText>* record) {
    textRecord = record;
}

// Runs before the drawing, so a text is recorded even when the clip hides it. With the origin at
// (10, 5), a text at (3, 4) is stored at (13, 9).
void Canvas::Record(const std::string& text, Point at, const Rect* box, unsigned align) const {
    if (!textRecord)
        return;
    CanvasText t;
    t.text = text;
    t.at = {at.x + state_.origin.x, at.y + state_.origin.y};
    if (box) {
        t.box = box->Offset(state_.origin.x, state_.origin.y);
        t.inBox = true;
    }
    // The same bits mean different things by caller: 4 is Baseline from TextOut but VCentre from
    // DrawText. Read them together with inBox.
    t.align = align;
    t.colour = state_.textColour;
    t.font = state_.font;
    t.background = state_.backgroundMode;
    textRecord->push_back(std::move(t));
}

std::string InstalledFontFamily(const std::string& face) {
    // The comparison folds ASCII letters only and does not depend on the locale.
    auto is = [&](const char* name) { return g_ascii_strcasecmp(face.c_str(), name) == 0; };
    if (is("Arial"))
        return "Liberation Sans";
    if (is("MS Sans Serif") || is("Small Font") || is("Small Fonts"))
        return "DejaVu Sans";
    return face.empty() ? std::string("DejaVu Sans") : face;
}

struct Canvas::Cairo {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    // The canvas's own layout, used while the thread's layout cache is off, with the font
    // and the text it was last given: setting them again would shape it again.
    PangoLayout* layout = nullptr;
    std::optional<Font> font;
    std::string text;
    bool textSet = false;
    // The flush pushes pending drawing into the caller's pixels, so that memory must still be
    // there when this runs.
    ~Cairo() {
        if (layout)
            g_object_unref(layout);
        if (cr)
            cairo_destroy(cr);
        if (surface) {
            cairo_surface_flush(surface);
            cairo_surface_destroy(surface);
        }
    }
    // The text laid out in the font: from the cache, or in the canvas's own layout.
    TextLayout Lay(const Font& f, const std::string& t) {
        TextLayoutCache& cache = TextLayoutCache::ForThisThread();
        if (cache.Enabled())
            return cache.Find(f, t);
        if (!layout)
            layout = pango_cairo_create_layout(cr);
        // The optional is empty at first, so the first call applies a font whatever it is.
        if (!font || !(*font == f)) {
            TextLayoutCache::ApplyFont(layout, f);
            font = f;
        }
        // Without textSet, a first call with an empty text would look unchanged, because the
        // stored text also starts empty.
        if (!textSet || t != text) {
            TextLayoutCache::SetText(layout, t);
            text = t;
            textSet = true;
        }
        return TextLayoutCache::Measure(layout);
    }
};

// Cairo keeps a pointer to the pixels for the canvas's life: the surface is open for writing
// until the canvas ends.
Canvas::Canvas(Surface& target) : target_(target), cairo_(std::make_unique<Cairo>()) {
    target.OpenWriter();
    if (target.IsEmpty())
        return;
    // Cairo wants the row length in bytes and Pitch counts pixels of four bytes: a pitch of 100
    // gives 400. RGB24 ignores the top byte, which fits the 0x00RRGGBB layout.
    cairo_->surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(target.Data()), CAIRO_FORMAT_RGB24, target.Width(),
        target.Height(), target.Pitch() * 4);
    cairo_->cr = cairo_create(cairo_->surface);
    cairo_set_antialias(cairo_->cr, CAIRO_ANTIALIAS_NONE);
}

// Cairo must go first, since its destructor still flushes into the pixels; only then may the
// writer be closed.
Canvas::~Canvas() {
    cairo_.reset();
    target_.CloseWriter();
}

void Canvas::SetViewportOrigin(Point origin) {
    state_.origin = origin;
}

// The region is copied, so the caller may change or destroy its own afterwards. Saved states share
// the copy, which is why it is const.
void Canvas::SetClipRegion(const Region* region) {
    state_.clip = region ? std::make_shared<const Region>(*region) : nullptr;
    ApplyClip();
}

// An empty clipRects_ means either no clip or a clip that hides everything. Only state_.clip tells
// them apart, so code using the list must test that pointer first.
void Canvas::ApplyClip() {
    clipRects_.clear();
    if (!cairo_->cr)
        return;
    // cairo_clip can only narrow the present clip, so the old one has to be dropped before the new
    // one is set.
    cairo_reset_clip(cairo_->cr);
    if (!state_.clip)
        return;
    clipRects_ = state_.clip->Rects();
    for (const Rect& r : clipRects_)
        cairo_rectangle(cairo_->cr, r.left, r.top, r.Width(), r.Height());
    cairo_clip(cairo_->cr); // an empty path clips everything away
}

// Like the setters below, returns the previous value so that a caller can put it back later.
Pen Canvas::SetPen(const Pen& pen) {
    return std::exchange(state_.pen, pen);
}
Brush Canvas::SetBrush(const Brush& brush) {
    return std::exchange(state_.brush, brush);
}
Font Canvas::SetFont(const Font& font) {
    return std::exchange(state_.font, font);
}
Colour Canvas::SetTextColour(Colour c) {
    return std::exchange(state_.textColour, c);
}
Colour Canvas::SetBackgroundColour(Colour c) {
    return std::exchange(state_.backgroundColour, c);
}
BackgroundMode Canvas::SetBackgroundMode(BackgroundMode m) {
    return std::exchange(state_.backgroundMode, m);
}
unsigned Canvas::SetTextAlign(unsigned align) {
    return std::exchange(state_.textAlign, align);
}

// The current point of MoveTo and LineTo is not part of the state, so Restore leaves it where it
// is.
void Canvas::Save() {
    saved_.push_back(state_);
}

void Canvas::Restore() {
    if (saved_.empty())
        return;
    // This compares pointers, not areas: the same pointer means cairo and clipRects_ are already
    // right. It must be done before the move below empties the saved state.
    const bool clipChanged = saved_.back().clip != state_.clip;
    state_ = std::move(saved_.back());
    saved_.pop_back();
    if (clipChanged)
        ApplyClip();
}

// Takes surface pixels. The bounds test protects the unchecked row access in Plot, and a clip
// without rectangles shows nothing.
bool Canvas::Visible(int x, int y) const {
    if (!target_.Bounds().Contains(x, y))
        return false;
    if (!state_.clip)
        return true;
    for (const Rect& r : clipRects_)
        if (r.Contains(x, y))
            return true;
    return false;
}

void Canvas::Plot(int x, int y, Colour c) {
    if (Visible(x, y))
        target_.Row(y)[x] = c & kColourMask;
}

void Canvas::SetPixel(int x, int y, Colour c) {
    if (cairo_->surface)
        cairo_surface_flush(cairo_->surface);
    Plot(x + state_.origin.x, y + state_.origin.y, c);
    if (cairo_->surface)
        cairo_surface_mark_dirty(cairo_->surface);
}

namespace {

// The pixels of a one-pixel line from (x0, y0) to (x1, y1), without its end point.
template <class PlotPixel>
void LinePixels(int x0, int y0, int x1, int y1, PlotPixel&& plot) {
    // Bresenham's algorithm with dy kept negative, so one error term serves all directions. From
    // (0, 0) to (3, 1) err starts at 3 - 1 = 2 and the pixels are (0, 0), (1, 0) and (2, 1). Equal
    // end points plot nothing.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        plot(x0, y0);
        // Doubled once, before either step changes err, so both tests judge the same error; when
        // both pass, the step is diagonal.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

} // namespace

// A one-pixel line in surface pixels, without its end point. A line whose box lies inside
// the surface and inside one rectangle of the clip writes its pixels without asking of
// each whether it shows.
void Canvas::ThinLine(int x0, int y0, int x1, int y1, Colour c) {
    // The added 1 makes the right and bottom edges exclusive: (2, 3) to (5, 3) gives the box 2, 3,
    // 6, 4.
    const Rect box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
    // The intersection equals the box only when the box lies wholly inside.
    bool inside = target_.Bounds().Intersect(box) == box;
    if (inside && state_.clip)
        inside = std::any_of(clipRects_.begin(), clipRects_.end(),
                             [&](const Rect& r) { return r.Intersect(box) == box; });
    if (!inside) {
        LinePixels(x0, y0, x1, y1, [&](int x, int y) { Plot(x, y, c); });
        return;
    }
    const Colour colour = c & kColourMask;
    Colour* const pixels = target_.Data();
    // The wide type keeps y * pitch from being computed in int.
    const auto pitch = static_cast<std::ptrdiff_t>(target_.Pitch());
    LinePixels(x0, y0, x1, y1, [&](int x, int y) { pixels[y * pitch + x] = colour; });
}

// Strokes in the current pen. Each thin segment omits its end point, which the next segment plots
// as its start, so joints are not left open; an open path still lacks its very last pixel, while a
// closed one returns to the first point.
void Canvas::StrokePath(const std::vector<Point>& pts, bool closed) {
    if (state_.pen.style == PenStyle::Null || pts.size() < 2 || !cairo_->cr)
        return;
    const Point o = state_.origin;
    if (state_.pen.width <= 1) {
        cairo_surface_flush(cairo_->surface);
        for (std::size_t i = 0; i + 1 < pts.size(); ++i)
            ThinLine(pts[i].x + o.x, pts[i].y + o.y, pts[i + 1].x + o.x, pts[i + 1].y + o.y,
                     state_.pen.colour);
        if (closed)
            ThinLine(pts.back().x + o.x, pts.back().y + o.y, pts.front().x + o.x,
                     pts.front().y + o.y, state_.pen.colour);
        cairo_surface_mark_dirty(cairo_->surface);
        return;
    }
    cairo_t* cr = cairo_->cr;
    // Odd widths are centred on pixel centres, even widths on pixel edges.
    const double shift = state_.pen.width % 2 ? 0.5 : 0.0;
    cairo_new_path(cr);
    // Whole numbers are pixel edges in cairo. At x = 10, a width of 3 is centred on 10.5 and
    // covers pixels 9 to 11; a width of 2 is centred on 10 and covers 9 and 10.
    cairo_move_to(cr, pts[0].x + o.x + shift, pts[0].y + o.y + shift);
    for (std::size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].x + o.x + shift, pts[i].y + o.y + shift);
    if (closed)
        cairo_close_path(cr);
    cairo_set_line_width(cr, state_.pen.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetSource(cr, state_.pen.colour);
    cairo_stroke(cr);
}

// Kept in drawing coordinates: the origin in force when the line is drawn applies to both of its
// ends.
void Canvas::MoveTo(int x, int y) {
    current_ = {x, y};
}

void Canvas::LineTo(int x, int y) {
    StrokePath({current_, {x, y}}, false);
    current_ = {x, y};
}

// Starts at its own first point, not at the current one, but leaves the current point at its last.
void Canvas::Polyline(const std::vector<Point>& points) {
    StrokePath(points, false);
    if (!points.empty())
        current_ = points.back();
}

void Canvas::Polygon(const std::vector<Point>& points) {
    if (points.size() < 3 || !cairo_->cr)
        return;
    if (state_.brush.style == BrushStyle::Solid) {
        Region area = Region::FromPolygon(points);
        // The clip is in surface pixels, so the area must be moved by the origin before the two
        // are intersected. The fills below pass no clip list because the area is already cut.
        area.Offset(state_.origin.x, state_.origin.y);
        if (state_.clip)
            area = area.Intersect(*state_.clip);
        cairo_surface_flush(cairo_->surface);
        for (const Rect& r : area.Rects())
            target_.Fill(r, state_.brush.colour);
        cairo_surface_mark_dirty(cairo_->surface);
    }
    StrokePath(points, true);
}

void Canvas::FillRect(const Rect& r, const Brush& brush) {
    if (brush.style == BrushStyle::Null || !cairo_->cr)
        return;
    cairo_surface_flush(cairo_->surface);
    // Null means unclipped; an empty list must still be passed as a list, since it stands for a
    // clip that hides everything.
    target_.Fill(r.Offset(state_.origin.x, state_.origin.y), brush.colour,
                 state_.clip ? &clipRects_ : nullptr);
    cairo_surface_mark_dirty(cairo_->surface);
}

void Canvas::Rectangle(const Rect& r) {
    if (r.IsEmpty())
        return;
    FillRect(r, state_.brush);
    if (state_.pen.style == PenStyle::Null)
        return;
    // The outline is a band of the pen's width inside the rectangle.
    const int w = std::max(1, std::min({state_.pen.width, r.Width(), r.Height()}));
    const Brush band{BrushStyle::Solid, state_.pen.colour};
    FillRect({r.left, r.top, r.right, r.top + w}, band);
    FillRect({r.left, r.bottom - w, r.right, r.bottom}, band);
    // The sides leave out the rows already covered by the top and bottom bands. For 0, 0, 10, 6
    // and a pen of 2, those take rows 0-1 and 4-5 and the sides take rows 2-3.
    FillRect({r.left, r.top + w, r.left + w, r.bottom - w}, band);
    FillRect({r.right - w, r.top + w, r.right, r.bottom - w}, band);
}

void Canvas::Ellipse(const Rect& r) {
    if (r.IsEmpty() || !cairo_->cr)
        return;
    cairo_t* cr = cairo_->cr;
    const Rect d = r.Offset(state_.origin.x, state_.origin.y);
    // Builds the ellipse shrunk by inset on every side, and returns false with an empty path when
    // no radius is left.
    auto path = [&](double inset) {
        const double rx = d.Width() / 2.0 - inset, ry = d.Height() / 2.0 - inset;
        cairo_new_path(cr);
        if (rx <= 0 || ry <= 0)
            return false;
        cairo_save(cr);
        cairo_translate(cr, d.left + d.Width() / 2.0, d.top + d.Height() / 2.0);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Restoring before the stroke undoes the scaling, so the pen keeps an even width; the path
        // already built keeps its shape.
        cairo_restore(cr);
        return true;
    };
    if (state_.brush.style == BrushStyle::Solid && path(0)) {
        SetSource(cr, state_.brush.colour);
        cairo_fill(cr);
    }
    // Half the pen's width as inset keeps the outline within the rectangle: a width of 10 and a
    // pen of 2 give a radius of 4, stroked from 3 to 5.
    if (state_.pen.style == PenStyle::Solid && path(state_.pen.width / 2.0)) {
        cairo_set_line_width(cr, state_.pen.width);
        SetSource(cr, state_.pen.colour);
        cairo_stroke(cr);
    }
}

// Turns the reference point into the layout's top-left corner, then adds the origin. Left and Top
// are zero, so they are what remains when no other flag is set, and Right wins over Centre.
// Centred at x = 100, a text 31 wide starts at 100 - 15 = 85.
void Canvas::DrawLayoutAt(int x, int y, const std::string& text, unsigned align) {
    if (!cairo_->cr)
        return;
    const TextLayout laid = cairo_->Lay(state_.font, text);
    const Size size = laid.size;
    const int baseline = laid.baseline;
    int left = x, top = y;
    if (align & TextAlign::Right)
        left = x - size.width;
    else if (align & TextAlign::Centre)
        left = x - size.width / 2;
    if (align & TextAlign::Baseline)
        top = y - baseline;
    else if (align & TextAlign::Bottom)
        top = y - size.height;
    left += state_.origin.x;
    top += state_.origin.y;
    cairo_t* cr = cairo_->cr;
    // The background has to be painted before the glyphs, and covers just the measured size of the
    // text.
    if (state_.backgroundMode == BackgroundMode::Opaque) {
        cairo_surface_flush(cairo_->surface);
        target_.Fill(Rect::FromSize(left, top, size.width, size.height), state_.backgroundColour,
                     state_.clip ? &clipRects_ : nullptr);
        cairo_surface_mark_dirty(cairo_->surface);
    }
    // The save and restore confine grey antialiasing to the text; shapes drawn later must stay
    // without it.
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    SetSource(cr, state_.textColour);
    cairo_move_to(cr, left, top);
    pango_cairo_show_layout(cr, laid.layout);
    cairo_restore(cr);
}

void Canvas::TextOut(int x, int y, const std::string& text) {
    Record(text, {x, y}, nullptr, state_.textAlign);
    DrawLayoutAt(x, y, text, state_.textAlign);
}

Size Canvas::TextExtent(const std::string& text) {
    if (!cairo_->cr)
        return {};
    return cairo_->Lay(state_.font, text).size;
}

// Works out the top-left corner itself, so it passes Left and Top on rather than its own flags.
// With left 10, width 100 and a text 40 wide, centring gives x = 40. The rectangle only places the
// text and does not clip it.
void Canvas::DrawText(const std::string& text, const Rect& r, unsigned format) {
    Record(text, {r.left, r.top}, &r, format);
    const Size size = TextExtent(text);
    int x = r.left, y = r.top;
    if (format & TextFormat::Right)
        x = r.right - size.width;
    else if (format & TextFormat::Centre)
        x = r.left + (r.Width() - size.width) / 2;
    if (format & TextFormat::Bottom)
        y = r.bottom - size.height;
    else if (format & TextFormat::VCentre)
        y = r.top + (r.Height() - size.height) / 2;
    DrawLayoutAt(x, y, text, TextAlign::Left | TextAlign::Top);
}
