#pragma once
// How wide a dialog makes its list boxes and trees: wide enough for the longest row, as far
// as the dialog stays on the screen it opens on; a longer row scrolls sideways.

class wxWindow;

// The width of the client area of the screen the window is on (the first screen's when it
// is on none yet).
int ScreenClientWidth(const wxWindow& window);

// The width for a list box, a unit list or a tree: its longest row whole (a tree's items as
// if every one were open), at least `least`, and at most what leaves the dialog on the
// screen when its other parts take `besides` pixels across.
int ListWidth(const wxWindow& list, int least, int besides);
