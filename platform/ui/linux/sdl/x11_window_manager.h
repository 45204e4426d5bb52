#pragma once
// What the SDL backend tells an X11 window manager about its windows before they are mapped,
// and what it asks the manager about their frames (internal to the backend). Harmless where the
// display is not X11.

#include "platform/ui/linux/backend.h"

struct SDL_Window;

namespace ui::backend
{
// Tells the window manager that the hidden window keeps its size (Motif hints without resizing
// or maximising) and what it is: the program's main window, which may be minimised, or a
// dialog of another window, which has no minimising and no taskbar entry of its own.
void DescribeToWindowManager(SDL_Window* window, bool dialog);

// The frame the window manager will draw round the hidden window: asked of it
// (_NET_REQUEST_FRAME_EXTENTS) and waited for a short while; when it does not answer, a
// title bar and borders of a common size; none without a window manager.
FrameWidths ExpectedFrame(SDL_Window* window);
} // namespace ui::backend
