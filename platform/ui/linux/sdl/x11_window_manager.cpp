// The X properties a window manager reads before it maps a window, and its answer about the
// frame. SDL2 sets the size hints of a window that keeps its size, but many managers still draw
// a maximise button and a resize handle from those alone; toolkits say it with the Motif hints,
// which EWMH managers honour too. SDL makes every window a normal one; a dialog is typed as such
// so that the manager gives it a dialog's frame and no taskbar entry.

#include "platform/ui/linux/sdl/x11_window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <poll.h>
#include <string>
#include <vector>

namespace ui::backend
{
namespace
{
// The Motif window-manager hints: which of the next fields count, then the functions the
// manager offers and the decorations it draws.
constexpr unsigned long kMwmHintsFunctions = 1 << 0;
constexpr unsigned long kMwmHintsDecorations = 1 << 1;
constexpr unsigned long kMwmFuncMove = 1 << 2;
constexpr unsigned long kMwmFuncMinimize = 1 << 3;
constexpr unsigned long kMwmFuncClose = 1 << 5;
constexpr unsigned long kMwmDecorBorder = 1 << 1;
constexpr unsigned long kMwmDecorTitle = 1 << 3;
constexpr unsigned long kMwmDecorMenu = 1 << 4;
constexpr unsigned long kMwmDecorMinimize = 1 << 5;
constexpr int kMwmHintsLength = 5; // flags, functions, decorations, input mode, status

// How long a window manager that says it estimates frames is given to do so.
constexpr std::chrono::milliseconds kFrameAnswerWait{200};
// A frame for a manager that does not say: a title bar and borders somewhat larger than most
// themes draw, so that a window fitted to the screen with it is not cut off.
constexpr FrameWidths kFrameAllowance{8, 8, 40, 8};

struct X11Window
{
    Display* display = nullptr;
    Window window = 0;
};

X11Window X11WindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    return {info.info.x11.display, info.info.x11.window};
}

Atom AtomOf(Display* display, const char* name)
{
    return XInternAtom(display, name, False);
}

// The 32-bit items of a window's property of that type (any type for AnyPropertyType); empty
// when it has none.
std::vector<unsigned long> Property32(Display* display, Window window, Atom name, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        (actualType == type || type == AnyPropertyType) && format == 32 && data)
    {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
}

void SetAtoms(Display* display, Window window, Atom name, const std::vector<unsigned long>& atoms)
{
    XChangeProperty(display, window, name, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()),
                    static_cast<int>(atoms.size()));
}

int ScreenOf(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return DefaultScreen(display);
    return XScreenNumberOfScreen(attributes.screen);
}

// A window manager holds the manager selection of its screen (ICCCM) or names its check window
// on the root (EWMH); the check window is not looked at, since one that has gone would be an
// X error.
bool ManagerRuns(Display* display, Window root, int screen)
{
    const std::string selection = "WM_S" + std::to_string(screen);
    if (XGetSelectionOwner(display, AtomOf(display, selection.c_str())) != None)
        return true;
    return !Property32(display, root, AtomOf(display, "_NET_SUPPORTING_WM_CHECK"), AnyPropertyType)
                .empty();
}

bool ManagerSupports(Display* display, Window root, const char* feature)
{
    const Atom wanted = AtomOf(display, feature);
    for (unsigned long atom : Property32(display, root, AtomOf(display, "_NET_SUPPORTED"), XA_ATOM))
        if (atom == wanted)
            return true;
    return false;
}

bool ReadFrame(Display* display, Window window, FrameWidths& frame)
{
    const std::vector<unsigned long> widths =
        Property32(display, window, AtomOf(display, "_NET_FRAME_EXTENTS"), XA_CARDINAL);
    // A frame wider than any screen is no answer.
    if (widths.size() != 4 || *std::max_element(widths.begin(), widths.end()) > 0xFFFF)
        return false;
    frame = {static_cast<int>(widths[0]), static_cast<int>(widths[1]), static_cast<int>(widths[2]),
             static_cast<int>(widths[3])};
    return true;
}

// Asks the manager to estimate the frame and waits for its answer in _NET_FRAME_EXTENTS. The
// wait runs on a connection of its own, so that the property's change reaches no queue but
// this one: SDL's connection and its events are left as they are.
bool AskFrame(Display* sdlDisplay, Window root, Window window, FrameWidths& frame)
{
    Display* display = XOpenDisplay(DisplayString(sdlDisplay));
    if (!display)
        return false;
    const Atom extents = AtomOf(display, "_NET_FRAME_EXTENTS");
    XSelectInput(display, window, PropertyChangeMask);
    XSync(display, False);
    bool answered = ReadFrame(display, window, frame);
    if (!answered)
    {
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = window;
        request.xclient.message_type = AtomOf(display, "_NET_REQUEST_FRAME_EXTENTS");
        request.xclient.format = 32;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &request);
        XFlush(display);
    }
    const auto deadline = std::chrono::steady_clock::now() + kFrameAnswerWait;
    while (!answered)
    {
        while (!answered && XPending(display))
        {
            XEvent ev;
            XNextEvent(display, &ev);
            if (ev.type == PropertyNotify && ev.xproperty.window == window &&
                ev.xproperty.atom == extents && ev.xproperty.state == PropertyNewValue)
                answered = ReadFrame(display, window, frame);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (answered || left.count() <= 0)
            break;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) == 0)
            break;
    }
    XCloseDisplay(display);
    return answered;
}
} // namespace

void DescribeToWindowManager(SDL_Window* sdlWindow, bool dialog)
{
    const auto [display, window] = X11WindowOf(sdlWindow);
    if (!display)
        return;
    // Moved and closed always; the main window is minimised too, a dialog goes with its owner.
    const unsigned long hints[kMwmHintsLength] = {
        kMwmHintsFunctions | kMwmHintsDecorations,
        kMwmFuncMove | kMwmFuncClose | (dialog ? 0 : kMwmFuncMinimize),
        kMwmDecorBorder | kMwmDecorTitle | kMwmDecorMenu | (dialog ? 0 : kMwmDecorMinimize),
        0,
        0,
    };
    const Atom motif = AtomOf(display, "_MOTIF_WM_HINTS");
    XChangeProperty(display, window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), kMwmHintsLength);
    const char* type = dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL";
    SetAtoms(display, window, AtomOf(display, "_NET_WM_WINDOW_TYPE"), {AtomOf(display, type)});
    if (dialog)
    {
        // The state a window is mapped with is its initial state: a dialog skips the taskbar.
        const Atom state = AtomOf(display, "_NET_WM_STATE");
        std::vector<unsigned long> states = Property32(display, window, state, XA_ATOM);
        states.push_back(AtomOf(display, "_NET_WM_STATE_SKIP_TASKBAR"));
        SetAtoms(display, window, state, states);
    }
    XFlush(display);
}

FrameWidths ExpectedFrame(SDL_Window* sdlWindow)
{
    const auto [display, window] = X11WindowOf(sdlWindow);
    if (!display)
        return {};
    const int screen = ScreenOf(display, window);
    const Window root = RootWindow(display, screen);
    if (!ManagerRuns(display, root, screen))
        return {};
    // The manager reads the window's properties when it estimates: they must be on the server.
    XSync(display, False);
    FrameWidths frame;
    if (ManagerSupports(display, root, "_NET_REQUEST_FRAME_EXTENTS") &&
        AskFrame(display, root, window, frame))
        return frame;
    return kFrameAllowance;
}
} // namespace ui::backend
