// Xlib's default handlers end the program with exit(): its static destructors then run under
// the game's threads. A protocol error is no reason to end at all: another client may destroy
// or take away a window, or send a message naming a window that does not exist, and the
// requests SDL makes about it then fail. Only the connection's loss ends the program, in order.

#include "platform/ui/linux/sdl/x11_errors.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace ui::backend
{
namespace
{
pthread_t g_uiThread;                 // written once, before the display opens
void (*g_endThreads)() = nullptr;     // likewise
std::atomic<bool> g_ending{false};    // the first thread to end the program says why
std::atomic<bool> g_errorSeen{false}; // the first protocol error is the one reported
bool g_reportErrors = false;          // written once, before the display opens

int OnXError(Display* display, XErrorEvent* error)
{
    if (g_reportErrors && !g_errorSeen.exchange(true))
    {
        char text[128] = "";
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "%s: ignored an X error: %s (request %d.%d, resource 0x%lx)\n",
                     program_invocation_short_name, text, error->request_code, error->minor_code,
                     error->resourceid);
    }
    return 0;
}

[[noreturn]] int OnLostDisplay(Display* display)
{
    const char* name = display ? DisplayString(display) : nullptr;
    EndInOrder(std::string("lost the connection to the X display ") +
               (name && *name ? name : "(unnamed)"));
}
} // namespace

void IgnoreProtocolErrors()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const char* debug = std::getenv("PELLIN_DEBUG_X11");
        g_reportErrors = debug && *debug && *debug != '0';
        XSetErrorHandler(&OnXError);
    });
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

void EndInOrder(const std::string& line)
{
    if (!g_ending.exchange(true))
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
    // Only the user-interface thread talks to the display; it owns the worker threads and so may
    // join them. Should another thread end the program, it cannot wait for them: it leaves at
    // once.
    if (pthread_equal(pthread_self(), g_uiThread) && g_endThreads)
        g_endThreads();
    std::fflush(stdout);
    _exit(1);
}
} // namespace ui::backend
