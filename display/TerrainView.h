#pragma once
// The map view's terrain layer: loads the terrain sprite sheets of the map's art set,
// renders the terrain of any map rectangle into the terrain buffer, composes the visible
// picture (terrain copied into the composite buffer, then what the higher layers draw, the
// hot spot, the compass and the location labels), keeps the blinking hot spot, sets the
// scroll ranges from the map size and offers RedrawHex, the repaint after a hex changed.
//
// Sheets are looked up in the working folder first, then under the program's data folder;
// a sheet missing in both draws nothing, silently.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/HexGeometryView.h"
#include "display/MaskedBitmap.h"
#include "display/SpriteSheetPair.h"
#include "platform/Font.h"
#include "platform/Pen.h"
#include "platform/Region.h"

class TerrainView : public HexGeometryView {
public:
    static constexpr int kBlinkTimer = 0;
    static constexpr unsigned kBlinkPeriodMs = 500;
    static constexpr int kCellWidth = 76;
    static constexpr int kCellHeight = 62;
    static constexpr int kSymbolCell = 64;
    static constexpr int kLabelFontCount = 5;

    explicit TerrainView(const HexMap& map);
    ~TerrainView() override;

    int OnCreate() override;
    void OnSize(int width, int height) override;
    void OnTimer(int id) override;

    void ScrollBuffersX(int dx) override;
    void ScrollBuffersY(int dy) override;
    void RedrawAll() override;
    void BeforeScroll() override;

    // Deferred drawing, for a run of requests of which only the end result is worth
    // showing (one step of the computer opponent): while deferred, hex redraws and whole
    // redraws are gathered, and ScrollToHex moves the position without touching the
    // buffers. FlushDrawing then catches the buffers up with the position, composes every
    // gathered rectangle once (overlapping ones joined, the part off the screen left out)
    // and presents them. The picture finally shown is the one the requests would have drawn
    // one by one. Begin and End nest; the outermost End flushes.
    void BeginDeferredDrawing();
    void EndDeferredDrawing();
    void FlushDrawing();
    bool DrawingDeferred() const { return deferDepth_ > 0; }
    // Flushes and draws at once until resumed with the depth returned (around work that
    // may show a modal box or wait for the player).
    int SuspendDeferredDrawing();
    void ResumeDeferredDrawing(int depth);

    // The layers' virtual operations.
    virtual void PaintRect(const Rect& mapRect, bool renderTerrain);
    virtual void DrawLocationLabels(Canvas& dc);
    virtual bool IsHexsideMarked(int x, int y, int direction) const;
    virtual bool UsesAltTerrainArt(int x, int y) const;
    virtual bool HasHexOverlay(int x, int y) const;
    virtual void ResetView();
    virtual void MoveHotSpot(int x, int y);
    virtual void InvalidateJumpMap();

    // Sheets. Both null until loaded (and when the files are missing).
    void Load2DSheets();
    void Load2DGround();
    // The ground sheet's base name ("2D" or "3D" prefix) for the ground condition: Soft,
    // Mud (Soft when the Mud sheet is found nowhere), Snow for snow and frost, else Normal.
    std::string GroundSheet(const std::string& prefix) const;
    // The 3D sheets, once, the first time a 3D mode is shown in a created window.
    void Load3DSheets();
    void Load3DGround();
    bool Has3DSheets() const { return loaded3D; }
    // The full-size 2D symbol sheet of the last load, for the unit panel.
    const BitmapSurface* SymbolSurface() const { return symbols2D.full.get(); }
    // The 2D symbol sheet as a masked bitmap, made at construction, for dialogs and lists.
    const MaskedBitmap* SymbolBitmap() const { return symbolBitmap.get(); }

    // The path of an art file ("Map/2DTrees100.bmp"): in the working folder, else under the
    // program's data folder; nothing when it is in neither.
    static std::optional<std::string> FindArtFile(const std::string& name);
    // A found file loaded and keyed by its first pixel; null when it is not found.
    static std::unique_ptr<BitmapSurface> LoadArtSurface(const std::string& name);
    static std::unique_ptr<BitmapSurface> LoadKeyedSurface(const std::optional<std::string>& path);
    // The map sheet's file: the climate's folder first, then "Map/".
    std::optional<std::string> FindMapSheet(const std::string& fileName) const;
    std::unique_ptr<BitmapSurface> LoadSurface(const std::string& fileName) const;
    std::unique_ptr<MaskedBitmap> LoadMaskedBitmap(const std::string& fileName) const;

