// SDL wakes its X11 event wait from other threads by sending an X event, over a second
// connection, to a window it noted when the wait began. If the user-interface thread destroys
// that window meanwhile, as it does when a dialog ends while the game's worker is repainting,
// the server may see the destruction first and refuse the event with BadWindow; Xlib's default
// handler would then end the program. That one refusal is harmless and is ignored here; every
// other error goes to the handler that was there before.

#include "platform/ui/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <mutex>

namespace ui::backend
{
namespace
{
XErrorHandler g_previous = nullptr;

int OnXError(Display* display, XErrorEvent* error)
{
    if (error->request_code == X_SendEvent && error->error_code == BadWindow)
        return 0;
    return g_previous ? g_previous(display, error) : 0;
}
} // namespace

void GuardAgainstStaleWakeups()
{
    static std::once_flag once;
    std::call_once(once, [] { g_previous = XSetErrorHandler(&OnXError); });
}
} // namespace ui::backend
