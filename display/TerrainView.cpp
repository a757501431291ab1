/*
 * Draws the hex map into two buffers and shows the result in a scrolling window. The terrain
 * buffer keeps the rendered hexes; ComposeRect copies part of it to the composite buffer and adds
 * the hot spot, compass and labels, and Present puts that on screen. Changes to an overlay
 * therefore need no new terrain, while changes to ground or outlines do. Between
 * BeginDeferredDrawing and EndDeferredDrawing, requests and position moves are collected;
 * SettleDrawing brings the buffers up to date and FlushDrawing presents what changed. Sheets come
 * in full-size and half-size pairs, chosen by climate and ground condition.
 */
#include "display/TerrainView.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/HexsideSet.h"
#include "common/MapTables.h"
#include "common/ProgramSettings.h"
#include "common/Random.h"
#include "display/DibImage.h"
#include "platform/FileLookup.h"

namespace {

// Direction masks of the linear-feature tiles, by tile index (column index mod 6, row
// index / 6). Masks 26, 17, 5 and 57 occur twice: the copies are extra opening tiles.
constexpr std::array<int, 67> kMaskTable = {
    48, 6,  7,  14, 19, 26, 27, 45, 3,  44, 50, 24, 12, 17, 5,  29, 43, 58, 16, 32, 49, 8,  53,
    46, 1,  2,  4,  25, 13, 41, 40, 10, 20, 57, 17, 5,  15, 54, 63, 9,  36, 18, 33, 47, 31, 61,
    11, 59, 39, 60, 57, 22, 38, 34, 51, 30, 55, 23, 21, 62, 28, 35, 37, 42, 52, 56, 26};

// Side cells by direction N, NE, SE, S, SW, NW; -1 skips the side.
constexpr int kAllSides[6] = {1, 5, 3, 0, 4, 2};
// With the odd-column table, this draws each shared side once: two even hexes share a side drawn
// as N by the lower one, two odd hexes one drawn as S by the upper one, and the slanted sides are
// split between the columns.
constexpr int kEvenColumnSides[6] = {1, 5, -1, -1, 4, -1};
constexpr int kOddColumnSides[6] = {-1, -1, 3, 0, -1, 2};

// The compass words of each map orientation, by direction N, NE, SE, S, SW, NW.
constexpr const char* kCompassWords[8][6] = {
    {"N", "NE", "SE", "S", "SW", "NW"}, {"NE", "SE", "S", "SW", "NW", "N"},
    {"E", "SE", "SW", "W", "NW", "NE"}, {"SE", "S", "SW", "NW", "N", "NE"},
    {"S", "SW", "NW", "N", "NE", "SE"}, {"SW", "NW", "N", "NE", "SE", "S"},
    {"W", "NW", "NE", "E", "SE", "SW"}, {"NW", "N", "NE", "SE", "S", "SW"}};

constexpr Colour kLabelColours[3] = {Rgb(0, 0, 0), Rgb(0, 0, 255), Rgb(0, 102, 0)};

// Here direction is a one-bit mask such as 1 << d, not an index. nx and ny are written only on
// success, so callers' values survive a miss.
bool NeighbourOf(const HexMap& map, int x, int y, int direction, int& nx, int& ny) {
    std::int32_t ax = 0, ay = 0;
    if (!map.Neighbour(HexsideSet(direction), x, y, ax, ay) || !map.Contains(ax, ay))
        return false;
    nx = ax;
    ny = ay;
    return true;
}

} // namespace

TerrainView::TerrainView(const HexMap& map) : HexGeometryView(map) {
    // Sizes rise with the index because DrawLabel moves one step up for the full-size views.
    labelFonts[0] = {"Arial", 18, Font::kNormal};
    labelFonts[1] = {"Arial", 24, Font::kNormal};
    labelFonts[2] = {"Arial", 36, Font::kBold};
    labelFonts[3] = {"Arial", 48, Font::kBold};
    labelFonts[4] = {"Arial", 60, Font::kBold};
    symbolBitmap = LoadMaskedBitmap("2DSymbols100.bmp");
}

TerrainView::~TerrainView() = default;

// A file found under the plain name wins over the one in the data folder, which is tried only when
// that setting is not empty.
std::optional<std::string> TerrainView::FindArtFile(const std::string& name) {
    if (auto found = FileLookup::Find(name))
        return found;
    const std::string folder = ProgramSettings::Current().dataFolder.str();
    if (folder.empty())
        return std::nullopt;
    return FileLookup::Find(folder + "/" + name);
}

// A missing path or a failed load gives null, which the sheet pairs take as nothing to draw, so
// absent art does not stop the view. The top-left pixel's colour becomes transparent, so a sheet
// must have background there.
std::unique_ptr<BitmapSurface>
TerrainView::LoadKeyedSurface(const std::optional<std::string>& path) {
    if (!path)
        return nullptr;
    auto sheet = std::make_unique<BitmapSurface>();
    if (!sheet->Load(*path))
        return nullptr;
    sheet->SetColourKeyFromFirstPixel();
    return sheet;
}

std::unique_ptr<BitmapSurface> TerrainView::LoadArtSurface(const std::string& name) {
    return LoadKeyedSurface(FindArtFile(name));
}

// A climate's own folder is tried first and the common Map folder second, file by file, so a
// climate set needs to hold just the sheets that differ.
std::optional<std::string> TerrainView::FindMapSheet(const std::string& fileName) const {
    if (hexMap->Climate() != 0) {
        const std::string set = ClimateName(hexMap->Climate());
        if (!set.empty())
            if (auto found = FindArtFile("Map/" + set + "/" + fileName))
                return found;
    }
    return FindArtFile("Map/" + fileName);
}

std::unique_ptr<BitmapSurface> TerrainView::LoadSurface(const std::string& fileName) const {
    return LoadKeyedSurface(FindMapSheet(fileName));
}

std::unique_ptr<MaskedBitmap> TerrainView::LoadMaskedBitmap(const std::string& fileName) const {
    const auto path = FindMapSheet(fileName);
    if (!path)
        return nullptr;
    DibImage image;
    if (!image.Load(*path))
        return nullptr;
    return std::make_unique<MaskedBitmap>(image);
}

// Assigning frees the sheets held before, even when the new file is not found and the result is
// null.
void TerrainView::LoadPair(SpriteSheetPair& pair, const std::string& base) const {
    pair.full = LoadSurface(base + "100.bmp");
    pair.half = LoadSurface(base + "50.bmp");
}

void TerrainView::Load2DSheets() {
    LoadPair(symbols2D, "2DSymbols");
    LoadPair(terrain2D, "2DTerrain");
    LoadPair(trees2D, "2DTrees");
    LoadPair(jungle2D, "2DJungle");
    LoadPair(villages2D, "2DVillages");
    LoadPair(trails2D, "2DTrails");
    LoadPair(streams2D, "2DStreams");
    LoadPair(gully2D, "2DGully");
    LoadPair(primary2D, "2DPrimary");
    LoadPair(secondary2D, "2DSecondary");
    LoadPair(trench2D, "2DTrench");
    LoadPair(rail2D, "2DRail");
    LoadPair(sides2D, "2DSides");
    Load2DGround();
}

