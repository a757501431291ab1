/*
 * Copies screen pixels and the cursor picture out of the X server into Surface objects. Both grabs
 * open a display connection of their own, copy what the server returns and close the connection
 * before returning. A failed step leaves the result empty instead of raising an error.
 */
#include "platform/wx/ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

Surface GrabScreenRect(const Rect& r) {
    if (r.IsEmpty())
        return {};
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    Surface out;
    const int sw = DisplayWidth(display, DefaultScreen(display));
    const int sh = DisplayHeight(display, DefaultScreen(display));
    // XGetImage fails on a rectangle that reaches past the root window, so only the visible part
    // is requested.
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

bool ShownCursor::operator==(const ShownCursor& other) const {
    // Sizes are compared first, which keeps the pixel loop inside both surfaces.
    if (hotSpot != other.hotSpot || pixels.GetSize() != other.pixels.GetSize())
        return false;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            if (pixels.Pixel(x, y) != other.pixels.Pixel(x, y))
                return false;
    return true;
}

ShownCursor GrabShownCursor() {
    ShownCursor out;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return out;
    int event = 0, error = 0;
    if (XFixesQueryExtension(display, &event, &error)) {
        if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
            out.pixels = Surface(image->width, image->height);
            // XFixes stores each pixel in an unsigned long, row after row without padding.
            for (int y = 0; y < image->height; ++y)
                for (int x = 0; x < image->width; ++x)
                    out.pixels.SetPixel(x, y,
                                        static_cast<Colour>(image->pixels[y * image->width + x]));
            out.hotSpot = {image->xhot, image->yhot};
            XFree(image);
        }
    }
    XCloseDisplay(display);
    return out;
}
