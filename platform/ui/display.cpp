#include "platform/ui/display.h"

#include "platform/ui/backend.h"

#include <atomic>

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

bool IsDisplayOpen()
{
    return backend::IsInitialized();
}

void RequestQuit()
{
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
