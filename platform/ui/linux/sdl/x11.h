#pragma once
// What the SDL backend does itself on X11 (internal to the backend; its header keeps Xlib's
// names out of the others): a wait on the X connection that other threads wake without talking
// to the X server, and the X resources.

#include <string>

struct SDL_Window;

namespace ui::backend
{
// Makes the wake-up descriptor, once: SDL runs its X11 driver now.
void OpenWakeup();
// Notes the X connection of the first window made; UI thread only.
void LearnConnection(SDL_Window* window);
// The connection has gone with SDL.
void ForgetConnection();
// Whether WaitOnConnection can be used: on X11, once a window is made.
bool CanWaitOnConnection();
// Blocks until the X server sent something or WakeWait was called; false when the wait failed.
bool WaitOnConnection();
// Ends WaitOnConnection's wait; safe from any thread, and harmless before OpenWakeup.
void WakeWait();

// The resource database of the display named by DISPLAY (ReadXResources).
std::string XResourceString();
} // namespace ui::backend
