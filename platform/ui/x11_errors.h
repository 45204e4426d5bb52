#pragma once
// The window backend's handling of X errors (see x11_errors.cpp).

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

// The file descriptor of an X connection (a Display*), for waiting on it.
int ConnectionFd(void* display);
} // namespace ui::backend
