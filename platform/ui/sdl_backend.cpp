// The platform's windows and events over SDL2. This is the only file that includes SDL.

#include "platform/base/clock.h"
#include "platform/base/thread.h"
#include "platform/ui/backend.h"
#include "platform/ui/messages.h"
#include "platform/ui/x11_errors.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <unistd.h>
#include <unordered_map>

namespace ui::backend
{
namespace
{
std::atomic<bool> g_initialized{false};
std::atomic<bool> g_wakePending{false};
Uint32 g_wakeType = 0;
Uint32 g_quitType = 0;
// On X11 the loop waits on the X connection and on this eventfd itself, so that other threads
// wake it without talking to the X server (SDL's own wake-up sends an X event, and a thread
// that meets a broken connection there could not be joined). Made once, never closed: other
// threads may write to it until the process ends.
std::atomic<int> g_wakeFd{-1};
int g_xFd = -1; // the X connection, learnt from the first window; UI thread only

// What the backend keeps of each window; UI thread only.
struct WindowState
{
    int width = 0, height = 0; // the client size the window was made with
    Uint32 background = 0;     // 0x00RRGGBB, shown where the window is larger
    Uint32 lastRestore = 0;    // SDL_GetTicks of the last request for its own size back
};
std::unordered_map<unsigned, WindowState> g_windows;

SDL_Window* SdlWindowOf(unsigned id)
{
    return id ? SDL_GetWindowFromID(id) : nullptr;
}

unsigned ModsFrom(Uint16 mod)
{
    unsigned m = 0;
    if (mod & KMOD_SHIFT)
        m |= kShift;
    if (mod & KMOD_CTRL)
        m |= kCtrl;
    if (mod & KMOD_ALT)
        m |= kAlt;
    return m;
}

Uint16 ModsTo(unsigned m)
{
    Uint16 mod = KMOD_NONE;
    if (m & kShift)
        mod |= KMOD_LSHIFT;
    if (m & kCtrl)
        mod |= KMOD_LCTRL;
    if (m & kAlt)
        mod |= KMOD_LALT;
    return mod;
}

struct KeyMap
{
    SDL_Keycode sym;
    int vk;
};
constexpr KeyMap kKeys[] = {
    {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},     {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},   {SDLK_F10, VK_F10},
    {SDLK_F4, VK_F4},         {SDLK_APPLICATION, VK_APPS},
    {SDLK_MENU, VK_APPS},     {SDLK_SPACE, VK_SPACE},
    {SDLK_TAB, VK_TAB},       {SDLK_BACKSPACE, VK_BACK},
};

int VkFrom(SDL_Keycode sym)
{
    for (const KeyMap& k : kKeys)
        if (k.sym == sym)
            return k.vk;
    if (sym >= SDLK_a && sym <= SDLK_z)
        return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return '0' + (sym - SDLK_0);
    return 0;
}

SDL_Keycode VkTo(int vk)
{
    for (const KeyMap& k : kKeys)
        if (k.vk == vk)
            return k.sym;
    if (vk >= 'A' && vk <= 'Z')
        return SDLK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9')
        return SDLK_0 + (vk - '0');
    return SDLK_UNKNOWN;
}

unsigned ButtonsHeld()
{
    Uint32 state = SDL_GetMouseState(nullptr, nullptr);
    unsigned b = 0;
    if (state & SDL_BUTTON_LMASK)
        b |= MK_LBUTTON;
    if (state & SDL_BUTTON_RMASK)
        b |= MK_RBUTTON;
    if (state & SDL_BUTTON_MMASK)
        b |= MK_MBUTTON;
    return b;
}

// A window manager may force another size on the window: a larger one shows the background
// beside the client area (Present), a smaller one would crop it, so its own size is asked back,
// at most once a second in case the manager insists.
void KeepWhole(unsigned id, int width, int height)
{
    auto it = g_windows.find(id);
    SDL_Window* w = SdlWindowOf(id);
    if (it == g_windows.end() || !w)
        return;
    WindowState& s = it->second;
    if (width >= s.width && height >= s.height)
        return;
    const Uint32 now = SDL_GetTicks();
    if (s.lastRestore && now - s.lastRestore < 1000)
        return;
    s.lastRestore = now ? now : 1;
    SDL_SetWindowSize(w, std::max(width, s.width), std::max(height, s.height));
}

// False for the events the window layer has no use for.
bool Translate(const SDL_Event& e, Event& ev)
{
    ev = Event{};
    if (e.type == g_wakeType)
    {
        g_wakePending = false;
        ev.type = Event::Wake;
        return true;
    }
    if (e.type == g_quitType)
    {
        // The quit flag itself was set by whoever asked; this only wakes the loop.
        ev.type = Event::Wake;
        return true;
    }
    if (e.type == SDL_QUIT)
    {
        ev.type = Event::Quit;
        return true;
    }
    switch (e.type)
    {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        ev.type = Event::MouseMove;
        ev.windowId = e.motion.windowID;
        ev.x = e.motion.x;
        ev.y = e.motion.y;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID)
            return false;
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? Event::MouseDown : Event::MouseUp;
        ev.windowId = e.button.windowID;
        ev.x = e.button.x;
        ev.y = e.button.y;
        switch (e.button.button)
        {
        case SDL_BUTTON_LEFT:
            ev.button = 1;
            break;
        case SDL_BUTTON_MIDDLE:
            ev.button = 2;
            break;
        case SDL_BUTTON_RIGHT:
            ev.button = 3;
            break;
        default:
            return false;
        }
        ev.mods = ModsFrom(static_cast<Uint16>(SDL_GetModState()));
        ev.buttons = ButtonsHeld();
        return true;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID)
            return false;
        ev.type = Event::Wheel;
        ev.windowId = e.wheel.windowID;
        ev.flipped = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
        ev.wheelSteps = ev.flipped ? -e.wheel.y : e.wheel.y;
        ev.wheelStepsX = ev.flipped ? -e.wheel.x : e.wheel.x;
        ev.x = e.wheel.mouseX;
        ev.y = e.wheel.mouseY;
        ev.mods = ModsFrom(static_cast<Uint16>(SDL_GetModState()));
        ev.buttons = ButtonsHeld();
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        ev.type = e.type == SDL_KEYDOWN ? Event::KeyDown : Event::KeyUp;
        ev.windowId = e.key.windowID;
        ev.vk = VkFrom(e.key.keysym.sym);
        ev.mods = ModsFrom(e.key.keysym.mod);
        ev.repeat = e.key.repeat != 0;
        return ev.vk != 0;
    case SDL_WINDOWEVENT:
        ev.windowId = e.window.windowID;
        switch (e.window.event)
        {
        case SDL_WINDOWEVENT_CLOSE:
            ev.type = Event::Close;
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            KeepWhole(e.window.windowID, e.window.data1, e.window.data2);
            ev.type = Event::Exposed;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            ev.type = Event::Exposed;
            return true;
        case SDL_WINDOWEVENT_MOVED:
            ev.type = Event::Moved;
            ev.x = e.window.data1;
            ev.y = e.window.data2;
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
            ev.type = Event::Minimized;
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            ev.type = Event::Restored;
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            ev.type = Event::FocusGained;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ev.type = Event::FocusLost;
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

// Ends WaitEvent's wait on X11; safe from any thread.
void WakeWait()
{
    int fd = g_wakeFd.load();
    if (fd < 0)
        return;
    std::uint64_t one = 1;
    ssize_t written = write(fd, &one, sizeof one);
    (void)written; // a full counter already wakes the wait
}

void PushUser(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
    WakeWait();
}

void LearnConnection(SDL_Window* w)
{
    if (g_xFd >= 0)
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11)
        g_xFd = ConnectionFd(info.info.x11.display);
}

bool DriverIs(const char* name)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, name) == 0;
}
} // namespace

