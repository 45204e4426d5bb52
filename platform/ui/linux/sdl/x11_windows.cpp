// Xlib turns each event off the wire into an XEvent through a converter per event type, and
// drops the event if the converter says so (XESetWireToEvent). Ours wrap Xlib's own: they drop
// the drag-and-drop messages before SDL can see them, and note a watched window's destruction.

#include "platform/ui/linux/sdl/x11_windows.h"

#include "platform/ui/linux/sdl/x11_errors.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
// The extension writer's header, for XESetWireToEvent; its min and max macros are not wanted.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace ui::backend
{
namespace
{
using Converter = Bool (*)(Display*, XEvent*, xEvent*);

// The display whose converters are ours, set at its first window before they are installed.
Display* g_display = nullptr;
Converter g_clientMessage = nullptr, g_selectionNotify = nullptr, g_destroyNotify = nullptr;
Atom g_dragMessages[4] = {}; // XdndEnter, XdndPosition, XdndLeave, XdndDrop
Atom g_dragSelection = None; // XdndSelection, through which dropped data comes

std::mutex g_watchedMutex;                         // guards g_watched
std::unordered_map<Window, SDL_Window*> g_watched; // the X windows of ours, and their SDL ones
std::atomic<Window> g_destroyed{None};             // the first of them destroyed from outside

Bool ConvertClientMessage(Display* d, XEvent* event, xEvent* wire)
{
    if (!g_clientMessage(d, event, wire))
        return False;
    for (Atom drag : g_dragMessages)
        if (event->xclient.message_type == drag)
            return False;
    return True;
}

Bool ConvertSelectionNotify(Display* d, XEvent* event, xEvent* wire)
{
    return g_selectionNotify(d, event, wire) && event->xselection.selection != g_dragSelection;
}

Bool ConvertDestroyNotify(Display* d, XEvent* event, xEvent* wire)
{
    if (!g_destroyNotify(d, event, wire))
        return False;
    const Window w = event->xdestroywindow.window;
    std::lock_guard lock(g_watchedMutex);
    Window none = None;
    if (g_watched.count(w))
        g_destroyed.compare_exchange_strong(none, w);
    return True;
}

void HookEvents(Display* d)
{
    char names[][16] = {"XdndEnter", "XdndPosition", "XdndLeave", "XdndDrop", "XdndSelection"};
    char* list[] = {names[0], names[1], names[2], names[3], names[4]};
    Atom atoms[5] = {};
    if (!XInternAtoms(d, list, 5, False, atoms))
        return;
    std::copy(atoms, atoms + 4, g_dragMessages);
    g_dragSelection = atoms[4];
    g_display = d;
    g_clientMessage = XESetWireToEvent(d, ClientMessage, ConvertClientMessage);
    g_selectionNotify = XESetWireToEvent(d, SelectionNotify, ConvertSelectionNotify);
    g_destroyNotify = XESetWireToEvent(d, DestroyNotify, ConvertDestroyNotify);
}

bool X11Of(SDL_Window* window, Display** display, Window* xwindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !info.info.x11.display)
        return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return true;
}
} // namespace

void WatchWindow(SDL_Window* window)
{
    Display* d = nullptr;
    Window w = None;
    if (!X11Of(window, &d, &w))
        return;
    if (!g_display)
        HookEvents(d);
    std::lock_guard lock(g_watchedMutex);
    g_watched[w] = window;
}

void UnwatchWindow(SDL_Window* window)
{
    Display* d = nullptr;
    Window w = None;
    if (!X11Of(window, &d, &w))
        return;
    std::lock_guard lock(g_watchedMutex);
    g_watched.erase(w);
}

void UnwatchAll()
{
    std::lock_guard lock(g_watchedMutex);
    g_watched.clear();
    g_destroyed = None;
    // The display closes with SDL; another one gets its converters anew.
    g_display = nullptr;
}

void EndIfWindowDestroyed()
{
    const Window w = g_destroyed.load();
    if (w == None)
        return;
    std::string title;
    {
        std::lock_guard lock(g_watchedMutex);
        auto it = g_watched.find(w);
        if (it != g_watched.end())
            title = SDL_GetWindowTitle(it->second);
    }
    EndInOrder("another program destroyed the window \"" + title + "\"");
}

std::string ScreenDepthOf(SDL_Window* window)
{
    Display* d = nullptr;
    Window w = None;
    XWindowAttributes a;
    if (!X11Of(window, &d, &w) || !XGetWindowAttributes(d, w, &a) || !a.visual)
        return {};
    static const char* const kClasses[] = {"StaticGray",  "GrayScale", "StaticColor",
                                           "PseudoColor", "TrueColor", "DirectColor"};
    const int c = a.visual->c_class;
    return std::to_string(a.depth) + " bits" +
           (c >= 0 && c < 6 ? std::string(" (") + kClasses[c] + ")" : std::string());
}
} // namespace ui::backend
