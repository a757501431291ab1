#pragma once
// One run of drawing requests to the map view and the unit panel shown as its end result:
// while the scope lives, both windows gather what they are asked (hex redraws, scrolls, the
// panel's refreshes) and draw it once when the scope ends or at Flush. The panel goes
// first, since its selection callback may ask the map to redraw. Scopes nest; the
// outermost end draws.

class TerrainView;
class UnitPanel;

class DeferredDrawing {
public:
    DeferredDrawing(TerrainView& map, UnitPanel& panel);
    ~DeferredDrawing();
    DeferredDrawing(const DeferredDrawing&) = delete;
    DeferredDrawing& operator=(const DeferredDrawing&) = delete;

    // Draws and presents what was gathered so far; the scope goes on gathering.
    void Flush();
    // The same for two windows outside a scope.
    static void Flush(TerrainView& map, UnitPanel& panel);

private:
    TerrainView& map_;
    UnitPanel& panel_;
};