bool Init(std::string* cause)
{
    if (g_initialized)
        return true;
    // The window manager's close request must reach the program as a close message, never end
    // it; signals are the program's own business.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The driver's own framebuffer (shared memory images on X11): no GPU renderer is loaded
    // just to copy a small dialog's pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // With no display at all, say so before SDL probes its drivers and falls back to one that
    // shows nothing (tests ask for the offscreen driver on purpose, through SDL_VIDEODRIVER).
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
    {
        if (cause)
            *cause = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    // An X display alone is opened with the X11 driver only, so that a server that does not
    // answer is reported as such instead of as the failure of the next driver tried.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked && !SDL_getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#ifdef PELLIN_APP_ID
    // SDL takes the window class from the environment; one the user set stays.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", PELLIN_APP_ID, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", PELLIN_APP_ID, 0);
#endif
    const bool x11 = asked ? std::strcmp(asked, "x11") == 0 : !SDL_getenv("WAYLAND_DISPLAY");
    GuardAgainstStaleWakeups();
    // A lost display ends the program from Xlib's handler: the game's threads go first.
    EndInOrderOnLostDisplay([] {
        AbandonToken::RaiseAll();
        base::JoinAllThreads();
    });
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        if (cause)
        {
            const char* display = SDL_getenv("DISPLAY");
            *cause = x11 && display ? std::string("cannot open the X display ") + display + " (" +
                                          SDL_GetError() + ")"
                                    : std::string(SDL_GetError());
        }
        SDL_Quit();
        return false;
    }
    // A display that SDL could not use still leaves it on a driver that shows nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER"))
    {
        if (cause)
            *cause = "no usable display";
        SDL_Quit();
        return false;
    }
    Uint32 first = SDL_RegisterEvents(2);
    if (first == static_cast<Uint32>(-1))
    {
        if (cause)
            *cause = "no room for the program's events";
        SDL_Quit();
        return false;
    }
    g_wakeType = first;
    g_quitType = first + 1;
    g_wakePending = false;
    if (DriverIs("x11") && g_wakeFd.load() < 0)
        g_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    g_initialized = true;
    return true;
}

