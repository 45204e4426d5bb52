// The platform windows over SDL2: made hidden and of a fixed size, then shown, raised, iconified
// and given an icon as the window layer asks.

#include "platform/ui/linux/sdl/windows.h"

#include "platform/ui/linux/backend.h"
#include "platform/ui/linux/sdl/x11.h"
#include "platform/ui/linux/sdl/x11_window_manager.h"
#include "platform/ui/linux/sdl/x11_windows.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

namespace ui::backend
{
namespace
{
struct WindowState
{
    int width = 0, height = 0;        // the client size the window was made with
    Uint32 background = 0;            // 0x00RRGGBB, shown where the window is larger
    Uint32 lastRestore = 0;           // SDL_GetTicks of the last request for its own size back
    std::optional<FrameWidths> frame; // what the window manager said it will draw round it
    bool pixelsRenewed = false;       // resized since the window layer last asked
};
std::unordered_map<unsigned, WindowState> g_windows; // UI thread only
Uint32 g_flags = 0;                                  // likewise
} // namespace

SDL_Window* SdlWindowOf(unsigned id)
{
    return id ? SDL_GetWindowFromID(id) : nullptr;
}

// A larger size shows the background beside the client area (Present); a smaller one would crop
// it.
void KeepWhole(unsigned id, int width, int height)
{
    auto it = g_windows.find(id);
    SDL_Window* w = SdlWindowOf(id);
    if (it == g_windows.end() || !w)
        return;
    WindowState& s = it->second;
    s.pixelsRenewed = true;
    if (width >= s.width && height >= s.height)
        return;
    const Uint32 now = SDL_GetTicks();
    if (s.lastRestore && now - s.lastRestore < 1000)
        return;
    s.lastRestore = now ? now : 1;
    SDL_SetWindowSize(w, std::max(width, s.width), std::max(height, s.height));
}

bool TakePixelsRenewed(unsigned id)
{
    auto it = g_windows.find(id);
    return it != g_windows.end() && std::exchange(it->second.pixelsRenewed, false);
}

std::uint32_t BackgroundOf(unsigned id)
{
    auto it = g_windows.find(id);
    return it != g_windows.end() ? it->second.background : 0;
}

void SetWindowFlags(Uint32 flags)
{
    g_flags = flags;
}

void ForgetWindows()
{
    UnwatchAll();
    g_windows.clear();
}

unsigned CreateWindow(const char* title, int x, int y, int width, int height, WindowKind kind)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    // A window manager puts a new window's frame where the window asks to be.
    SDL_Window* w = SDL_CreateWindow(title, x, y, width, height, SDL_WINDOW_HIDDEN | g_flags);
    if (!w)
        return 0;
    // A dialog keeps its template's size: the window manager is told so by minimum and maximum
    // size hints at that size, and then offers neither resize handles nor maximising.
    SDL_SetWindowResizable(w, SDL_FALSE);
    // Many managers want it said again in their own terms; a dialog is typed as one.
    DescribeToWindowManager(w, kind == WindowKind::Dialog);
    LearnConnection(w);
    WatchWindow(w);
    unsigned id = SDL_GetWindowID(w);
    g_windows[id] = WindowState{width, height, 0, 0, std::nullopt, false};
    return id;
}

FrameWidths GetExpectedFrame(unsigned id)
{
    auto it = g_windows.find(id);
    if (it == g_windows.end())
        return {};
    if (!it->second.frame)
        it->second.frame = ExpectedFrame(SdlWindowOf(id));
    return *it->second.frame;
}

RECT GetUsableArea(unsigned id)
{
    SDL_Window* w = SdlWindowOf(id);
    const int display = w ? SDL_GetWindowDisplayIndex(w) : 0;
    SDL_Rect usable;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0)
        return RECT{0, 0, 0, 0};
    return RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
}

void DestroyWindow(unsigned id)
{
    g_windows.erase(id);
    if (SDL_Window* w = SdlWindowOf(id))
    {
        UnwatchWindow(w);
        SDL_DestroyWindow(w);
    }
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
    SDL_Window* w = SdlWindowOf(id);
    if (!w)
        return;
    // SDL places the client area and takes off the borders it knows of; a window not yet framed
    // has none known, and the window manager then puts its frame where the window asks.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(w, &top, &left, nullptr, nullptr) != 0)
        top = left = 0;
    SDL_SetWindowPosition(w, x + left, y + top);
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
} // namespace ui::backend
