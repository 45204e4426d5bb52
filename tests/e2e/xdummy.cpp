// xdummy: a stand-in target for the rig's own test. It maps a named top-level window filled with
// one colour and optional rectangles of others, reports what it receives on stdout, one line per
// event, and ends on Escape (status 0), on WM_DELETE_WINDOW (status 7) or after 30 s (status 4).

#include "xutil.h"

#include <poll.h>

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Both statuses stay apart from 0 for Escape and from 2 for bad usage or no display, so the caller
// can tell from the status alone how the run ended.
constexpr int kClosedStatus = 7;
constexpr int kExpiredStatus = 4;
constexpr auto kLifetime = std::chrono::seconds(30);

struct Box
{
    std::uint32_t rgb;
    int x, y, w, h;
};

int Usage()
{
    std::fprintf(stderr, "usage: xdummy <name> <RRGGBB> <width> <height> "
                         "[<RRGGBB> <x> <y> <w> <h>]...\n");
    return 2;
}

// Repaints the whole client area whatever part was exposed. The boxes go over the background in
// command-line order, so a later box covers an earlier one where they overlap.
void Paint(Display* d, Window w, GC gc, const xutil::ColourMap& colours, std::uint32_t background,
           int width, int height, const std::vector<Box>& boxes)
{
    XSetForeground(d, gc, colours.FromRgb(background));
    XFillRectangle(d, w, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    for (const Box& b : boxes)
    {
        XSetForeground(d, gc, colours.FromRgb(b.rgb));
        XFillRectangle(d, w, gc, b.x, b.y, static_cast<unsigned>(b.w), static_cast<unsigned>(b.h));
    }
    XFlush(d);
}

int Run(int argc, char** argv)
{
    // The program name and four fixed arguments make argc 5, and each box adds five: 10 is one
    // box, 15 is two, while 12 leaves a remainder of 2 and is refused.
    if (argc < 5 || (argc - 5) % 5 != 0)
        return Usage();
    const std::string name = argv[1];
    auto background = xutil::ParseRgb(argv[2]);
    auto width = xutil::ParseInt(argv[3]);
    auto height = xutil::ParseInt(argv[4]);
    // The sizes must be positive because X refuses a window of zero width or height, and a
    // negative number would turn huge in the casts to unsigned below.
    if (!background || !width || !height || *width <= 0 || *height <= 0)
        return Usage();
    std::vector<Box> boxes;
    for (int i = 5; i < argc; i += 5)
    {
        auto rgb = xutil::ParseRgb(argv[i]);
        auto x = xutil::ParseInt(argv[i + 1]), y = xutil::ParseInt(argv[i + 2]);
        auto w = xutil::ParseInt(argv[i + 3]), h = xutil::ParseInt(argv[i + 4]);
        if (!rgb || !x || !y || !w || !h)
            return Usage();
        boxes.push_back(Box{*rgb, static_cast<int>(*x), static_cast<int>(*y), static_cast<int>(*w),
                            static_cast<int>(*h)});
    }

    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr)
    {
        std::fprintf(stderr, "xdummy: cannot open display\n");
        return 2;
    }
    xutil::TrapErrors();
    const int screen = DefaultScreen(d);
    // A simple window takes its parent's visual, here the root's default one, so pixel values made
    // from that visual suit the window.
    xutil::ColourMap colours(DefaultVisual(d, screen));

    // Placed away from the root's origin so that client and root coordinates differ.
    Window w =
        XCreateSimpleWindow(d, RootWindow(d, screen), 40, 30, static_cast<unsigned>(*width),
                            static_cast<unsigned>(*height), 0, 0, colours.FromRgb(*background));
    // Selected before the window is mapped, or the first Expose could be missed. Presses are not
    // reported, but selecting them gives the automatic grab that brings the release here even if
    // the pointer has left the window.
    XSelectInput(d, w, ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask);
    XStoreName(d, w, name.c_str());
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(name.data()),
                    static_cast<int>(name.size()));
    Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    // Without this entry a window manager would not send the close message, and the close command
    // of xprobe would refuse the window.
    XSetWMProtocols(d, w, &deleteWindow, 1);
    GC gc = XCreateGC(d, w, 0, nullptr);
    XMapWindow(d, w);
    XFlush(d);

    int status = kExpiredStatus;
    bool running = true;
    const auto deadline = std::chrono::steady_clock::now() + kLifetime;
    while (running)
    {
        // The queue is emptied before the poll below, because Xlib may already hold events it has
        // read from the socket, and poll would not see those.
        while (running && XPending(d) > 0)
        {
            XEvent ev;
            XNextEvent(d, &ev);
            switch (ev.type)
            {
            case Expose:
                // The count tells how many Expose events still follow, so a run of 2, 1, 0 paints
                // once, at the 0.
                if (ev.xexpose.count == 0)
                    Paint(d, w, gc, colours, *background, static_cast<int>(*width),
                          static_cast<int>(*height), boxes);
                break;
            case ButtonRelease:
                std::printf("release %u %d %d\n", ev.xbutton.button, ev.xbutton.x, ev.xbutton.y);
                break;
            case KeyPress: {
                // Index 0 is the key without modifiers, so Shift with A is reported as "a".
                KeySym sym = XLookupKeysym(&ev.xkey, 0);
                const char* keyName = XKeysymToString(sym);
                std::printf("key %s\n", keyName ? keyName : "?");
                if (sym == XK_Escape)
                {
                    status = 0;
                    running = false;
                }
                break;
            }
            case ClientMessage:
                if (ev.xclient.message_type == protocols &&
                    static_cast<Atom>(ev.xclient.data.l[0]) == deleteWindow)
                {
                    std::printf("close\n");
                    status = kClosedStatus;
                    running = false;
                }
                break;
            default:
                break;
            }
            // Output to a pipe is buffered in blocks; the flush lets a reader see each line while
            // the window is still up.
            std::fflush(stdout);
        }
        if (!running || std::chrono::steady_clock::now() >= deadline)
            break;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        // The wait is cut at 100 ms so that the deadline is checked even when no event comes.
        poll(&p, 1, 100);
    }

    XFreeGC(d, gc);
    XDestroyWindow(d, w);
    XCloseDisplay(d);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    return Run(argc, argv);
}
