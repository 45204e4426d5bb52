// Putting a window's pixels on the screen through the SDL window's own framebuffer (shared
// memory images on X11), which the window layer may draw into directly: no GPU renderer is
// loaded just to copy a small dialog's pixels. SDL's X11 framebuffer takes only the screens
// whose pixel format it knows, though, and a 30-bit or an indexed one has none; on those SDL's
// renderer may still present (through OpenGL on a deep screen), and is used instead.

#include "platform/ui/linux/sdl/presentation.h"

#include "platform/ui/linux/backend.h"
#include "platform/ui/linux/sdl/windows.h"
#include "platform/ui/linux/sdl/x11_errors.h"
#include "platform/ui/linux/sdl/x11_windows.h"

#include <algorithm>
#include <string>

namespace ui::backend
{
namespace
{
// A window made larger than its pixels shows its background beside and below them.
void FillBeyond(unsigned id, SDL_Surface* target, int width, int height)
{
    if (target->w <= width && target->h <= height)
        return;
    const std::uint32_t bg = BackgroundOf(id);
    const Uint32 colour = SDL_MapRGB(target->format, static_cast<Uint8>(bg >> 16),
                                     static_cast<Uint8>(bg >> 8), static_cast<Uint8>(bg));
    SDL_Rect right{width, 0, target->w - width, target->h};
    SDL_Rect below{0, height, std::min(width, target->w), target->h - height};
    if (right.w > 0)
        SDL_FillRect(target, &right, colour);
    if (below.h > 0)
        SDL_FillRect(target, &below, colour);
}
} // namespace

bool ChoosePresentation(Uint32* windowFlags, std::string* why)
{
    *windowFlags = 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.format != SDL_PIXELFORMAT_UNKNOWN)
        return true;
    // SDL chooses between its framebuffer and its renderer at the first window surface, so a
    // hidden window makes the choice, and tells whether any way works.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    if (probe && SDL_GetWindowSurface(probe))
    {
        // An OpenGL renderer would make each window again, as one for OpenGL, at its first
        // surface; they are made for it from the start instead.
        *windowFlags = SDL_GetWindowFlags(probe) & SDL_WINDOW_OPENGL;
        SDL_DestroyWindow(probe);
        return true;
    }
    const std::string error = SDL_GetError();
    const std::string depth = ScreenDepthOf(probe);
    if (probe)
        SDL_DestroyWindow(probe);
    *why = "SDL cannot draw on a screen with a depth of " +
           (depth.empty() ? std::string("this kind") : depth) + " (" + error + ")";
    return false;
}

std::uint32_t* WindowPixels(unsigned id, int width, int height, bool* renewed)
{
    *renewed = TakePixelsRenewed(id);
    SDL_Window* w = SdlWindowOf(id);
    SDL_Surface* target = w ? SDL_GetWindowSurface(w) : nullptr;
    if (!target || target->format->format != SDL_PIXELFORMAT_RGB888 || target->w != width ||
        target->h != height || target->pitch != width * 4 || SDL_MUSTLOCK(target))
        return nullptr;
    return static_cast<std::uint32_t*>(target->pixels);
}

void Present(unsigned id, int width, int height, const std::uint32_t* xrgb)
{
    SDL_Window* w = SdlWindowOf(id);
    if (!w || width <= 0 || height <= 0)
        return;
    // Without a surface the window would stay black, and nothing would say why.
    SDL_Surface* target = SDL_GetWindowSurface(w);
    if (!target)
        EndInOrder(std::string("cannot draw the window: ") + SDL_GetError());
    // Drawn straight into the window's own pixels: only the screen is told.
    if (target->pixels == xrgb)
    {
        SDL_UpdateWindowSurface(w);
        return;
    }
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(xrgb), width, height, 32, width * 4, SDL_PIXELFORMAT_RGB888);
    if (!src)
        return;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(src, nullptr, target, nullptr);
    SDL_FreeSurface(src);
    FillBeyond(id, target, width, height);
    SDL_UpdateWindowSurface(w);
}
} // namespace ui::backend