// Mud falls back to the soft sheets when no full-size mud sheet exists; that one test decides for
// both sizes. Conditions 3 and 4 share the snow art, and unknown values use the normal one.
std::string TerrainView::GroundSheet(const std::string& prefix) const {
    switch (groundCondition) {
    case 1:
        return prefix + "Soft";
    case 2:
        return prefix + (FindMapSheet(prefix + "Mud100.bmp") ? "Mud" : "Soft");
    case 3:
    case 4:
        return prefix + "Snow";
    default:
        return prefix + "Normal";
    }
}

void TerrainView::Load2DGround() {
    LoadPair(ground2D, GroundSheet("2D"));
}

int TerrainView::OnCreate() {
    if (HexGeometryView::OnCreate() < 0)
        return -1;
    CreateCompositeBuffer();
    Load2DSheets();
    // The 3D art is loaded here just for a view that starts in 3D; SetViewMode loads it on a later
    // switch.
    if (Is3D(viewMode))
        Load3DSheets();
    StartTimer(kBlinkTimer, kBlinkPeriodMs);
    return 0;
}

void TerrainView::OnSize(int width, int height) {
    // Pending rectangles are drawn before the size changes. A redraw is needed only when the
    // window grows past the recorded size, since shrinking uncovers nothing; recording the smaller
    // size makes growing back redraw.
    FlushDrawing();
    HexGeometryView::OnSize(width, height);
    UpdateScrollRanges();
    if (width > recordedWidth || height > recordedHeight)
        RedrawAll();
    recordedWidth = width;
    recordedHeight = height;
}

void TerrainView::OnTimer(int id) {
    HexGeometryView::OnTimer(id);
    if (id == kBlinkTimer) {
        // Blinking flips the flag and recomposes one hex from the kept terrain, which is cheap
        // enough for a timer.
        hotSpotShown = !hotSpotShown;
        RedrawHex(hotSpot.x, hotSpot.y);
    }
}

void TerrainView::ScrollStrip(Orientation o, int d) {
    if (!paintingEnabled)
        return;
    const Size c = ClientSize();
    Rect strip;
    // A negative d moved the picture left or up and uncovered the far edge: in a window 800 wide,
    // d = -40 gives x from 760 to 800, and d = 40 gives 0 to 40. The strip is in client pixels,
    // hence the offset before composing.
    if (o == Orientation::Horizontal)
        strip = d <= 0 ? Rect{c.width + d, 0, c.width, c.height} : Rect{0, 0, d, c.height};
    else
        strip = d <= 0 ? Rect{0, c.height + d, c.width, c.height} : Rect{0, 0, c.width, d};
    ComposeRect(strip.Offset(ScrollOffsetX(), ScrollOffsetY()), true);
}

void TerrainView::ScrollBuffersX(int dx) {
    HexGeometryView::ScrollBuffersX(dx);
    ScrollStrip(Orientation::Horizontal, dx);
}

void TerrainView::ScrollBuffersY(int dy) {
    HexGeometryView::ScrollBuffersY(dy);
    ScrollStrip(Orientation::Vertical, dy);
}

void TerrainView::RedrawAll() {
    Redraw(true);
}

// These answers switch off the hexside markers, the alternate art and the overlay cell wherever
// they are the ones used.
bool TerrainView::IsHexsideMarked(int, int, int) const {
    return false;
}
bool TerrainView::UsesAltTerrainArt(int, int) const {
    return false;
}
bool TerrainView::HasHexOverlay(int, int) const {
    return false;
}
void TerrainView::InvalidateJumpMap() {}

// ---- Composition ----

void TerrainView::Redraw(bool renderTerrain) {
    if (!paintingEnabled)
        return;
    // A whole redraw covers the waiting rectangles and the overlay, so both are dropped. The
    // terrain flag is sticky: once one request needs new terrain, a later one without it must not
    // lose that.
    if (DrawingDeferred()) {
        pendingWhole_ = true;
        pendingWholeTerrain_ = pendingWholeTerrain_ || renderTerrain;
        pendingComposes_.clear();
        overlayBox_.reset();
        return;
    }
    const Size c = ClientSize();
    // Remembers the size drawn, so that OnSize can tell whether a larger window shows parts not
    // yet painted.
    recordedWidth = c.width;
    recordedHeight = c.height;
    ComposeRect(Rect{0, 0, c.width, c.height}.Offset(ScrollOffsetX(), ScrollOffsetY()),
                renderTerrain);
    Present({0, 0, c.width, c.height});
}

void TerrainView::RedrawHex(int x, int y) {
    if (!hexMap->Contains(x, y))
        return;
    const int cx = HexCentreX(x, y), cy = HexCentreY(x, y);
    const int P = ColumnPitch(), H = HexHeight();
    // The box reaches a full pitch and a full hex height from the centre, beyond the hex itself,
    // so an outline on its edge is recomposed too. The terrain buffer is left as it is.
    const Rect r{cx - P, cy - H, cx + P, cy + H};
    if (DrawingDeferred()) {
        AddPendingCompose(r);
        return;
    }
    ComposeRect(r, false);
    Present(r.Offset(-ScrollOffsetX(), -ScrollOffsetY()));
}

void TerrainView::RedrawAround(int x, int y, bool renderTerrain) {
    if (!hexMap->Contains(x, y))
        return;
    const int cx = HexCentreX(x, y), cy = HexCentreY(x, y);
    const int P = ColumnPitch(), H = HexHeight();
    const Rect r{std::max(0, cx - 2 * P), std::max(0, cy - 2 * H), cx + 2 * P, cy + 2 * H};
    if (DrawingDeferred()) {
        if (!renderTerrain) {
            AddPendingCompose(r);
            return;
        }
        // Pending rectangles carry no terrain flag, so new terrain is rendered now and just its
        // presenting waits. Settling first moves the buffers to the current scroll position;
        // otherwise the rectangle would be painted into a picture still standing elsewhere.
        SettleDrawing();
        ComposeRect(r, true);
        PresentLater(r);
        return;
    }
    ComposeRect(r, renderTerrain);
    Present(r.Offset(-ScrollOffsetX(), -ScrollOffsetY()));
}

