// SDL's events as the window layer's: the keys as Windows virtual keys, the mouse in client
// coordinates, the window manager's requests; and the waits and wake-ups of the loop.

#include "platform/ui/linux/sdl/events.h"

#include "platform/ui/linux/backend.h"
#include "platform/ui/linux/sdl/windows.h"
#include "platform/ui/linux/sdl/x11.h"
#include "platform/ui/linux/sdl/x11_windows.h"
#include "platform/ui/messages.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace ui::backend
{
namespace
{
// SDL's wheel turn in 120ths of a notch: its precise value where the device has parts of a notch
// to give, its whole steps otherwise; "natural" scrolling turned back to the wheel's own sense.
int WheelDelta(const SDL_MouseWheelEvent& wheel)
{
    constexpr float kNotch = 120.0F;
    float notches = wheel.preciseY != 0.0F ? wheel.preciseY : static_cast<float>(wheel.y);
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        notches = -notches;
    const float delta = std::clamp(notches * kNotch, -32768.0F, 32767.0F);
    return static_cast<int>(std::lround(delta));
}

std::atomic<bool> g_wakePending{false};
Uint32 g_wakeType = 0; // written by Init before any thread may wake the loop
Uint32 g_quitType = 0;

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

// 1 left, 2 middle, 3 right; 0 for the buttons the layer does not know.
int ButtonFrom(Uint8 button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_RIGHT:
        return 3;
    default:
        return 0;
    }
}

// A touch screen's emulated mouse is left out: the real touch is no mouse here.
bool TranslateMouse(const SDL_Event& e, Event& ev)
{
    switch (e.type)
    {
    case SDL_MOUSEMOTION:
        ev.type = Event::MouseMove;
        ev.windowId = e.motion.windowID;
        ev.x = e.motion.x;
        ev.y = e.motion.y;
        return e.motion.which != SDL_TOUCH_MOUSEID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? Event::MouseDown : Event::MouseUp;
        ev.windowId = e.button.windowID;
        ev.x = e.button.x;
        ev.y = e.button.y;
        ev.button = ButtonFrom(e.button.button);
        ev.mods = ModsFrom(static_cast<Uint16>(SDL_GetModState()));
        ev.buttons = ButtonsHeld();
        return e.button.which != SDL_TOUCH_MOUSEID && ev.button != 0;
    case SDL_MOUSEWHEEL:
        ev.type = Event::Wheel;
        ev.windowId = e.wheel.windowID;
        ev.wheelDelta = WheelDelta(e.wheel);
        ev.x = e.wheel.mouseX;
        ev.y = e.wheel.mouseY;
        ev.mods = ModsFrom(static_cast<Uint16>(SDL_GetModState()));
        ev.buttons = ButtonsHeld();
        return e.wheel.which != SDL_TOUCH_MOUSEID;
    default:
        return false;
    }
}

// Only the keys with a virtual key are events.
bool TranslateKey(const SDL_Event& e, Event& ev)
{
    ev.type = e.type == SDL_KEYDOWN ? Event::KeyDown : Event::KeyUp;
    ev.windowId = e.key.windowID;
    ev.vk = VkFrom(e.key.keysym.sym);
    ev.mods = ModsFrom(e.key.keysym.mod);
    ev.repeat = e.key.repeat != 0;
    return ev.vk != 0;
}

Event::Type WindowEventType(Uint8 event)
{
    switch (event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        return Event::Close;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
        return Event::Exposed;
    case SDL_WINDOWEVENT_MOVED:
        return Event::Moved;
    case SDL_WINDOWEVENT_MINIMIZED:
        return Event::Minimized;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        return Event::Restored;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return Event::FocusGained;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return Event::FocusLost;
    default:
        return Event::None;
    }
}

bool TranslateWindow(const SDL_WindowEvent& e, Event& ev)
{
    ev.type = WindowEventType(e.event);
    ev.windowId = e.windowID;
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        KeepWhole(e.windowID, e.data1, e.data2);
    if (e.event == SDL_WINDOWEVENT_MOVED)
    {
        ev.x = e.data1;
        ev.y = e.data2;
    }
    return ev.type != Event::None;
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
    switch (e.type)
    {
    case SDL_QUIT:
        ev.type = Event::Quit;
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return TranslateKey(e, ev);
    case SDL_WINDOWEVENT:
        return TranslateWindow(e.window, ev);
    default:
        return TranslateMouse(e, ev);
    }
}

void PushUser(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
    WakeWait();
}
} // namespace

bool RegisterEvents()
{
    Uint32 first = SDL_RegisterEvents(2);
    if (first == static_cast<Uint32>(-1))
        return false;
    g_wakeType = first;
    g_quitType = first + 1;
    g_wakePending = false;
    return true;
}

bool PollEvent(Event& ev)
{
    SDL_Event e;
    bool got = false;
    while (!got && SDL_PollEvent(&e))
        got = Translate(e, ev);
    // SDL read the X server's events on the way.
    EndIfWindowDestroyed();
    return got;
}

bool WaitEvent(Event& ev)
{
    if (!CanWaitOnConnection())
    {
        SDL_Event e;
        while (SDL_WaitEvent(&e))
        {
            EndIfWindowDestroyed();
            if (Translate(e, ev))
                return true;
        }
        return false;
    }
    for (;;)
    {
        if (PollEvent(ev))
            return true;
        // Reads what the X server sent meanwhile, so that nothing waits in Xlib's queue while
        // the descriptor stays quiet.
        SDL_PumpEvents();
        EndIfWindowDestroyed();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
            continue;
        if (!WaitOnConnection())
            return false;
    }
}

void Wake()
{
    if (!IsInitialized())
        return;
    if (!g_wakePending.exchange(true))
        PushUser(g_wakeType);
}

void PushQuit()
{
    if (IsInitialized())
        PushUser(g_quitType);
}
} // namespace ui::backend
