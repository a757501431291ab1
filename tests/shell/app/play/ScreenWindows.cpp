/*
 * Looks at the screen through an X connection of its own rather than through the toolkit's window
 * list. FindWindow walks the root's children and matches them by TitleOf; Find and RequestClose
 * start from the id it returns, while Describe makes the same walk to print every viewable window.
 * TitleOf uses the connection unchecked, so its callers test display_ first. SaveScreen stands
 * apart and works without the connection.
 */
#include "tests/shell/app/play/ScreenWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/display.h>
#include <wx/image.h>

#include <cstdio>

#include "platform/wx/ScreenGrab.h"

// A null name takes the display from the DISPLAY variable. When the connection fails display_
// stays null, and lookups then find nothing.
ScreenWindows::ScreenWindows() : display_(XOpenDisplay(nullptr)) {}

ScreenWindows::~ScreenWindows() {
    if (display_)
        XCloseDisplay(display_);
}

std::string ScreenWindows::TitleOf(unsigned long window) const {
    // The toolkit sets the UTF-8 title; older clients only the plain name.
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length 1024 counts 32-bit units, so at most 4096 bytes of a title are read. A window
    // without the property leaves data null and falls through to the plain name.
    if (XGetWindowProperty(display_, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display_, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

unsigned long ScreenWindows::FindWindow(const std::string& title) const {
    if (!display_)
        return 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return 0;
    // No window has the id 0, so it means "none yet" in the loop and "not found" to callers.
    unsigned long found = 0;
    // The topmost first: the last child is on top.
    for (unsigned int i = count; i-- > 0 && !found;) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable)
            continue;
        if (TitleOf(children[i]) == title)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

std::optional<wxRect> ScreenWindows::Find(const std::string& title) const {
    // Without a connection this gives 0 too, so display_ can be used below.
    const unsigned long w = FindWindow(title);
    if (!w)
        return std::nullopt;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, w, &a))
        return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    // Translating the window's own origin gives the corner inside its border, which fits a.width
    // and a.height: they leave the border out as well.
    XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return wxRect(x, y, a.width, a.height);
}

std::string ScreenWindows::Describe() const {
    if (!display_)
        return "no display\n";
    std::string out;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        // With a count of 3 this visits 2, 1, 0; the test comes before the decrement, so a count
        // of 0 never enters the body.
        for (unsigned int i = count; i-- > 0;) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable)
                continue;
            // The buffer holds only the numbers; the title, whose length is not bounded here, is
            // appended to the string instead.
            char line[160];
            std::snprintf(line, sizeof line, "  window 0x%lx %dx%d+%d+%d%s \"", children[i],
                          a.width, a.height, a.x, a.y, a.override_redirect ? " (pop-up)" : "");
            out += line + TitleOf(children[i]) + "\"\n";
        }
        if (children)
            XFree(children);
    }
    Window focus = 0;
    int revert = 0;
    // The focus may also be 0 (None) or 1 (PointerRoot), which are not windows.
    XGetInputFocus(display_, &focus, &revert);
    char line[80];
    std::snprintf(line, sizeof line, "  keyboard focus 0x%lx\n", focus);
    return out + line;
}

// True means the request was sent, not that the window has closed: callers must wait for that.
bool ScreenWindows::RequestClose(const std::string& title) const {
    const unsigned long w = FindWindow(title);
    if (!w)
        return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(display_, w, False, NoEventMask, &e);
    // Without the flush the request could stay in Xlib's output buffer, as nothing here reads
    // events.
    XFlush(display_);
    return true;
}

bool ScreenWindows::SaveScreen(const std::string& path) {
    // Only the first display is pictured.
    const wxRect r = wxDisplay(0u).GetGeometry();
    const Surface s = GrabScreenRect(Rect::FromSize(r.x, r.y, r.width, r.height));
    if (s.IsEmpty())
        return false;
    wxImage image(s.Width(), s.Height());
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const Colour c = s.Pixel(x, y);
            image.SetRGB(x, y, RedOf(c), GreenOf(c), BlueOf(c));
        }
    return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}