void TerrainView::ComposeRect(const Rect& mapRect, bool renderTerrain) {
    if (!CompositeBuffer())
        return;
    // The clip keeps sprites and labels that reach past the rectangle from painting over parts
    // that are not being recomposed. Both ways out below must remove it again with a null region.
    PushClipRegion(std::make_unique<Region>(
                       Region::FromRect(mapRect.Offset(-ScrollOffsetX(), -ScrollOffsetY()))),
                   true);
    // The layers go bottom to top: terrain, hot spot, compass, labels. In 3D the hot spot is drawn
    // inside PaintRect instead.
    PaintRect(mapRect, renderTerrain);
    // The hot spot's outline is drawn clipped to the rectangle: far from it, nothing shows.
    if (!Is3D(viewMode) && hotSpotShown && HotSpotNear(mapRect))
        DrawHotSpot();
    DrawCompass();
    if (showLocationLabels) {
        // The labels' canvas keeps the rectangle's clip.
        ClientBufferDC dc(*this, false);
        PushClipRegion(nullptr, true);
        DrawLocationLabels(dc);
    } else {
        PushClipRegion(nullptr, true);
    }
}

// ---- Deferred drawing ----

void TerrainView::BeginDeferredDrawing() {
    // Blocks may nest; each Begin needs its own End, and drawing waits until the outermost one
    // closes.
    ++deferDepth_;
}

void TerrainView::EndDeferredDrawing() {
    // What the flush asks in turn (the selection callback's redraws) is drawn at once.
    if (deferDepth_ > 0 && --deferDepth_ == 0)
        FlushDrawing();
}

// Returns the nesting depth, which the caller hands back to ResumeDeferredDrawing. Pending work is
// flushed first, so drawing done in between lands on an up-to-date picture.
int TerrainView::SuspendDeferredDrawing() {
    FlushDrawing();
    return std::exchange(deferDepth_, 0);
}

void TerrainView::ResumeDeferredDrawing(int depth) {
    FlushDrawing();
    deferDepth_ = depth;
}

void TerrainView::AddJoined(std::vector<Rect>& boxes, Rect r) {
    if (r.IsEmpty())
        return;
    auto area = [](const Rect& b) {
        return static_cast<long long>(b.Width()) * static_cast<long long>(b.Height());
    };
    // After a join the search starts again, because the larger box may now meet boxes already
    // passed; the break is also needed since erase invalidates the iterator.
    for (bool joined = true; joined;) {
        joined = false;
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            if (it->Intersect(r).IsEmpty())
                continue;
            const Rect both{std::min(r.left, it->left), std::min(r.top, it->top),
                            std::max(r.right, it->right), std::max(r.bottom, it->bottom)};
            // Joining two boxes that cross at a corner could compose much that neither
            // needs: they are joined only when the joint box stays close to their sum.
            if (2 * area(both) > 3 * (area(r) + area(*it)))
                continue;
            r = both;
            boxes.erase(it);
            joined = true;
            break;
        }
    }
    boxes.push_back(r);
}

void TerrainView::AddPendingCompose(const Rect& r) {
    // A recompose that touches the waiting overlay's box cancels that overlay. With a whole redraw
    // pending, the rectangle itself need not be kept.
    if (overlayBox_ && !overlayBox_->Intersect(r).IsEmpty())
        overlayBox_.reset();
    if (!pendingWhole_)
        AddJoined(pendingComposes_, r);
}

// Holds one overlay at a time, the latest replacing the one before. Both rectangles are in map
// pixels: box is tested against later recomposes, presented is what goes to the screen.
void TerrainView::DeferOverlay(const Rect& box, const Rect& presented) {
    overlayBox_ = box;
    overlayPresented_ = presented;
}

Rect TerrainView::VisibleMapRect() const {
    const Size c = ClientSize();
    return Rect{0, 0, c.width, c.height}.Offset(ScrollOffsetX(), ScrollOffsetY());
}

void TerrainView::MovePositionDeferred(int column, int row) {
    // The inner max keeps the upper bound from falling below zero, which std::clamp does not
    // allow.
    column = std::clamp(column, 0, std::max(0, hMax));
    row = std::clamp(row, 0, std::max(0, vMax));
    if (column == hPos && row == vPos)
        return;
    // Holds the position the buffers still show. It is set by the first move alone, so several
    // moves in a row end as one shift from there to the last position.
    if (!drawnPosition_)
        drawnPosition_ = Point{hPos, vPos};
    hPos = column;
    vPos = row;
    SetScrollPos(Orientation::Horizontal, hPos, true);
    SetScrollPos(Orientation::Vertical, vPos, true);
}

void TerrainView::BeforeScroll() {
    // A scroll shifts the buffers from where they are: they must show the position first.
    if (drawnPosition_)
        SettleDrawing();
}

void TerrainView::SettleDrawing() {
    if (!drawnPosition_ && !pendingWhole_ && pendingComposes_.empty() && !overlayBox_)
        return;
    // With the depth at zero, the Redraw and ComposeRect work below is carried out rather than
    // queued again; the old depth returns at the end.
    const int depth = std::exchange(deferDepth_, 0);
    if (drawnPosition_) {
        // The picture the buffers hold moves at once to where the view went.
        const Point target{hPos, vPos};
        // ShiftTo works out the distance from hPos and vPos, so these go back to what the buffers
        // show before it runs.
        hPos = drawnPosition_->x;
        vPos = drawnPosition_->y;
        drawnPosition_.reset();
        ShiftTo(target);
    }
    if (pendingWhole_) {
        // Redraw presents the whole window itself, so the rectangles waiting to be presented are
        // dropped along with the composes.
        Redraw(pendingWholeTerrain_);
        pendingComposes_.clear();
        pendingPresents_.clear();
    } else {
        const Rect visible = VisibleMapRect();
        // Parts that have scrolled out of view are skipped, as the strips uncovered by a later
        // scroll are composed anew.
        for (const Rect& r : pendingComposes_) {
            const Rect part = r.Intersect(visible);
            if (part.IsEmpty())
                continue;
            ComposeRect(part, false);
            AddJoined(pendingPresents_, part);
        }
    }
    pendingComposes_.clear();
    pendingWhole_ = pendingWholeTerrain_ = false;
    // The overlay comes after every recompose so that none of them paints over it.
    if (overlayBox_) {
        overlayBox_.reset();
        DrawOverlay();
        AddJoined(pendingPresents_, *overlayPresented_);
    }
    deferDepth_ = depth;
}

void TerrainView::ShiftTo(Point position) {
    const Size c = ClientSize();
    const Rect client{0, 0, c.width, c.height};
    // Moving the view right shifts the picture left. With dx = -100 in a window 800 wide, kept is
    // 0 to 700, the copy reads from x = 100, and the right strip from 700 to 800 is rendered.
    const int dx = (hPos - position.x) * cellWidth, dy = (vPos - position.y) * cellHeight;
    hPos = position.x;
    vPos = position.y;
    SetScrollPos(Orientation::Horizontal, hPos, true);
    SetScrollPos(Orientation::Vertical, vPos, true);
    if (dx == 0 && dy == 0)
        return;
    const Rect kept = client.Offset(dx, dy).Intersect(client);
    // When nothing of the old picture stays in view, or shifting is switched off, there is nothing
    // to reuse and everything is redrawn.
    if (fullRedraw || !paintingEnabled || kept.IsEmpty()) {
        RedrawAll();
        InvalidateAll();
        Update();
        return;
    }
    // What stays in view is shifted, on both axes at once; the strips it uncovers are
    // rendered and presented, as a scroll on each axis would.
    for (Surface* buffer : {TerrainBuffer(), CompositeBuffer()})
        if (buffer)
            buffer->CopyWithin(kept, {std::max(0, -dx), std::max(0, -dy)});
    ScrollContents(dx, dy);
    // The top and bottom strips span the full width and the side strips fill the height between
    // them, so a diagonal move renders no corner twice.
    const Rect strips[4] = {{client.left, client.top, client.right, kept.top},
                            {client.left, kept.bottom, client.right, client.bottom},
                            {client.left, kept.top, kept.left, kept.bottom},
                            {kept.right, kept.top, client.right, kept.bottom}};
    for (const Rect& strip : strips) {
        if (strip.IsEmpty())
            continue;
        ComposeRect(strip.Offset(ScrollOffsetX(), ScrollOffsetY()), true);
        Present(strip);
        Validate(strip);
    }
    Update();
}

