/*
 * Finds a viewable window by its exact title among the direct children of the X root window. The
 * first match in the server's bottom-to-top stacking order ends the search.
 */
#include "platform/wx/ShownWindows.h"

// Last: Xlib's macros would clash with the names above ("None").
#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::optional<wxRect> ShownWindowTitled(const std::string& title) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    std::optional<wxRect> found;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable)
                continue;
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                // The parent is the root, so a.x and a.y are already screen coordinates. Xlib
                // allocated the name, hence XFree on match and mismatch alike.
                if (title == name)
                    found = wxRect(a.x, a.y, a.width, a.height);
                XFree(name);
            }
        }
        if (children)
            XFree(children);
    }
    XCloseDisplay(display);
    return found;
}
