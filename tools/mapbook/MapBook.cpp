/*
 * Builds a help book about one map: a page, a contents list, an index, a picture and a project
 * file that ties them together. Write makes the texts, calls Page and Picture for the other two
 * parts, and saves everything under one base name. Picture, Page and the index each walk
 * ReportRows::Locations and count from 1, so the number on a disc, the place in the list and the
 * link target agree only as long as all three count every row in the same order.
 */
#include "tools/mapbook/MapBook.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/ScenarioState.h"
#include "display/DibImage.h"
#include "display/JumpDialog.h"
#include "display/MouseView.h"
#include "platform/Canvas.h"
#include "platform/HeadlessHost.h"
#include "shell/ReportRows.h"

namespace fs = std::filesystem;

namespace {

// Makes text fit for both HTML content and quoted attribute values. Each character is replaced
// once as it is copied, so the '&' of an added "&lt;" is not escaped again.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A location's row text without its "(x, y)": the name the index shows.
std::string LocationName(const std::string& row) {
    // The last " (" is where the coordinates start, so a name with brackets of its own survives:
    // "Hill (north) (3, 4)" becomes "Hill (north)". A row without any is used whole.
    const auto open = row.rfind(" (");
    return open == std::string::npos ? row : row.substr(0, open);
}

// One entry of a contents or index file. The name is escaped here, so callers pass it plain; the
// local link is put in as it stands.
std::string Entry(const std::string& name, const std::string& local) {
    return "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" + Escaped(name) +
           "\"><param name=\"Local\" value=\"" + local + "\"></object>\n";
}

bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing first pushes out what is still buffered, so the test below also sees a write that
    // fails only at the end, as well as a file that did not open.
    out.close();
    if (!out) {
        error = path.string() + ": cannot write";
        return false;
    }
    return true;
}

} // namespace

// Picture and Page both take the size from here, which keeps the width and height in the page
// equal to those of the bitmap.
Size MapBook::PictureSize(int mapWidth, int mapHeight) {
    const Size s = JumpDialog::DialogSize(mapWidth, mapHeight);
    return {s.width * 2, s.height * 2};
}

Surface MapBook::Picture(const ScenarioState& battle) {
    const Size size = PictureSize(battle.map.Width(), battle.map.Height());
    MouseView view(battle.map);
    HeadlessHost host(size.width, size.height);
    Surface picture(size.width, size.height);
    // Without a view there is nothing to draw with, and the surface is returned as it was made.
    if (!view.Create(host))
        return picture;
    {
        // This canvas ends with its block, so the miniature is in the picture before the second
        // canvas draws the marks over it.
        Canvas map(picture);
        view.DrawJumpMap(map, size.width, size.height);
    }
    {
        // Each location with a hex on the map: a white disc with its number; what the
        // canvas draws is in the picture once the canvas is gone.
        Canvas dc(picture);
        dc.SetPen(Pen{PenStyle::Solid, 1, Rgb(0, 0, 0)});
        dc.SetBrush(Brush{BrushStyle::Solid, Rgb(255, 255, 255)});
        dc.SetFont(Font{"Arial", 12, Font::kBold});
        dc.SetTextColour(Rgb(0, 0, 0));
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        int number = 0;
        for (const ReportRows::HexRow& row : ReportRows::Locations(battle)) {
            // Counted before the test for a missing hex, so that a location without a hex still
            // uses up its number. If the second of three has none, the discs read 1 and 3, as in
            // the page's list.
            ++number;
            if (row.hex.IsNone())
                continue;
            const int x = view.MiniX(row.hex.x, size.width);
            const int y = view.MiniY(row.hex.x, row.hex.y, size.height);
            // The box reaches from 7 before the point to 8 past it, 15 in all, which puts the
            // hex's point in the middle. The number is centred in the same box.
            dc.Ellipse({x - 7, y - 7, x + 8, y + 8});
            dc.DrawText(std::to_string(number), {x - 7, y - 7, x + 8, y + 8},
                        TextFormat::Centre | TextFormat::VCentre);
        }
    }
    return picture;
}

std::string MapBook::Page(const ScenarioState& battle, const std::string& mapName,
                          const std::string& book) {
    const Size size = PictureSize(battle.map.Width(), battle.map.Height());
    std::ostringstream page;
    page << "<html><head><title>Map Overview</title></head><body>\n"
         << "<h1>Map Overview</h1>\n"
         << "<p>The map " << Escaped(mapName) << ": " << battle.map.Width() << " columns by "
         << battle.map.Height() << " rows of hexes. The numbers on the picture are the "
         << "locations listed below it; the hot spot's column and row show in the status "
         << "bar.</p>\n"
         << "<p><img src=\"" << book << ".bmp\" width=\"" << size.width << "\" height=\""
         << size.height << "\" alt=\"The whole map\"></p>\n"
         << "<h2><a name=\"locations\">Locations</a></h2>\n";
    const auto rows = ReportRows::Locations(battle);
    if (rows.empty()) {
        page << "<p>The map names no locations.</p>\n";
    } else {
        page << "<ol>\n";
        int number = 0;
        // The anchors location1, location2 and so on are the targets of the index entries Write
        // makes, while the visible numbers come from the ordered list itself.
        for (const ReportRows::HexRow& row : rows)
            page << "<li><a name=\"location" << ++number << "\">" << Escaped(row.text)
                 << "</a></li>\n";
        page << "</ol>\n";
    }
    page << "</body></html>\n";
    return page.str();
}

bool MapBook::Write(const ScenarioState& battle, const std::string& mapName,
                    const std::string& folder, const std::string& book, std::string& error) {
    // The error code is not looked at: if the folder could not be made, writing the page fails and
    // reports it.
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Extensions are added to the text of the path and do not replace anything, so a book named
    // "demo.1" gives "demo.1.htm", the name the links use.
    const fs::path base = fs::path(folder) / book;
    const std::string page = book + ".htm";
    std::string contents = "<html><body><ul>\n" + Entry("Map Overview", page) +
                           Entry("Locations", page + "#locations") + "</ul></body></html>\n";
    std::string index = "<html><body><ul>\n" + Entry("Map Overview", page);
    // Each location links to its own anchor in the page, numbered as Page numbers them.
    int number = 0;
    for (const ReportRows::HexRow& row : ReportRows::Locations(battle))
        index += Entry(LocationName(row.text), page + "#location" + std::to_string(++number));
    index += "</ul></body></html>\n";
    // The project names the other files without a folder, since all of them lie beside it.
    const std::string project = "[OPTIONS]\nContents file=" + book + ".hhc\nIndex file=" + book +
                                ".hhk\nDefault topic=" + page + "\nTitle=Map Overview\n\n" +
                                "[FILES]\n" + page + "\n";
    if (!WriteText(base.string() + ".htm", Page(battle, mapName, book), error) ||
        !WriteText(base.string() + ".hhc", contents, error) ||
        !WriteText(base.string() + ".hhk", index, error))
        return false;
    if (!DibImage::FromSurface(Picture(battle)).Save(base.string() + ".bmp")) {
        error = base.string() + ".bmp: cannot write";
        return false;
    }
    // The project last: the editor offers the book once it is there.
    return WriteText(base.string() + ".hhp", project, error);
}
