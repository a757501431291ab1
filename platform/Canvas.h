#pragma once
// Lines, shapes and text drawn straight onto a Surface, with no display: a viewport origin
// (drawing coordinates plus the origin give surface pixels), a clip region in surface
// pixels, pens of 1 to 3 pixels, solid or hollow brushes, and text with alignment, extents
// and a transparent or opaque background. Shapes are not antialiased, so the pixels they
// touch are exact; text is drawn by pango.
//
// A rectangle's right and bottom edges are outside it; a line leaves out its end point.

#include <memory>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Pen.h"
#include "platform/Rect.h"
#include "platform/Region.h"
#include "platform/Surface.h"

// Reference point of TextOut: horizontal and vertical choices combined.
namespace TextAlign {
enum : unsigned {
    Left = 0,
    Centre = 1,
    Right = 2,
    Top = 0,
    Baseline = 4,
    Bottom = 8,
};
}

// Placement of DrawText within its rectangle (always one line).
namespace TextFormat {
enum : unsigned {
    Left = 0,
    Centre = 1,
    Right = 2,
    Top = 0,
    VCentre = 4,
    Bottom = 8,
};
}

enum class BackgroundMode { Opaque, Transparent };

// One text as a canvas drew it, for tests that check texts exactly: TextOut gives its
// reference point and TextAlign flags, DrawText its rectangle and TextFormat flags; both
// in surface pixels (the viewport origin applied).
struct CanvasText {
    std::string text;
    Point at; // TextOut's reference point; DrawText's rectangle's top-left
    Rect box; // DrawText's rectangle; empty for TextOut
    bool inBox = false;
    unsigned align = 0;
    Colour colour = 0;
    Font font;
    BackgroundMode background = BackgroundMode::Opaque;
};

class Canvas {
public:
    explicit Canvas(Surface& target);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Surface& Target() { return target_; }

    // While a record is installed (not owned; null removes it), every canvas of this
    // thread appends each text it draws to it. Only tests install one.
    static void RecordTexts(std::vector<CanvasText>* record);

    void SetViewportOrigin(Point origin);
    Point ViewportOrigin() const { return state_.origin; }

    // Clip to the region (surface pixels); null removes clipping.
    void SetClipRegion(const Region* region);
    const Region* ClipRegion() const { return state_.clip.get(); }

    Pen SetPen(const Pen& pen);
    Brush SetBrush(const Brush& brush);
    Font SetFont(const Font& font);
    Colour SetTextColour(Colour c);
    Colour SetBackgroundColour(Colour c);
    BackgroundMode SetBackgroundMode(BackgroundMode m);
    unsigned SetTextAlign(unsigned align);

    // Keep and give back every setting above.
    void Save();
    void Restore();

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(const std::vector<Point>& points);
    void Polygon(const std::vector<Point>& points);
    void Rectangle(const Rect& r);
    void Ellipse(const Rect& r);
    void FillRect(const Rect& r, const Brush& brush);
    void SetPixel(int x, int y, Colour c);

    void TextOut(int x, int y, const std::string& text);
    Size TextExtent(const std::string& text);
    void DrawText(const std::string& text, const Rect& r, unsigned format);

private:
    struct State {
        Point origin;
        std::shared_ptr<const Region> clip;
        Pen pen;
        Brush brush;
        Font font;
        Colour textColour = 0;
        Colour backgroundColour = Rgb(255, 255, 255);
        BackgroundMode backgroundMode = BackgroundMode::Opaque;
        unsigned textAlign = TextAlign::Left | TextAlign::Top;
    };
    struct Cairo;

    void ApplyClip();
    bool Visible(int deviceX, int deviceY) const;
    void Plot(int deviceX, int deviceY, Colour c);
    void ThinLine(int x0, int y0, int x1, int y1, Colour c);
    void StrokePath(const std::vector<Point>& pts, bool closed);
    void DrawLayoutAt(int x, int y, const std::string& text, unsigned align);
    void Record(const std::string& text, Point at, const Rect* box, unsigned align) const;

    Surface& target_;
    std::unique_ptr<Cairo> cairo_;
    State state_;
    std::vector<State> saved_;
    std::vector<Rect> clipRects_;
    Point current_;
};
