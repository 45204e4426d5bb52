#pragma once
// What the SDL backend does itself on X11 (internal to the backend; its header keeps Xlib's
// names out of the others): its guard against X errors, a wait on the X connection that other
// threads wake without talking to the X server, and the X resources.

#include <string>

struct SDL_Window;

namespace ui::backend
{
// Installs the guard against one harmless protocol error; idempotent. Harmless where the display
// is not X11.
void GuardAgainstStaleWakeups();

// Makes a broken connection to the X server end the program in order: one line on standard
// error naming the display, endThreads (which abandons and joins the threads the dialogs own),
// then exit status 1 without static destructors. Call it on the thread that runs the dialogs,
// before the display is opened; idempotent.
void EndInOrderOnLostDisplay(void (*endThreads)());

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
