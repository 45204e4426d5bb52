/*
 * Passes opening and closing of the display to the backend, gathers density hints from the
 * environment and the backend, and holds a process-wide quit flag.
 */
#include "platform/ui/linux/display.h"

#include "platform/ui/linux/backend.h"

#include <atomic>
#include <cstdlib>

namespace
{
std::atomic<bool> g_quit{false}; // set from any thread, read by the modal loops
} // namespace

namespace ui
{
bool InitDisplay(std::string* cause)
{
    if (backend::IsInitialized())
        return true;
    return backend::Init(cause);
}

void ShutdownDisplay()
{
    backend::Shutdown();
}

DisplayHints ReadDisplayHints()
{
    DisplayHints hints;
    if (const char* gdk = std::getenv("GDK_SCALE"))
        hints.gdkScale = gdk;
    hints.xftDpi = XftDpiOf(backend::ReadXResources());
    hints.sdlDpi = backend::DisplayDpi();
    return hints;
}

void RequestQuit()
{
    // Set before the push, so whoever handles the pushed event already finds the flag up.
    g_quit = true;
    backend::PushQuit();
}

bool QuitRequested()
{
    return g_quit;
}

void ResetQuit()
{
    g_quit = false;
}
} // namespace ui
