// SDL wakes its X11 event wait from other threads by sending an X event, over a second
// connection, to a window it noted when the wait began. If the user-interface thread destroys
// that window meanwhile, as it does when a dialog ends while the game's worker is repainting,
// the server may see the destruction first and refuse the event with BadWindow; Xlib's default
// handler would then end the program. That one refusal is harmless and is ignored here; every
// other error goes to the handler that was there before.
//
// A connection that breaks (the server killed, the login ended) reaches Xlib's IO error
// handler, which must not return: Xlib would call exit() then, running static destructors under
// the threads still running. Ours ends the program itself, threads first.

#include "platform/ui/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace ui::backend
{
namespace
{
XErrorHandler g_previous = nullptr;
pthread_t g_uiThread;                    // written once, before the display opens
void (*g_endThreads)() = nullptr;        // likewise
std::atomic<bool> g_lostReported{false}; // the first thread to see the break says so

int OnXError(Display* display, XErrorEvent* error)
{
    if (error->request_code == X_SendEvent && error->error_code == BadWindow)
        return 0;
    return g_previous ? g_previous(display, error) : 0;
}

[[noreturn]] int OnLostDisplay(Display* display)
{
    if (!g_lostReported.exchange(true))
    {
        const char* name = display ? DisplayString(display) : nullptr;
        std::fprintf(stderr, "%s: lost the connection to the X display %s\n",
                     program_invocation_short_name, name && *name ? name : "(unnamed)");
    }
    // Only the user-interface thread talks to the display; it owns the worker threads and so may
    // join them. Should another thread meet the break, it cannot wait for them: it leaves at once.
    if (pthread_equal(pthread_self(), g_uiThread) && g_endThreads)
        g_endThreads();
    std::fflush(stdout);
    _exit(1);
}
} // namespace

void GuardAgainstStaleWakeups()
{
    static std::once_flag once;
    std::call_once(once, [] { g_previous = XSetErrorHandler(&OnXError); });
}

void EndInOrderOnLostDisplay(void (*endThreads)())
{
    static std::once_flag once;
    std::call_once(once, [endThreads] {
        g_uiThread = pthread_self();
        g_endThreads = endThreads;
        XSetIOErrorHandler(&OnLostDisplay);
    });
}

int ConnectionFd(void* display)
{
    return display ? ConnectionNumber(static_cast<Display*>(display)) : -1;
}
} // namespace ui::backend
