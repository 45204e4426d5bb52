// Starting and stopping SDL's video for the window layer, and what SDL knows of the display.

#include "platform/base/clock.h"
#include "platform/base/thread.h"
#include "platform/ui/linux/backend.h"
#include "platform/ui/linux/sdl/events.h"
#include "platform/ui/linux/sdl/presentation.h"
#include "platform/ui/linux/sdl/windows.h"
#include "platform/ui/linux/sdl/x11.h"
#include "platform/ui/linux/sdl/x11_errors.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <string>

namespace ui::backend
{
namespace
{
std::atomic<bool> g_initialized{false};

void SetHints()
{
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
#ifdef PELLIN_APP_ID
    // SDL takes the window class from the environment; one the user set stays.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", PELLIN_APP_ID, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", PELLIN_APP_ID, 0);
#endif
}

bool DriverIs(const char* name)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, name) == 0;
}

bool Fail(std::string* cause, std::string why)
{
    if (cause)
        *cause = std::move(why);
    SDL_Quit();
    return false;
}

// SDL_Init's video with the driver the environment asks for; on failure says why in cause.
bool StartVideo(std::string* cause)
{
    // An X display alone is opened with the X11 driver only, so that a server that does not
    // answer is reported as such instead of as the failure of the next driver tried.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked && !SDL_getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    const bool x11 = asked ? std::strcmp(asked, "x11") == 0 : !SDL_getenv("WAYLAND_DISPLAY");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        const char* display = SDL_getenv("DISPLAY");
        return Fail(cause, x11 && display ? std::string("cannot open the X display ") + display +
                                                " (" + SDL_GetError() + ")"
                                          : std::string(SDL_GetError()));
    }
    // A display that SDL could not use still leaves it on a driver that shows nothing.
    if ((DriverIs("offscreen") || DriverIs("dummy")) && !asked)
        return Fail(cause, "no usable display");
    // The windows take no drops: SDL then keeps no dropped names for us to free.
    for (Uint32 type : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE})
        SDL_EventState(type, SDL_IGNORE);
    return true;
}
} // namespace

bool Init(std::string* cause)
{
    if (g_initialized)
        return true;
    SetHints();
    // With no display at all, say so before SDL probes its drivers and falls back to one that
    // shows nothing (tests ask for the offscreen driver on purpose, through SDL_VIDEODRIVER).
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
    {
        if (cause)
            *cause = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    IgnoreProtocolErrors();
    // A lost display ends the program from Xlib's handler: the game's threads go first.
    EndInOrderOnLostDisplay([] {
        AbandonToken::RaiseAll();
        base::JoinAllThreads();
    });
    if (!StartVideo(cause))
        return false;
    if (!RegisterEvents())
        return Fail(cause, "no room for the program's events");
    if (DriverIs("x11"))
    {
        Uint32 flags = 0;
        std::string why;
        if (!ChoosePresentation(&flags, &why))
            return Fail(cause, why);
        SetWindowFlags(flags);
        OpenWakeup();
    }
    g_initialized = true;
    return true;
}

void Shutdown()
{
    if (!g_initialized)
        return;
    g_initialized = false;
    ForgetConnection();
    ForgetWindows();
    SDL_Quit();
}

bool IsInitialized()
{
    return g_initialized;
}

double DisplayDpi()
{
    float ddpi = 0;
    if (!g_initialized || SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0)
        return 0;
    return ddpi;
}

std::string ReadXResources()
{
    return XResourceString();
}
} // namespace ui::backend
