// SPDX-License-Identifier: GPL-3.0-or-later
// Asks an X11 window to close the way a window manager does when the user
// clicks the frame's close button: a WM_PROTOCOLS/WM_DELETE_WINDOW client
// message. xdotool's windowclose destroys the window instead, and wmctrl
// needs a running window manager, so neither tests the program's own close path.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    char *end = nullptr;
    const unsigned long id = std::strtoul(argv[1], &end, 0);
    if (!end || *end || id == 0) {
        std::fprintf(stderr, "x11close: bad window id '%s'\n", argv[1]);
        return 2;
    }
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "x11close: cannot open display\n");
        return 1;
    }
    const Window win = id;
    const Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", False);

    // A client that does not take part in WM_DELETE_WINDOW would be killed by
    // a real window manager; say so rather than pretend the request was sent.
    Atom *list = nullptr;
    int count = 0;
    bool supported = false;
    if (XGetWMProtocols(dpy, win, &list, &count)) {
        for (int i = 0; i < count; ++i)
            supported = supported || list[i] == deleteWindow;
        XFree(list);
    }
    if (!supported) {
        std::fprintf(stderr, "x11close: window 0x%lx does not accept WM_DELETE_WINDOW\n", id);
        XCloseDisplay(dpy);
        return 1;
    }

    XEvent ev {};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = win;
    ev.xclient.message_type = protocols;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(deleteWindow);
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, win, False, NoEventMask, &ev);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return 0;
}
