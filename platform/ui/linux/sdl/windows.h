#pragma once
// What the SDL backend keeps of each of its windows (internal to the backend).

#include <SDL.h>

#include <cstdint>

namespace ui::backend
{
// The SDL window of a backend window id; null for 0 or a window that has gone.
SDL_Window* SdlWindowOf(unsigned id);
// The window manager gave the window this size: a smaller one than it was made with is asked
// back, at most once a second in case the manager insists. SDL makes the window's own pixels
// anew then (TakePixelsRenewed).
void KeepWhole(unsigned id, int width, int height);
// Whether the window's own pixels have been made anew since the last call: what was drawn in the
// old ones is gone, even where the new ones lie at the same address.
bool TakePixelsRenewed(unsigned id);
// The colour (0x00RRGGBB) shown where the window is larger than its pixels.
std::uint32_t BackgroundOf(unsigned id);
// The flags every window is made with besides SDL_WINDOW_HIDDEN (the presentation's needs).
void SetWindowFlags(Uint32 flags);
// Forgets every window (SDL is shutting down).
void ForgetWindows();
} // namespace ui::backend
