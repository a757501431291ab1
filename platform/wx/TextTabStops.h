#pragma once
// Tab stops of a multi-line text control at exact pixels. The toolkit takes them in tenths
// of a millimetre and turns them back into pixels by the X screen's size in pixels and in
// millimetres (which need not agree with the screen's nominal resolution): the same measure
// is used here, rounded up against the toolkit's rounding down, so that stop i falls on
// i x spacing pixels.

#include <wx/dynarray.h>

// `count` stops, every `spacing` pixels, in the tenths of a millimetre the toolkit takes.
wxArrayInt TabStopsEvery(int spacing, int count);