// Takes map pixels, so a rectangle that waits through a scroll still names the same piece of map
// when it is presented.
void TerrainView::PresentLater(const Rect& mapRect) {
    if (!DrawingDeferred()) {
        Present(mapRect.Offset(-ScrollOffsetX(), -ScrollOffsetY()));
        return;
    }
    AddJoined(pendingPresents_, mapRect);
}

void TerrainView::FlushDrawing() {
    // Settling must come first: it can add rectangles to present and change the scroll offset that
    // the loop below subtracts.
    SettleDrawing();
    const Rect visible = VisibleMapRect();
    for (const Rect& r : pendingPresents_) {
        const Rect part = r.Intersect(visible);
        if (!part.IsEmpty())
            Present(part.Offset(-ScrollOffsetX(), -ScrollOffsetY()));
    }
    pendingPresents_.clear();
}

bool TerrainView::HotSpotNear(const Rect& mapRect) const {
    if (!hexMap->Contains(hotSpot.x, hotSpot.y))
        return false;
    // The hex's box as a hex redraw takes it, widened by the pen.
    const int cx = HexCentreX(hotSpot.x, hotSpot.y), cy = HexCentreY(hotSpot.x, hotSpot.y);
    // The pen's width plus one pixel widens the box, so a rectangle touching just the rim of the
    // outline still gets it redrawn.
    const int P = ColumnPitch() + hotSpotPen.width + 1, H = HexHeight() + hotSpotPen.width + 1;
    return !Rect{cx - P, cy - H, cx + P, cy + H}.Intersect(mapRect).IsEmpty();
}

void TerrainView::PaintRect(const Rect& mapRect, bool renderTerrain) {
    // Without renderTerrain the terrain buffer's earlier picture is reused, which is enough when
    // only something drawn over it has changed.
    if (renderTerrain)
        RenderTerrain(mapRect);
    CopyTerrainToComposite(mapRect.Offset(-ScrollOffsetX(), -ScrollOffsetY()));
    if (Is3D(viewMode) && hotSpotShown)
        DrawHotSpot();
}

void TerrainView::RenderTerrain(const Rect& mapRect) {
    // The black surround goes first so that hexes at the map's edge are painted over it. Outlines
    // and contours go last, into the terrain buffer, and so survive later recomposes.
    FillOutsideMap(mapRect);
    int fx = 0, fy = 0, cols = 0, rows = 0;
    PixelRectToHexRange(mapRect.left, mapRect.top, mapRect.Width(), mapRect.Height(), fx, fy, cols,
                        rows);
    if (Is3D(viewMode))
        DrawHexRange3D(fx, fy, cols, rows);
    else
        DrawHexRange2D(fx, fy, cols, rows);
    if (showHexOutlines)
        DrawOutlines(mapRect);
    if (showMapContours)
        DrawContours(mapRect);
}

void TerrainView::FillOutsideMap(const Rect& r) {
    const int P = ColumnPitch(), H = HexHeight(), Hh = HalfHexHeight(), T = TopMargin();
    const int w = hexMap->Width(), h = hexMap->Height();
    const Rect inside{P, H + T, w * P, T + (h - 3) * H + Hh};
    MapBufferDC dc(*this, true);
    // Each band is cut to the part of r beyond one edge of inside. Bands may overlap at the
    // corners, which does no harm as all are filled with the same brush.
    const Rect bands[4] = {{r.left, r.top, r.right, std::min(r.bottom, inside.top)},
                           {r.left, std::max(r.top, inside.bottom), r.right, r.bottom},
                           {r.left, r.top, std::min(r.right, inside.left), r.bottom},
                           {std::max(r.left, inside.right), r.top, r.right, r.bottom}};
    for (const Rect& band : bands)
        if (!band.IsEmpty())
            dc.FillRect(band, blackBrush);
}

void TerrainView::DrawHexRange2D(int fx, int fy, int cols, int rows) {
    using Pass = void (TerrainView::*)(int, int);
    const Pass passes[] = {&TerrainView::DrawGround2D,   &TerrainView::DrawRoads2D,
                           &TerrainView::DrawFeatures2D, &TerrainView::DrawVegetation2D,
                           &TerrainView::DrawCliffs2D,   &TerrainView::DrawBridges2D};
    // Each pass covers the whole range before the next begins, so the ground cell of one hex
    // cannot cover a road or tree already drawn for its neighbour. The range may reach past the
    // map, hence the Contains test.
    for (Pass pass : passes)
        for (int x = fx; x < fx + cols; ++x)
            for (int y = fy; y < fy + rows; ++y)
                if (hexMap->Contains(x, y))
                    (this->*pass)(x, y);
}

void TerrainView::DrawSprite(const SpriteSheetPair& pair, int cx, int cy, int w, int h, int sx,
                             int sy, bool toTerrain) {
    pair.Draw(*this, HalfSize(), cx, cy, w, h, sx, sy, toTerrain);
}

int TerrainView::TerrainAt(int x, int y) const {
    return hexMap->TerrainUnderConditions(x, y, groundCondition);
}

int TerrainView::MaskAt(int x, int y, int layer) const {
    return hexMap->HexsideMaskUnderConditions(x, y, layer, groundCondition).Value();
}

int TerrainView::LinearFeatureMask(int x, int y) const {
    int m = 0;
    for (int layer = kLayerTrail; layer <= kLayerGully; ++layer)
        m |= MaskAt(x, y, layer);
    return m;
}

// The seed depends on the position alone, so a hex keeps its cell at each redraw. Hexes with the
// same x + y share a sequence, and discarding y numbers gives each its own place in it. The test
// on y keeps a negative value out of the unsigned cast.
int TerrainView::TileVariant(int x, int y, int n) const {
    Random r(x + y);
    if (y > 0)
        r.Discard(static_cast<std::uint32_t>(y));
    return static_cast<int>(r.Next() * n);
}

