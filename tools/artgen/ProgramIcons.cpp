/*
 * Draws a program's icon by looking up its colours in a small table, painting a hexagon on a dark
 * square and laying the program's mark over it. All measures derive from the icon size, so each
 * size is drawn afresh rather than scaled from another. Writing walks the same table and the list
 * of sizes, draws each combination and saves it as a PNG, stopping at the first one that cannot be
 * written.
 */
#include "tools/artgen/ProgramIcons.h"

#include <cmath>
#include <filesystem>

#include "platform/Canvas.h"
#include "tools/artgen/Output.h"

namespace artgen {

namespace {

struct IconStyle {
    const char* program;
    Colour ground; // the hex's fill
    Colour mark;   // the program's mark
};

const IconStyle kStyles[] = {
    {"kv", Rgb(86, 122, 58), Rgb(190, 40, 32)},
    {"scened", Rgb(70, 110, 150), Rgb(240, 200, 60)},
    {"obed", Rgb(120, 96, 64), Rgb(235, 235, 225)},
};

// Corners are 60 degrees apart, starting at the right, which gives a flat top and bottom. For size
// 32 (centre 16, radius 15.04) the first two are (31, 16) and (24, 29).
std::vector<Point> Hexagon(double cx, double cy, double r) {
    std::vector<Point> points;
    for (int i = 0; i < 6; ++i) {
        const double a = M_PI / 3 * i;
        points.push_back({static_cast<int>(std::lround(cx + r * std::cos(a))),
                          static_cast<int>(std::lround(cy + r * std::sin(a)))});
    }
    return points;
}

} // namespace

const std::vector<int>& ProgramIconSizes() {
    static const std::vector<int> sizes = {16, 32, 48, 64, 128, 256};
    return sizes;
}

Surface DrawProgramIcon(const std::string& program, int size) {
    const IconStyle* style = nullptr;
    for (const IconStyle& s : kStyles)
        if (program == s.program)
            style = &s;
    // An unknown program or a size of zero or less ends here, before the table entry is used.
    if (!style || size <= 0)
        return Surface();
    Surface icon(size, size, Rgb(28, 30, 26));
    Canvas dc(icon);
    const double c = size / 2.0, r = size * 0.47;
    const int line = size >= 64 ? 3 : size >= 32 ? 2 : 1;
    dc.SetPen(Pen{PenStyle::Solid, line, Rgb(236, 232, 210)});
    dc.SetBrush(Brush{BrushStyle::Solid, style->ground});
    dc.Polygon(Hexagon(c, c, r));
    dc.SetPen(Pen{PenStyle::Solid, line, style->mark});
    dc.SetBrush(Brush{BrushStyle::Solid, style->mark});
    // The marks are laid out in units of an eighth of the icon, at least one pixel. At size 32 the
    // unit is 4, so the counter below starts at (8, 10) and measures 16 x 12.
    const int u = std::max(1, size / 8);
    if (program == "kv") {
        // A counter with the crossed lines of an infantry symbol.
        const Rect counter = Rect::FromSize(size / 2 - 2 * u, size / 2 - 3 * u / 2, 4 * u, 3 * u);
        dc.Rectangle(counter);
        dc.SetPen(Pen{PenStyle::Solid, line, Rgb(250, 246, 230)});
        dc.MoveTo(counter.left, counter.top);
        dc.LineTo(counter.right - 1, counter.bottom - 1);
        dc.MoveTo(counter.right - 1, counter.top);
        dc.LineTo(counter.left, counter.bottom - 1);
    } else if (program == "scened") {
        // A flag on its staff: the objective a designer places.
        dc.FillRect(Rect::FromSize(size / 2 - u, size / 2 - 2 * u, std::max(1, u / 3), 4 * u),
                    Brush{BrushStyle::Solid, Rgb(250, 246, 230)});
        dc.Polygon({{size / 2 - u, size / 2 - 2 * u},
                    {size / 2 + 2 * u, size / 2 - 3 * u / 2},
                    {size / 2 - u, size / 2 - u}});
    } else {
        // The boxes of an organisation chart.
        const Brush box{BrushStyle::Solid, style->mark};
        // Any table entry without a branch of its own above gets this mark too. At size 32 the
        // lower boxes span x = 6 to 14 and 18 to 26, and the connecting line runs down at 16, in
        // the gap between them.
        dc.FillRect(Rect::FromSize(size / 2 - u, size / 2 - 2 * u, 2 * u, u), box);
        dc.FillRect(Rect::FromSize(size / 2 - 2 * u - u / 2, size / 2 + u, 2 * u, u), box);
        dc.FillRect(Rect::FromSize(size / 2 + u / 2, size / 2 + u, 2 * u, u), box);
        dc.MoveTo(size / 2, size / 2 - u);
        dc.LineTo(size / 2, size / 2 + u);
    }
    return icon;
}

bool WriteProgramIcons(const std::string& folder, std::string& error) {
    for (const IconStyle& style : kStyles)
        for (int size : ProgramIconSizes()) {
            const std::filesystem::path dir = std::filesystem::path(folder) / "hicolor" /
                                              (std::to_string(size) + "x" + std::to_string(size)) /
                                              "apps";
            std::error_code ec;
            // With the error_code overload a failure here does not throw; the result of WritePng
            // decides whether the run goes on.
            std::filesystem::create_directories(dir, ec);
            if (!WritePng(DrawProgramIcon(style.program, size),
                          (dir / (std::string(style.program) + ".png")).string(), error))
                return false;
        }
    return true;
}

} // namespace artgen
