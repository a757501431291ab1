/*
 * Converts pixel distances between tab stops into tenths of a millimetre.
 */
#include "platform/wx/TextTabStops.h"

#include <X11/Xlib.h>
#include <wx/gdicmn.h>
#include <wx/utils.h>

#include <cmath>

namespace {

// The X screen's pixels per millimetre, as the toolkit's text control reckons them.
double PixelsPerMm() {
    if (Display* display = wxGetX11Display()) {
        const int screen = DefaultScreen(display);
        const int mm = DisplayWidthMM(display, screen);
        // A server may report a width of 0 mm, which must not become the divisor.
        if (mm > 0)
            return static_cast<double>(DisplayWidth(display, screen)) / mm;
    }
    return wxGetDisplayPPI().x / 25.4;
}

} // namespace

wxArrayInt TabStopsEvery(int spacing, int count) {
    const double perMm = PixelsPerMm();
    wxArrayInt tabs;
    // At 3.78 pixels per mm and a spacing of 30, stop 1 is 79.4, rounded up to 80; that converts
    // back to 30.24, cut to 30.
    for (int i = 1; i <= count; ++i)
        tabs.Add(static_cast<int>(std::ceil(i * spacing / perMm * 10)));
    return tabs;
}