int TerrainView::PickOpeningTile(int x, int y) const {
    const int m = LinearFeatureMask(x, y);
    RandomHolder holder(x + y);
    int pick = 0;
    // Any tile that opens at least the sides in m qualifies, so for m = 9 the masks 9, 25 and 27
    // all do. The last one the holder accepts wins, and its seed from the position makes the
    // choice repeatable.
    for (int i = 0; i < static_cast<int>(kMaskTable.size()); ++i)
        if ((kMaskTable[i] & m) == m && holder.Choose())
            pick = i;
    return pick;
}

// Wants an exact match and returns the first copy of a repeated mask. Mask 9 is tile 39, which
// DrawTile finds in column 3 of row 6. The table has a tile for each mask from 1 to 63; anything
// else gives tile 0, so callers test for an empty mask first.
int TerrainView::MaskTile(int mask) {
    for (int i = 0; i < static_cast<int>(kMaskTable.size()); ++i)
        if (kMaskTable[i] == mask)
            return i;
    return 0;
}

int TerrainView::TileMask(int tile) {
    return tile >= 0 && tile < static_cast<int>(kMaskTable.size()) ? kMaskTable[tile] : 0;
}

void TerrainView::DrawTile(const SpriteSheetPair& pair, int x, int y, int tile, bool toTerrain) {
    DrawSprite(pair, HexCentreX(x, y), HexCentreY(x, y), kCellWidth, kCellHeight,
               kCellWidth * (tile % 6), kCellHeight * (tile / 6), toTerrain);
}

void TerrainView::DrawGround2D(int x, int y) {
    const int t = TerrainAt(x, y);
    if (IsWet(t))
        return DrawWater2D(x, y);
    // One variant serves both the ground cell and the terrain cell over it. Terrains without a
    // case below get plain ground here; woods and buildings follow in the vegetation pass, after
    // the roads.
    const int v = TileVariant(x, y, 6);
    const int cx = HexCentreX(x, y), cy = HexCentreY(x, y);
    DrawSprite(ground2D, cx, cy + 1, kCellWidth, kCellHeight, kCellWidth * v,
               kCellHeight * Level(x, y), true);
    int row = -1;
    switch (t) {
    case kTerrainField:
        row = 8;
        break;
    case kTerrainBrush:
        row = 33;
        break;
    case kTerrainVineyard:
        row = 34;
        break;
    case kTerrainMarsh:
    case kTerrainSwamp:
        row = 22;
        break;
    case kTerrainHard:
        row = 20;
        break;
    case kTerrainBroken:
        row = 14;
        break;
    case kTerrainSand:
        row = 0;
        break;
    case kTerrainRicePaddy:
        row = groundCondition == 0 ? 10 : 9;
        break;
    case kTerrainHighGrass:
        row = 11;
        break;
    default:
        return;
    }
    DrawSprite(terrain2D, cx, cy, kCellWidth, kCellHeight, kCellWidth * v, kCellHeight * row, true);
}

void TerrainView::DrawWater2D(int x, int y) {
    const int t = TerrainAt(x, y);
    DrawSprite(terrain2D, HexCentreX(x, y), HexCentreY(x, y), kCellWidth, kCellHeight,
               kCellWidth * TileVariant(x, y, 6), kCellHeight * (t == kTerrainWater ? 2 : 1), true);
    // Collects the sides with a dry neighbour on the map. They are drawn with allSides set because
    // the land hex across the side does not draw the shore itself; at the map's edge no side is
    // added.
    int shore = 0;
    for (int d = 0; d < 6; ++d) {
        int nx = 0, ny = 0;
        if (NeighbourOf(*hexMap, x, y, 1 << d, nx, ny) && !IsWet(TerrainAt(nx, ny)))
            shore |= 1 << d;
    }
    DrawSideCells2D(x, y, shore, 4, true);
}

void TerrainView::DrawRoads2D(int x, int y) {
    if (IsWet(TerrainAt(x, y)))
        return;
    // Better roads are drawn later and so lie on top where several share a hex.
    DrawLinearFeature2D(x, y, kLayerTrail, kLayerSecondary, trails2D);
    DrawLinearFeature2D(x, y, kLayerSecondary, kLayerPrimary, secondary2D);
    DrawLinearFeature2D(x, y, kLayerPrimary, kLayerSecondary, primary2D);
    DrawHexsideMarkers(x, y);
}

void TerrainView::DrawLinearFeature2D(int x, int y, int a, int b, const SpriteSheetPair& pair) {
    int mask = MaskAt(x, y, a);
    // Exits of b are added only when b has the higher layer number, so the lesser road reaches out
    // to the better one and not the reverse. Rail passes one layer twice and gains none.
    if (a < b && mask != 0)
        mask |= MaskAt(x, y, b);
    if (mask != 0)
        DrawTile(pair, x, y, MaskTile(mask), true);
}

void TerrainView::DrawWaterway2D(int x, int y, int a, int b, const SpriteSheetPair& pair) {
    if (IsWet(hexMap->TerrainAt(x, y)))
        return;
    int mask = MaskAt(x, y, a);
    // The test is the reverse of the one for roads. Gully and stream are each passed with the
    // other as b, so just the one with the higher layer number takes on the other's exits.
    if (a > b && mask != 0)
        mask |= MaskAt(x, y, b);
    if (mask != 0)
        DrawTile(pair, x, y, MaskTile(mask), true);
}

void TerrainView::DrawFeatures2D(int x, int y) {
    if (HasHexOverlay(x, y))
        DrawSprite(terrain2D, HexCentreX(x, y), HexCentreY(x, y), kCellWidth, kCellHeight,
                   kCellWidth * TileVariant(x, y, 6), kCellHeight * 24, true);
    // Waterways come before the hexside features and rail after them, so a railway runs over a
    // stream or hedge in the same hex.
    DrawWaterway2D(x, y, kLayerGully, kLayerStream, gully2D);
    DrawWaterway2D(x, y, kLayerStream, kLayerGully, streams2D);
    const struct {
        int layer, row;
        bool all;
    } layers[] = {{kLayerTankDitch, 0, false}, {kLayerWall, 2, false},     {kLayerHedge, 1, false},
                  {kLayerDune, 9, false},      {kLayerHedgeRow, 8, false}, {kLayerEmbank, 6, true},
                  {kLayerFence, 10, false},    {kLayerDike, 11, false},    {kLayerReef, 12, false}};
    for (const auto& l : layers)
        DrawHexsideLayer2D(x, y, l.layer, l.row, l.all);
    if (!IsWet(TerrainAt(x, y)))
        DrawLinearFeature2D(x, y, kLayerRail, kLayerRail, rail2D);
}

void TerrainView::DrawCliffs2D(int x, int y) {
    DrawHexsideLayer2D(x, y, kLayerCliff, 5, true);
    DrawHexsideLayer2D(x, y, kLayerHigh, 3, false);
    DrawHexsideLayer2D(x, y, kLayerEscarp, 7, true);
}

void TerrainView::DrawHexsideLayer2D(int x, int y, int layer, int firstRow, bool allSides) {
    DrawSideCells2D(x, y, MaskAt(x, y, layer), firstRow, allSides);
}