    // Drawing.
    void Redraw(bool renderTerrain);
    void RedrawHex(int x, int y);
    void RedrawAround(int x, int y, bool renderTerrain);
    void ComposeRect(const Rect& mapRect, bool renderTerrain);
    void RenderTerrain(const Rect& mapRect);
    void DrawSprite(const SpriteSheetPair& pair, int cx, int cy, int w, int h, int sx, int sy,
                    bool toTerrain);
    void DrawHexMark(int x, int y, bool toTerrain);
    void DrawTrenchLines2D(int x, int y, int mask);

    // The 3D views (the 3D terrain source file).
    void DrawHexRange3D(int firstX, int firstY, int columns, int rows);
    void DrawHex3D(int x, int y);
    int ObjectOffset3D() const;
    int SpriteScale(int n) const;
    // Clip regions in client pixels that keep a higher hex in front covering this one.
    void SubtractRaisedNeighbours(int x, int y, Region& region) const;
    std::unique_ptr<Region> HexClipRegion3D(int x, int y) const;
    std::unique_ptr<Region> HotSpotClipRegion(int x, int y) const { return HexClipRegion3D(x, y); }
    std::unique_ptr<Region> UnitClipRegion3D(int x, int y) const;

    // Options.
    void SetBlinkHotSpot(bool on);
    void ShowLocationLabels(bool on);
    void ShowHexOutlines(bool on);
    void ShowMapContours(bool on);
    bool MapContoursShown() const { return showMapContours; }
    void SetAltLabelStyle(bool on);
    void SetGroundCondition(int condition, bool redraw);
    void SetViewMode(ViewMode mode, int centreX, int centreY);

    // Geometry of the scroll position.
    void VisibleHexCount(int& columns, int& rows) const;
    void CentredScrollPos(int x, int y, int& column, int& row) const;
    void UpdateScrollRanges();

    int TileVariant(int x, int y, int n) const;
    int PickOpeningTile(int x, int y) const;
    static int MaskTile(int mask);
    // The direction mask of a linear-feature tile; 0 past the table.
    static int TileMask(int tile);
    int ElevationLevel(int x, int y) const { return Level(x, y); }
    int TerrainAt(int x, int y) const;
    int MaskAt(int x, int y, int layer) const;
    int LinearFeatureMask(int x, int y) const;

