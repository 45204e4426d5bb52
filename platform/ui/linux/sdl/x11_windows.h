#pragma once
// What other X clients may do to the backend's windows (internal to the backend). The windows
// take no drops (SDL offers none while its drop events are ignored), and SDL never sees a
// drag-and-drop message that comes anyway: it would ask the source window, which may not exist,
// about it, then read the dropped data. A window destroyed by another client ends the program
// in order. All UI thread only; harmless where the display is not X11.

#include <string>

struct SDL_Window;

namespace ui::backend
{
// Watches a window SDL has just made.
void WatchWindow(SDL_Window* window);
// Stops watching a window the program itself is about to destroy.
void UnwatchWindow(SDL_Window* window);
// Forgets every window (SDL is shutting down).
void UnwatchAll();
// Ends the program in order if another client destroyed a watched window since SDL last read
// the X server's events.
void EndIfWindowDestroyed();
// The depth and visual class of the screen a window is on ("8 bits (PseudoColor)"), for
// messages; empty when that is not known.
std::string ScreenDepthOf(SDL_Window* window);
} // namespace ui::backend