void TerrainView::DrawSideCells2D(int x, int y, int mask, int firstRow, bool allSides) {
    if (mask == 0)
        return;
    // Features lying on the shared edge use the parity tables, so one of the two hexes draws them.
    // With allSides each hex draws every side its own mask names.
    const int* table = allSides ? kAllSides : x % 2 == 0 ? kEvenColumnSides : kOddColumnSides;
    const int offset = HalfSize() ? 5 : 10;
    const int cx = HexCentreX(x, y), cy = HexCentreY(x, y);
    for (int d = 0; d < 6; ++d) {
        const int c = table[d];
        if (!(mask & (1 << d)) || c < 0)
            continue;
        // Cells 0, 3 and 4 are the S, SE and SW sides and move down; the others move up. The
        // offset is halved by hand because the sheet pair halves sizes and source points but not
        // the centre.
        const bool low = c == 0 || c == 3 || c == 4;
        DrawSprite(sides2D, cx, low ? cy + offset : cy - offset, kCellWidth, kCellHeight,
                   kCellWidth * (c % 6), kCellHeight * (firstRow + c / 6), true);
    }
}

void TerrainView::DrawVegetation2D(int x, int y) {
    const int t = TerrainAt(x, y);
    const bool opening =
        t == kTerrainTrees || t == kTerrainSwamp || t == kTerrainJungle || t == kTerrainVillage;
    // With lines through the hex, a tile with gaps along them is used so the roads below stay
    // visible. Alternate art has no such tiles and goes to the plain cell.
    if (opening && LinearFeatureMask(x, y) != 0 && !UsesAltTerrainArt(x, y)) {
        const SpriteSheetPair& sheet = t == kTerrainJungle    ? jungle2D
                                       : t == kTerrainVillage ? villages2D
                                                              : trees2D;
        DrawTile(sheet, x, y, PickOpeningTile(x, y), true);
        return;
    }
    DrawTerrainArt2D(x, y);
}

void TerrainView::DrawTerrainArt2D(int x, int y) {
    const bool alt = UsesAltTerrainArt(x, y);
    int column = kCellWidth * TileVariant(x, y, 6);
    int row = -1;
    switch (TerrainAt(x, y)) {
    case kTerrainOrchard:
        row = alt ? 27 : 21;
        break;
    case kTerrainTrees:
    case kTerrainSwamp:
        // Trees and jungle have two rows of ordinary art, here 3 and 4, so these hexes draw from
        // twelve cells instead of six.
        row = alt ? 25 : 3 + TileVariant(x, y, 2);
        break;
    case kTerrainJungle:
        row = alt ? 26 : 12 + TileVariant(x, y, 2);
        break;
    case kTerrainRough:
        row = 32;
        break;
    case kTerrainVillage:
        row = alt ? 28 : 6;
        break;
    case kTerrainTown:
        row = alt ? 29 : 7;
        break;
    case kTerrainCity:
        row = alt ? 30 : 5;
        break;
    case kTerrainIndustrial:
        row = alt ? 31 : 19;
        break;
    case kTerrainImpassible:
        row = 23;
        column = 0;
        break;
    default:
        return;
    }
    DrawSprite(terrain2D, HexCentreX(x, y), HexCentreY(x, y), kCellWidth, kCellHeight, column,
               kCellHeight * row, true);
}

void TerrainView::DrawBridges2D(int x, int y) {
    if (!IsWet(TerrainAt(x, y)))
        return;
    auto roadOn = [&](int sides) {
        for (int layer = kLayerTrail; layer <= kLayerRail; ++layer)
            if (MaskAt(x, y, layer) & sides)
                return true;
        return false;
    };
    int b = -1;
    // A road on either end of an axis is enough. The axes are tried in order, so N-S wins when
    // roads cross, and the hex gets one bridge.
    if (roadOn(HexsideSet::N | HexsideSet::S))
        b = 0;
    else if (roadOn(HexsideSet::NE | HexsideSet::SW))
        b = 1;
    else if (roadOn(HexsideSet::SE | HexsideSet::NW))
        b = 2;
    if (b < 0)
        return;
    const bool alt = UsesAltTerrainArt(x, y);
    // Each row holds two kinds of three axes each: trail and secondary in the low row, primary and
    // rail in the high one. A primary bridge on the NE-SW axis with ordinary art is column 1 of
    // row 16.
    const int low = alt ? 17 : 15, high = alt ? 18 : 16;
    int column = b, row = low; // trail bridge
    if (hexMap->IsSecondaryBridge(x, y)) {
        column = b + 3;
        row = low;
    } else if (hexMap->IsPrimaryBridge(x, y)) {
        column = b;
        row = high;
    } else if (hexMap->IsRailBridge(x, y)) {
        column = b + 3;
        row = high;
    }
    DrawSprite(terrain2D, HexCentreX(x, y), HexCentreY(x, y), kCellWidth, kCellHeight,
               kCellWidth * column, kCellHeight * row, true);
}

void TerrainView::DrawHexsideMarkers(int x, int y) {
    // Draws from the sheet directly instead of through DrawSprite, because the symbol cell and its
    // source point are the same in both sizes and must not be halved.
    const BitmapSurface* sheet = HalfSize() ? symbols2D.half.get() : symbols2D.full.get();
    if (!sheet)
        return;
    const int cx = HexCentreX(x, y), cy = HexCentreY(x, y), Hh = HalfHexHeight();
    const int hp = HalfColumnPitch();
    // Three sides per hex are enough: the other three are the N, NE and SE sides of its
    // neighbours.
    const struct {
        int direction;
        Point at;
    } sides[] = {{HexsideSet::N, {cx, cy - Hh}},
                 {HexsideSet::NE, {cx + hp, cy - Hh / 2}},
                 {HexsideSet::SE, {cx + hp, cy + Hh / 2}}};
    for (const auto& s : sides)
        if (IsHexsideMarked(x, y, s.direction))
            sheet->DrawTo(Rect::FromSize(s.at.x - kSymbolCell / 2, s.at.y - kSymbolCell / 2,
                                         kSymbolCell, kSymbolCell),
                          *this, {64, 192}, true);
}

void TerrainView::DrawHexMark(int x, int y, bool toTerrain) {
    // The centre is rounded down to an even y, 101 to 100, in both branches below.
    const int cy = HexCentreY(x, y);
    if (Is3D(viewMode)) {
        // Column 1 of the full-size ground sheet, column 2 of the half-size one.
        DrawSprite(ground3D, HexCentreX(x, y), (cy % 2 ? cy - 1 : cy) + ObjectOffset3D(), 200, 124,
                   HalfSize() ? 400 : 200, 124 * 17, toTerrain);
        return;
    }
    DrawSprite(terrain2D, HexCentreX(x, y), cy % 2 ? cy - 1 : cy, kCellWidth, kCellHeight,
               kCellWidth * (HalfSize() ? 2 : 1), kCellHeight * 23, toTerrain);
}

