// The platform's windows and events over SDL2. This is the only file that includes SDL.

#include "platform/ui/backend.h"
#include "platform/ui/messages.h"
#include "platform/ui/x11_errors.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

namespace ui::backend
{
namespace
{
std::atomic<bool> g_initialized{false};
std::atomic<bool> g_wakePending{false};
Uint32 g_wakeType = 0;
Uint32 g_quitType = 0;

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
        ev.type = Event::KeyDown;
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
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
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

void PushUser(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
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
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#ifdef PELLIN_APP_ID
    // SDL takes the window class from the environment; one the user set stays.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", PELLIN_APP_ID, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", PELLIN_APP_ID, 0);
#endif
    GuardAgainstStaleWakeups();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        if (cause)
            *cause = SDL_GetError();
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
    g_initialized = true;
    return true;
}

void Shutdown()
{
    if (!g_initialized)
        return;
    g_initialized = false;
    SDL_Quit();
}

bool IsInitialized()
{
    return g_initialized;
}

unsigned CreateWindow(const char* title, int x, int y, int width, int height, bool centred)
{
    int px = centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : x;
    int py = centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : y;
    SDL_Window* w = SDL_CreateWindow(title, px, py, width > 0 ? width : 1, height > 0 ? height : 1,
                                     SDL_WINDOW_HIDDEN);
    return w ? SDL_GetWindowID(w) : 0;
}

void DestroyWindow(unsigned id)
{
    if (SDL_Window* w = SdlWindowOf(id))
        SDL_DestroyWindow(w);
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

void SetTitle(unsigned id, const char* title)
{
    if (SDL_Window* w = SdlWindowOf(id))
        SDL_SetWindowTitle(w, title);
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
    SDL_Event e;
    while (SDL_WaitEvent(&e))
        if (Translate(e, ev))
            return true;
    return false;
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
        e.type = SDL_KEYDOWN;
        e.key.windowID = ev.windowId;
        e.key.state = SDL_PRESSED;
        e.key.repeat = ev.repeat ? 1 : 0;
        e.key.keysym.sym = VkTo(ev.vk);
        e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
        e.key.keysym.mod = ModsTo(ev.mods);
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        break;
    case Event::Close:
    case Event::Minimized:
    case Event::Restored:
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = ev.windowId;
        e.window.event = ev.type == Event::Close       ? SDL_WINDOWEVENT_CLOSE
                         : ev.type == Event::Minimized ? SDL_WINDOWEVENT_MINIMIZED
                                                       : SDL_WINDOWEVENT_RESTORED;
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
}
} // namespace ui::backend