void Shutdown()
{
    if (!g_initialized)
        return;
    g_initialized = false;
    g_xFd = -1;
    g_windows.clear();
    SDL_Quit();
}

bool IsInitialized()
{
    return g_initialized;
}

unsigned CreateWindow(const char* title, int x, int y, int width, int height, bool centred)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    int px = centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : x;
    int py = centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : y;
    // Centred on the screen's usable area, but never with its top left off it: on a screen
    // smaller than the window, the title bar must stay where it can be grabbed.
    SDL_Rect usable;
    if (centred && SDL_GetDisplayUsableBounds(0, &usable) == 0)
    {
        px = usable.x + std::max(0, (usable.w - width) / 2);
        py = usable.y + std::max(0, (usable.h - height) / 2);
    }
    SDL_Window* w = SDL_CreateWindow(title, px, py, width, height, SDL_WINDOW_HIDDEN);
    if (!w)
        return 0;
    // A dialog keeps its template's size: the window manager is told so by minimum and maximum
    // size hints at that size, and then offers neither resize handles nor maximising.
    SDL_SetWindowResizable(w, SDL_FALSE);
    LearnConnection(w);
    unsigned id = SDL_GetWindowID(w);
    g_windows[id] = WindowState{width, height, 0, 0};
    return id;
}

void DestroyWindow(unsigned id)
{
    g_windows.erase(id);
    if (SDL_Window* w = SdlWindowOf(id))
        SDL_DestroyWindow(w);
}

void SetBackground(unsigned id, std::uint32_t xrgb)
{
    auto it = g_windows.find(id);
    if (it != g_windows.end())
        it->second.background = xrgb;
}

void ShowWindow(unsigned id, bool show)
{
    if (SDL_Window* w = SdlWindowOf(id))
        show ? SDL_ShowWindow(w) : SDL_HideWindow(w);
}

void RaiseWindow(unsigned id)
{
    if (SDL_Window* w = SdlWindowOf(id))
        SDL_RaiseWindow(w);
}

void SetModalFor(unsigned id, unsigned parentId)
{
    SDL_Window* w = SdlWindowOf(id);
    SDL_Window* p = SdlWindowOf(parentId);
    if (w && p)
        SDL_SetWindowModalFor(w, p); // only some drivers support it; the others ignore it
}

void SetIcon(unsigned id, int width, int height, const std::uint32_t* argb)
{
    SDL_Window* w = SdlWindowOf(id);
    if (!w || width <= 0 || height <= 0)
        return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(argb), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return;
    SDL_SetWindowIcon(w, s);
    SDL_FreeSurface(s);
}

POINT GetPosition(unsigned id)
{
    POINT p{0, 0};
    if (SDL_Window* w = SdlWindowOf(id))
    {
        int x = 0, y = 0;
        SDL_GetWindowPosition(w, &x, &y);
        p = {x, y};
    }
    return p;
}

void MoveWindow(unsigned id, int x, int y)
{
    if (SDL_Window* w = SdlWindowOf(id))
        SDL_SetWindowPosition(w, x, y);
}

RECT GetWorkArea()
{
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0)
        SDL_GetDisplayBounds(0, &r);
    return RECT{r.x, r.y, r.x + r.w, r.y + r.h};
}

POINT GetFrameInset(unsigned id)
{
    int top = 0, left = 0;
    SDL_Window* w = SdlWindowOf(id);
    if (!w || SDL_GetWindowBordersSize(w, &top, &left, nullptr, nullptr) != 0)
        return POINT{0, 0};
    return POINT{left, top};
}

void Minimize(unsigned id)
{
    if (SDL_Window* w = SdlWindowOf(id))
        SDL_MinimizeWindow(w);
}

void Restore(unsigned id)
{
    if (SDL_Window* w = SdlWindowOf(id))
        SDL_RestoreWindow(w);
}