void TerrainView::DrawTrenchLines2D(int x, int y, int mask) {
    // Goes to the composite buffer only, so the next recompose of this area wipes the lines and
    // they must be drawn again.
    DrawTile(trench2D, x, y, MaskTile(mask), false);
}

void TerrainView::DrawOutlines(const Rect& mapRect) {
    DrawHexEdges(mapRect, outlinePen, false);
}

void TerrainView::DrawContours(const Rect& mapRect) {
    DrawHexEdges(mapRect, contourPen, true);
}

// Outlines draw every segment of each hex's contour polyline and its bottom edge when the
// edge belongs to the hex; contours only the segments (and bottom edge) flagged for drawing.
void TerrainView::DrawHexEdges(const Rect& mapRect, const Pen& pen, bool flaggedOnly) {
    int fx = 0, fy = 0, cols = 0, rows = 0;
    PixelRectToHexRange(mapRect.left, mapRect.top, mapRect.Width(), mapRect.Height(), fx, fy, cols,
                        rows);
    MapBufferDC dc(*this, true);
    dc.SetPen(pen);
    auto line = [&](Point a, Point b) {
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
    };
    Contour c;
    for (int x = fx; x < fx + cols; ++x)
        for (int y = fy; y < fy + rows; ++y) {
            ContourPolyline(x, y, c);
            // Outlines take the whole polyline in one call. Contours go segment by segment, and a
            // segment with no entry in the draw flags counts as not flagged.
            if (!flaggedOnly)
                dc.Polyline(c.points);
            else
                for (std::size_t k = 0; k + 1 < c.points.size(); ++k)
                    if (k < c.draw.size() && c.draw[k])
                        line(c.points[k], c.points[k + 1]);
            Point from, to;
            bool draw = false;
            const bool belongs = BottomEdge(x, y, from, to, draw);
            if (flaggedOnly ? draw : belongs)
                line(from, to);
        }
}

// ---- Hot spot, compass, labels ----

void TerrainView::DrawHotSpot() {
    if (!hexMap->Contains(hotSpot.x, hotSpot.y))
        return;
    // In 3D the outline is clipped to the hex's own region. The canvas lives in an inner block so
    // that it is gone before the clip is removed.
    const bool clip = Is3D(viewMode);
    if (clip)
        PushClipRegion(HotSpotClipRegion(hotSpot.x, hotSpot.y), false);
    {
        ClientBufferDC dc(*this, false);
        dc.SetViewportOrigin({-ScrollOffsetX(), -ScrollOffsetY()});
        dc.SetPen(hotSpotPen);
        dc.Polyline(InsetOutline(hotSpot.x, hotSpot.y));
    }
    // Drawing also records the outline as visible, which keeps the flag true for callers that draw
    // it outside the blink.
    hotSpotShown = true;
    if (clip)
        PushClipRegion(nullptr, false);
}

void TerrainView::DrawCompass() {
    if (!showLocationLabels || Is3D(viewMode) ||
        !hexMap->Contains(compassAnchor.x, compassAnchor.y))
        return;
    const int ax = compassAnchor.x, ay = compassAnchor.y;
    // The symbol sits on the anchor hex and the words on its neighbours, so a neighbour off the
    // map simply has no word. For orientation 2 the N neighbour reads "E".
    DrawSprite(symbols2D, HexCentreX(ax, ay), HexCentreY(ax, ay), kSymbolCell, kSymbolCell, 192,
               192, false);
    const int orientation = hexMap->Compass();
    if (orientation < 0 || orientation > 7)
        return; // a damaged orientation names no directions
    ClientBufferDC dc(*this, false);
    dc.SetFont(labelFonts[viewMode == ViewMode::Normal2D ? 1 : 0]);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextAlign(TextAlign::Baseline | TextAlign::Centre);
    for (int d = 0; d < 6; ++d) {
        int nx = 0, ny = 0;
        if (!NeighbourOf(*hexMap, ax, ay, 1 << d, nx, ny))
            continue;
        const std::string word = kCompassWords[orientation][d];
        const Size e = dc.TextExtent(word);
        const int px = HexCentreX(nx, ny) - ScrollOffsetX();
        const int py = HexCentreY(nx, ny) - ScrollOffsetY();
        // The box reaches a quarter of the text height below the baseline at py + e.height / 2,
        // which leaves room for descending letters.
        dc.Rectangle({px - e.width / 2 - 2, py - e.height / 2, px + e.width / 2 + 2,
                      py - e.height / 2 + e.height + e.height / 4});
        dc.TextOut(px, py + e.height / 2, word);
    }
}

void TerrainView::DrawLocationLabels(Canvas& dc) {
    const Size c = ClientSize();
    const int ox = ScrollOffsetX(), oy = ScrollOffsetY();
    for (const MapLabel& label : hexMap->Labels()) {
        // Label positions have fractions. The cast turns -0.5 into 0, which would pass Contains,
        // so negative values are tested separately.
        if (!hexMap->Contains(static_cast<int>(label.x), static_cast<int>(label.y)) ||
            label.x < 0 || label.y < 0)
            continue;
        const int px = PointX(label.x), py = PointY(label.x, label.y);
        // A label is kept up to one window size outside the view, because text that starts off
        // screen can still reach into it.
        if (px < ox - c.width || px > ox + 2 * c.width || py < oy - c.height ||
            py > oy + 2 * c.height)
            continue;
        DrawLabel(dc, label);
    }
}

void TerrainView::DrawLabel(Canvas& dc, const MapLabel& label) {
    const int lx = PointX(label.x) - ScrollOffsetX();
    const int ly = PointY(label.x, label.y) - ScrollOffsetY();
    dc.Save();
    const bool full = viewMode == ViewMode::Normal2D || viewMode == ViewMode::Normal3D;
    // Full-size views use the next larger font, and the clamp keeps both that step and a bad font
    // number inside the table.
    const int font = std::clamp(label.font + (full ? 1 : 0), 0, kLabelFontCount - 1);
    dc.SetFont(labelFonts[font]);
    // An alignment outside 0..2 counts as left. The plus sign goes on the side of the text that
    // touches the map point, so it marks the place; centred labels have none.
    const int alignment = label.alignment >= 0 && label.alignment <= 2 ? label.alignment : 0;
    std::string text = label.text.str();
    unsigned align = TextAlign::Baseline;
    if (alignment == 0) {
        text = "+ " + text;
        align |= TextAlign::Left;
    } else if (alignment == 1) {
        align |= TextAlign::Centre;
    } else {
        text += " +";
        align |= TextAlign::Right;
    }
    dc.SetTextAlign(align);
    const Size e = dc.TextExtent(text);
    // The box follows the alignment so that it starts five pixels left of the text; its width adds
    // ten, which leaves five on the right.
    const int left = alignment == 0   ? lx - 5
                     : alignment == 1 ? lx - e.width / 2 - 5
                                      : lx - e.width - 5;
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetBackgroundColour(Rgb(255, 255, 255));
    // This style replaces the box with a halo: the text is written four times in white, one pixel
    // off on each diagonal, and the coloured text then goes on top.
    if (altLabelStyle) {
        dc.SetTextColour(Rgb(255, 255, 255));
        for (Point p : {Point{lx + 1, ly - 1}, Point{lx - 1, ly - 1}, Point{lx + 1, ly + 1},
                        Point{lx - 1, ly + 1}})
            dc.TextOut(p.x, p.y, text);
    } else {
        dc.Rectangle({left, ly - e.height, left + e.width + 10, ly + e.height / 2});
    }
    const int colour = label.colour >= 0 && label.colour <= 2 ? label.colour : 0;
    dc.SetTextColour(kLabelColours[colour]);
    dc.TextOut(lx, ly, text);
    dc.Restore();
}