    HexPos HotSpot() const { return hotSpot; }
    HexPos TargetHex() const { return targetHex; }
    HexPos CompassAnchor() const { return compassAnchor; }
    int GroundCondition() const { return groundCondition; }
    bool HotSpotShown() const { return hotSpotShown; }
    bool PaintingEnabled() const { return paintingEnabled; }
    bool LocationLabelsShown() const { return showLocationLabels; }
    bool Has2DTrenchSheet() const { return trench2D.full || trench2D.half; }
    const SpriteSheetPair& Symbols2D() const { return symbols2D; }
    const SpriteSheetPair& Terrain2D() const { return terrain2D; }
    const SpriteSheetPair& Ground2D() const { return ground2D; }

protected:
    void DrawHotSpot();
    // Whether the hot spot's outline reaches into the map rectangle.
    bool HotSpotNear(const Rect& mapRect) const;
    void DrawCompass();
    void DrawLabel(Canvas& dc, const MapLabel& label);
    void FillOutsideMap(const Rect& mapRect);
    void DrawHexRange2D(int firstX, int firstY, int columns, int rows);
    void DrawGround2D(int x, int y);
    void DrawWater2D(int x, int y);
    void DrawRoads2D(int x, int y);
    void DrawLinearFeature2D(int x, int y, int layerA, int layerB, const SpriteSheetPair& pair);
    void DrawWaterway2D(int x, int y, int layerA, int layerB, const SpriteSheetPair& pair);
    void DrawFeatures2D(int x, int y);
    void DrawHexsideLayer2D(int x, int y, int layer, int firstRow, bool allSides);
    void DrawSideCells2D(int x, int y, int mask, int firstRow, bool allSides);
    void DrawVegetation2D(int x, int y);
    void DrawTerrainArt2D(int x, int y);
    void DrawCliffs2D(int x, int y);
    void DrawBridges2D(int x, int y);
    void DrawHexsideMarkers(int x, int y);
    void DrawTile(const SpriteSheetPair& pair, int x, int y, int tile, bool toTerrain);
    void DrawOutlines(const Rect& mapRect);
    void DrawContours(const Rect& mapRect);
    void DrawHexEdges(const Rect& mapRect, const Pen& pen, bool flaggedOnly);
    void ScrollStrip(Orientation o, int d);
    bool IsWet(int terrain) const { return terrain == 1 || terrain == 19; }
    // While drawing is deferred: catches the buffers up with the position and composes
    // what was gathered, keeping it to present, so that drawing straight into the buffers
    // may follow. The box of map pixels given is presented with the rest at the flush.
    void SettleDrawing();
    void PresentLater(const Rect& mapRect);
    // While deferred: something drawn straight over the picture (a floating text), in the
    // box of map pixels given. It is drawn by DrawOverlay over the gathered composition at
    // the flush, unless a later request repaints the box: then the composition shows it
    // as that repaint would have.
    void DeferOverlay(const Rect& box, const Rect& presented);
    virtual void DrawOverlay() {}
    // While deferred: moves the scroll position, leaving the buffers where they are until
    // the flush.
    void MovePositionDeferred(int column, int row);
    bool HalfSize() const { return IsHalfSize(viewMode); }
    void LoadPair(SpriteSheetPair& pair, const std::string& base) const;

    Pen hotSpotPen{PenStyle::Solid, 2, Rgb(255, 0, 0)};
    SpriteSheetPair symbols2D, ground2D, terrain2D, trees2D, jungle2D, villages2D, trails2D,
        streams2D, gully2D, primary2D, secondary2D, trench2D, rail2D, sides2D;
    Brush blackBrush{BrushStyle::Solid, Rgb(0, 0, 0)};
    Pen outlinePen{PenStyle::Solid, 1, Rgb(99, 99, 99)};
    Pen contourPen{PenStyle::Solid, 2, Rgb(64, 32, 0)};
    Font labelFonts[kLabelFontCount];
    bool showLocationLabels = false;
    bool showHexOutlines = true;
    bool showMapContours = false;
    bool blinkHotSpot = true;
    bool hotSpotShown = true;
    bool paintingEnabled = true;
    int recordedWidth = 0;
    int recordedHeight = 0;
    HexPos compassAnchor{1, 1};
    bool altLabelStyle = false;
    HexPos hotSpot{0, 0};
    HexPos targetHex{0, 0};
    int groundCondition = 0;
    int loadedArtSet = 0;
    std::unique_ptr<MaskedBitmap> symbolBitmap;
    // The 3D pairs: ground (by condition), water, trees (snow trees under snow and frost),
    // terrain, the seven lines, bridges, shore pieces, cliff faces and hexside features.
    SpriteSheetPair ground3D, water3D, trees3D, terrain3D, trails3D, secondary3D, primary3D, rail3D,
        streams3D, gully3D, trench3D, bridges3D, edges3D, hexSides3D, sides3D;
    bool loaded3D = false;

private:
    const SpriteSheetPair& Sheet3D(int sheet) const;
    // Adds a box of map pixels to a list, joining it with the boxes it overlaps when the
    // joint box is not much larger than the parts.
    static void AddJoined(std::vector<Rect>& boxes, Rect r);
    Rect VisibleMapRect() const;
    // Moves the buffers' picture from the position to another one.
    void ShiftTo(Point position);

    int deferDepth_ = 0;
    std::vector<Rect> pendingComposes_; // map pixels, composed without rendering terrain
    std::vector<Rect> pendingPresents_; // map pixels, composed already
    bool pendingWhole_ = false;         // the whole view, as Redraw
    bool pendingWholeTerrain_ = false;
    // The position the buffers show, while the position has moved ahead of them.
    std::optional<Point> drawnPosition_;
    std::optional<Rect> overlayBox_, overlayPresented_;
    void AddPendingCompose(const Rect& r);
};
