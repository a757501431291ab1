/*
 * Picks the sheet for the view size and draws one cell of it centred on a map point, doing nothing
 * when that sheet is null.
 */
#include "display/SpriteSheetPair.h"

#include "display/DirectDrawWindow.h"

void SpriteSheetPair::Draw(DirectDrawWindow& window, bool halfSize, int cx, int cy, int w, int h,
                           int sx, int sy, bool toTerrain) const {
    const BitmapSurface* sheet = halfSize ? half.get() : full.get();
    if (!sheet)
        return;
    if (halfSize) {
        w /= 2;
        h /= 2;
        sx /= 2;
        sy /= 2;
    }
    sheet->DrawTo(Rect::FromSize(cx - w / 2, cy - h / 2, w, h), window, {sx, sy}, toTerrain);
}