// ---- Options and state ----

void TerrainView::MoveHotSpot(int x, int y) {
    if (!hexMap->Contains(x, y))
        return;
    if (HexPos(x, y) != hotSpot) {
        const HexPos old = hotSpot;
        // The position changes before the old hex is redrawn, so that hex is recomposed without
        // the outline. Setting the flag makes the outline appear at its new place at once,
        // whatever the blink phase.
        hotSpot = {x, y};
        hotSpotShown = true;
        RedrawHex(old.x, old.y);
    }
    RedrawHex(hotSpot.x, hotSpot.y);
}

void TerrainView::SetBlinkHotSpot(bool on) {
    blinkHotSpot = on;
    if (on) {
        StartTimer(kBlinkTimer, kBlinkPeriodMs);
        return;
    }
    // Turning the blink off must leave the outline visible, even if the last tick hid it.
    StopTimer(kBlinkTimer);
    hotSpotShown = true;
    if (CompositeBuffer()) {
        // Waiting recomposes are carried out first, since one done later could wipe the outline
        // drawn straight into the composite buffer.
        FlushDrawing();
        DrawHotSpot();
        PresentAll();
    }
}

void TerrainView::ShowLocationLabels(bool on) {
    showLocationLabels = on;
    if (on) {
        // Puts the compass near the top left of the view, avoiding row 0. At hPos 4, vPos 0 the
        // anchor is (5, 1); at hPos 3, vPos 0 the even column 4 gives row 0, which becomes 1.
        const int column = hPos + 1;
        int row = column % 2 ? vPos + 1 : vPos;
        if (row == 0)
            row = 1;
        compassAnchor = {column, row};
    }
    // Labels and compass exist in the composite buffer alone, so the terrain need not be rendered
    // again.
    Redraw(false);
}

void TerrainView::ShowHexOutlines(bool on) {
    showHexOutlines = on;
    // Outlines are part of the terrain buffer, so switching them needs a full render.
    RedrawAll();
}

void TerrainView::ShowMapContours(bool on) {
    showMapContours = on;
    RedrawAll();
}

void TerrainView::SetAltLabelStyle(bool on) {
    altLabelStyle = on;
    RedrawAll();
}

void TerrainView::SetGroundCondition(int condition, bool redraw) {
    if (condition == groundCondition)
        return;
    groundCondition = condition;
    // Only the ground sheets depend on the condition; the 3D ones are replaced if they were loaded
    // before. With redraw false the old picture stays until the caller redraws.
    Load2DGround();
    if (loaded3D)
        Load3DGround();
    InvalidateJumpMap();
    if (redraw)
        RedrawAll();
}

void TerrainView::ResetView() {
    FlushDrawing();
    InvalidateJumpMap();
    // The hot spot is reset before the scroll ranges because UpdateScrollRanges scrolls to it.
    // Painting is off meanwhile, so the scroll does not draw a view that RedrawAll is about to
    // replace.
    hotSpot = {0, 0};
    targetHex = {0, 0};
    paintingEnabled = false;
    recordedWidth = recordedHeight = 0;
    UpdateScrollRanges();
    paintingEnabled = true;
    compassAnchor = {1, 1};
    // The sheets are reloaded only when the climate differs from the one they were loaded for.
    if (hexMap->Climate() != loadedArtSet) {
        loadedArtSet = hexMap->Climate();
        Load2DSheets();
    }
    RedrawAll();
}

void TerrainView::SetViewMode(ViewMode mode, int centreX, int centreY) {
    // Waiting rectangles are in the old mode's map pixels, so they must be drawn before the mode
    // changes.
    FlushDrawing();
    paintingEnabled = false;
    recordedWidth = recordedHeight = 0;
    viewMode = mode;
    if (Is3D(mode))
        Load3DSheets();
    // This scrolls to the hot spot, so the requested centre is applied after it. Painting stays
    // off until both are done, which leaves one redraw at the end.
    UpdateScrollRanges();
    int c = 0, r = 0;
    VisibleHexCount(c, r);
    SetColumnPos(centreX - c / 2);
    SetRowPos(centreY - r / 2);
    paintingEnabled = true;
    // Loading the 3D art can take longer than a blink: the blink that fell due meanwhile
    // would hide the outline the moment the new picture appears. The new 3D view shows the
    // hot spot for a whole blink instead.
    if (blinkHotSpot && Is3D(mode)) {
        hotSpotShown = true;
        StartTimer(kBlinkTimer, kBlinkPeriodMs);
    }
    RedrawAll();
}

// Counts the hexes sure to be in view, leaving out those cut at the edges: 800 x 600 pixels with a
// pitch and height of 100 give 7 columns and 4 rows. The clamp gives 0 for a tiny window and the
// map's size for a huge one.
void TerrainView::VisibleHexCount(int& columns, int& rows) const {
    const Size c = ClientSize();
    columns = std::clamp(c.width / ColumnPitch() - 1, 0, static_cast<int>(hexMap->Width()));
    rows = std::clamp(c.height / HexHeight() - 2, 0, static_cast<int>(hexMap->Height()));
}

void TerrainView::CentredScrollPos(int x, int y, int& column, int& row) const {
    int c = 0, r = 0;
    VisibleHexCount(c, r);
    // Half the visible count is taken off to find the first column: x = 10 with 7 columns visible
    // gives 7. Near the map's edges the clamp wins and the hex is off centre.
    column = std::clamp(x - c / 2, 0, std::max(0, hMax));
    row = std::clamp(y - r / 2, 0, std::max(0, vMax));
}

void TerrainView::UpdateScrollRanges() {
    int c = 0, r = 0;
    VisibleHexCount(c, r);
    // The ranges are set before CentredScrollPos, which clamps to hMax and vMax. Each call ends by
    // scrolling to the hot spot, so callers wanting another position must set it afterwards.
    SetHorizontalRange(ColumnPitch(), hexMap->Width() - c);
    SetVerticalRange(HexHeight(), hexMap->Height() - r);
    int column = 0, row = 0;
    CentredScrollPos(hotSpot.x, hotSpot.y, column, row);
    ScrollTo(column, row);
}
