#pragma once
// The SDL backend's handling of X errors (internal to the backend): protocol errors never end
// the program, and a broken connection or a window of ours destroyed from outside ends it in
// order.

#include <string>

namespace ui::backend
{
// Makes protocol errors harmless, as another client's windows may vanish under any request of
// ours (or of SDL's); with PELLIN_DEBUG_X11 set, the first one is reported. Idempotent.
// Harmless where the display is not X11.
void IgnoreProtocolErrors();

// Makes a broken connection to the X server end the program in order (EndInOrder, naming the
// display). endThreads abandons and joins the threads the dialogs own. Call it on the thread
// that runs the dialogs, before the display is opened; idempotent.
void EndInOrderOnLostDisplay(void (*endThreads)());

// Ends the program in order: the line on standard error (after the program's name; only the
// first caller's), the threads ended if this is the thread that runs the dialogs, then exit
// status 1 without static destructors, which would run under threads still running.
[[noreturn]] void EndInOrder(const std::string& line);
} // namespace ui::backend
