#pragma once
// The game's toolbar pictures: one 20 x 20 glyph a command of the game's toolbar layouts,
// drawn on white (the button face, which the toolbar keys out). The toolbar greys a
// disabled button by blanking every other pixel, so the glyphs keep to filled shapes and
// strokes of at least 1.5 pixels.

#include <cairo.h>

namespace artgen {

// Draws the glyph of command `id` into the 20 x 20 box at the origin. A command without a
// glyph of its own gets a grey roundel with the id's last two digits, and false.
bool DrawGameToolbarGlyph(cairo_t* cr, int id);

} // namespace artgen
