// Read over a short connection of its own, before any window exists: SDL's connection is its
// own business.

#include "platform/ui/x11_resources.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace ui::backend
{
std::string ReadXResources()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return {};
    Display* display = XOpenDisplay(name);
    if (!display)
        return {};
    const char* resources = XResourceManagerString(display);
    std::string out = resources ? resources : "";
    XCloseDisplay(display);
    return out;
}
} // namespace ui::backend
