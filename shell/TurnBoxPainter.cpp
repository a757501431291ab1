/*
 * Paints in layers, each over the last: black over the whole box, the side's strip of the picture,
 * then the two numbers as transparent text, so that the strip shows between the digits.
 */
#include "shell/TurnBoxPainter.h"

#include <string>

#include "platform/Canvas.h"

namespace TurnBoxPainter {

namespace {

// One number, centred horizontally on the point, its top at the point.
void Number(Canvas& canvas, Point at, std::int32_t value) {
    canvas.TextOut(at.x, at.y, std::to_string(value));
}

} // namespace

Font TextFont() {
    Font font;
    font.face = "MS Sans Serif";
    font.height = 14;
    font.weight = Font::kNormal;
    return font;
}

void Paint(Surface& out, const Surface& picture, std::int32_t side, std::int32_t turn,
           std::int32_t lastTurn) {
    const Rect box = Rect::FromSize(0, 0, kWidth, kHeight);
    out.Fill(box, Rgb(0, 0, 0));
    // Side 1's strip starts at row 137, so it needs a picture at least 274 rows high; with a
    // shorter one the black fill stays.
    if ((side == 0 || side == 1) && picture.Height() >= (side + 1) * kHeight)
        out.Blit(box, picture, Point{0, side * kHeight});
    Canvas canvas(out);
    canvas.SetFont(TextFont());
    canvas.SetTextColour(kTextColour);
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    canvas.SetTextAlign(TextAlign::Centre | TextAlign::Top);
    Number(canvas, kTurnAt, turn);
    Number(canvas, kLastTurnAt, lastTurn);
}

} // namespace TurnBoxPainter
