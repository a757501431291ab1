#include "platform/wx/ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

Surface GrabScreenRect(const Rect& r) {
    if (r.IsEmpty())
        return {};
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    Surface out;
    const int sw = DisplayWidth(display, DefaultScreen(display));
    const int sh = DisplayHeight(display, DefaultScreen(display));
    const Rect part = r.Intersect({0, 0, sw, sh});
    if (!part.IsEmpty()) {
        if (XImage* image = XGetImage(display, DefaultRootWindow(display), part.left, part.top,
                                      part.Width(), part.Height(), AllPlanes, ZPixmap)) {
            out = Surface(r.Width(), r.Height());
            for (int y = 0; y < part.Height(); ++y)
                for (int x = 0; x < part.Width(); ++x)
                    out.SetPixel(part.left - r.left + x, part.top - r.top + y,
                                 static_cast<Colour>(XGetPixel(image, x, y)) & kColourMask);
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return out;
}
