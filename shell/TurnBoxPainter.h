#pragma once
// The picture of the turn box: the 266 x 137 strip of "TurnBox.bmp" for the side to move
// (side 0's strip on top, side 1's below it), with the current turn and the last turn
// printed on it in gold.

#include <cstdint>

#include "platform/Colour.h"
#include "platform/Font.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

namespace TurnBoxPainter {

constexpr int kWidth = 266;
constexpr int kHeight = 137;
// Where the numbers stand: centred horizontally on x, their top at y.
constexpr Point kTurnAt{44, 115};
constexpr Point kLastTurnAt{78, 115};
constexpr Colour kTextColour = Rgb(255, 204, 0);

Font TextFont(); // "MS Sans Serif", 14 pixels, normal weight

// Paints the box into `out` (at least kWidth x kHeight) at (0, 0). A side outside 0 and 1
// or a picture without that strip leaves the strip black; the numbers are always drawn.
void Paint(Surface& out, const Surface& picture, std::int32_t side, std::int32_t turn,
           std::int32_t lastTurn);

} // namespace TurnBoxPainter
