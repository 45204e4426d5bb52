#pragma once
// The connection to the display, and ending the program's modal loops from anywhere.

#include "platform/ui/linux/window_scale.h"

#include <string>

namespace ui
{
// Opens the display; on failure returns false and says why in cause. Repeated calls after a
// success do nothing. Must be called on the thread that runs the dialogs.
bool InitDisplay(std::string* cause);
void ShutdownDisplay();
// What the open display and the desktop's environment say about the screen's density.
DisplayHints ReadDisplayHints();

// Ends every running modal loop (each DoModal returns IDCANCEL) and makes later ones return at
// once. Safe from any thread; signal handlers must not call it (use a thread).
void RequestQuit();
bool QuitRequested();
// Lets dialogs run again after a RequestQuit (tests).
void ResetQuit();
} // namespace ui
