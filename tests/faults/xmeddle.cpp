// xmeddle: another X client doing to a window what the program cannot prevent, for the fault
// tests: drag-and-drop messages, drops of file lists, the window destroyed or taken away into a
// window of its own; and reading a pixel on a screen of any visual class.
//
// Exit status: 0 done, 1 the request had no effect (no drop asked for), 2 bad usage or no display.

#include "xdnd.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

constexpr const char* kUsage =
    R"(usage: xmeddle <command> <window> [arguments]
  bogus-enter <id>                   XdndEnter whose source window does not exist
  drop <id> <times> <bytes> [short]  drop a text/uri-list of about <bytes> bytes <times> times
                                     (short: ending in a one-letter entry); prints how many
                                     drops the window asked the data of
  destroy <id>                       destroy the window
  reparent-destroy <id>              reparent the window into one of ours, then destroy that
  pixel <id> <x> <y>                 print a client pixel as RRGGBB, whatever the visual class
)";

int g_errors = 0;

int CountError(Display*, XErrorEvent*)
{
    ++g_errors;
    return 0;
}

// The pixel through the window's colour map, so that PseudoColor screens read right too.
int Pixel(Display* d, Window w, int x, int y)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || g_errors)
        return 2;
    XImage* image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 2;
    XColor c{};
    c.pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    XQueryColor(d, a.colormap, &c);
    std::printf("%02X%02X%02X\n", c.red >> 8, c.green >> 8, c.blue >> 8);
    return 0;
}

int Run(Display* d, const std::string& cmd, Window w, int argc, char** argv)
{
    const xdnd::Atoms atoms(d);
    if (cmd == "bogus-enter" && argc == 0)
    {
        xdnd::BogusEnter(d, atoms, w, xdnd::MissingWindow(d));
        XSync(d, False);
        return 0;
    }
    if (cmd == "drop" && (argc == 2 || (argc == 3 && std::strcmp(argv[2], "short") == 0)))
    {
        const int times = std::atoi(argv[0]);
        const std::string list = xdnd::FileList(std::strtoul(argv[1], nullptr, 10), argc == 3);
        int asked = 0;
        for (int i = 0; i < times; ++i)
            asked += xdnd::Drop(d, atoms, w, list, 500) ? 1 : 0;
        std::printf("%d\n", asked);
        return 0;
    }
    if (cmd == "destroy" && argc == 0)
    {
        XDestroyWindow(d, w);
        XSync(d, False);
        return 0;
    }
    if (cmd == "reparent-destroy" && argc == 0)
    {
        Window frame = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 600, 600, 0, 0, 0);
        XMapWindow(d, frame);
        XReparentWindow(d, w, frame, 0, 0);
        XSync(d, False);
        XDestroyWindow(d, frame);
        XSync(d, False);
        return 0;
    }
    if (cmd == "pixel" && argc == 2)
        return Pixel(d, w, std::atoi(argv[0]), std::atoi(argv[1]));
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d)
    {
        std::fprintf(stderr, "xmeddle: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(CountError);
    const Window w = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    const int rc = Run(d, argv[1], w, argc - 3, argv + 3);
    XCloseDisplay(d);
    return rc;
}