void Present(unsigned id, int width, int height, const std::uint32_t* xrgb)
{
    SDL_Window* w = SdlWindowOf(id);
    if (!w || width <= 0 || height <= 0)
        return;
    SDL_Surface* target = SDL_GetWindowSurface(w);
    if (!target)
        return;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(xrgb), width, height, 32, width * 4, SDL_PIXELFORMAT_RGB888);
    if (!src)
        return;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(src, nullptr, target, nullptr);
    SDL_FreeSurface(src);
    // A window made larger than its pixels shows its background beside and below them.
    if (target->w > width || target->h > height)
    {
        auto it = g_windows.find(id);
        const std::uint32_t bg = it != g_windows.end() ? it->second.background : 0;
        const Uint32 colour = SDL_MapRGB(target->format, static_cast<Uint8>(bg >> 16),
                                         static_cast<Uint8>(bg >> 8), static_cast<Uint8>(bg));
        SDL_Rect right{width, 0, target->w - width, target->h};
        SDL_Rect below{0, height, std::min(width, target->w), target->h - height};
        if (right.w > 0)
            SDL_FillRect(target, &right, colour);
        if (below.h > 0)
            SDL_FillRect(target, &below, colour);
    }
    SDL_UpdateWindowSurface(w);
}

double DisplayDpi()
{
    float ddpi = 0;
    if (!g_initialized || SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0)
        return 0;
    return ddpi;
}

bool PollEvent(Event& ev)
{
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (Translate(e, ev))
            return true;
    return false;
}

bool WaitEvent(Event& ev)
{
    const int wakeFd = g_wakeFd.load();
    if (wakeFd < 0 || g_xFd < 0)
    {
        SDL_Event e;
        while (SDL_WaitEvent(&e))
            if (Translate(e, ev))
                return true;
        return false;
    }
    for (;;)
    {
        if (PollEvent(ev))
            return true;
        // Reads what the X server sent meanwhile, so that nothing waits in Xlib's queue while
        // the descriptor stays quiet.
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
            continue;
        pollfd fds[2] = {{g_xFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            return false;
        if (fds[1].revents & POLLIN)
        {
            std::uint64_t count = 0;
            ssize_t got = read(wakeFd, &count, sizeof count);
            (void)got; // already drained by an earlier round
        }
    }
}

void Wake()
{
    if (!g_initialized)
        return;
    if (!g_wakePending.exchange(true))
        PushUser(g_wakeType);
}

void PushQuit()
{
    if (g_initialized)
        PushUser(g_quitType);
}

void Inject(const Event& ev)
{
    if (!g_initialized)
        return;
    SDL_Event e{};
    switch (ev.type)
    {
    case Event::MouseMove:
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = ev.windowId;
        e.motion.x = ev.x;
        e.motion.y = ev.y;
        break;
    case Event::MouseDown:
    case Event::MouseUp:
        e.type = ev.type == Event::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = ev.windowId;
        e.button.button = ev.button == 3   ? SDL_BUTTON_RIGHT
                          : ev.button == 2 ? SDL_BUTTON_MIDDLE
                                           : SDL_BUTTON_LEFT;
        e.button.state = ev.type == Event::MouseDown ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = ev.x;
        e.button.y = ev.y;
        break;
    case Event::Wheel:
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = ev.windowId;
        e.wheel.direction = ev.flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        // Injected values are SDL's own, as a device reports them.
        e.wheel.y = ev.wheelSteps;
        e.wheel.x = ev.wheelStepsX;
        e.wheel.preciseY = static_cast<float>(e.wheel.y);
        e.wheel.preciseX = static_cast<float>(e.wheel.x);
        e.wheel.mouseX = ev.x;
        e.wheel.mouseY = ev.y;
        break;
    case Event::KeyDown:
    case Event::KeyUp:
        e.type = ev.type == Event::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = ev.windowId;
        e.key.state = ev.type == Event::KeyDown ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = ev.repeat ? 1 : 0;
        e.key.keysym.sym = VkTo(ev.vk);
        e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
        e.key.keysym.mod = ModsTo(ev.mods);
        break;
    case Event::Close:
    case Event::Minimized:
    case Event::Restored:
    case Event::FocusLost:
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = ev.windowId;
        e.window.event = ev.type == Event::Close       ? SDL_WINDOWEVENT_CLOSE
                         : ev.type == Event::Minimized ? SDL_WINDOWEVENT_MINIMIZED
                         : ev.type == Event::Restored  ? SDL_WINDOWEVENT_RESTORED
                                                       : SDL_WINDOWEVENT_FOCUS_LOST;
        break;
    case Event::Quit:
        e.type = g_quitType;
        break;
    case Event::Wake:
        Wake();
        return;
    default:
        return;
    }
    SDL_PushEvent(&e);
    WakeWait();
}
} // namespace ui::backend
