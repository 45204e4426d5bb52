// SDL wakes its X11 event wait from other threads by sending an X event, over a second
// connection, to a window it noted when the wait began. If the user-interface thread destroys
// that window meanwhile, as it does when a dialog ends while the game's worker is repainting,
// the server may see the destruction first and refuse the event with BadWindow; Xlib's default
// handler would then end the program. That one refusal is harmless and is ignored here; every
// other error goes to the handler that was there before. The loop's own wait does without that
// event: it waits on the X connection and on an eventfd that other threads write to, so that a
// thread that meets a broken connection never blocks in Xlib and can still be joined.
//
// A connection that breaks (the server killed, the login ended) reaches Xlib's IO error
// handler, which must not return: Xlib would call exit() then, running static destructors under
// the threads still running. Ours ends the program itself, threads first.

#include "platform/ui/linux/sdl/x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ui::backend
{
namespace
{
XErrorHandler g_previous = nullptr;
pthread_t g_uiThread;                    // written once, before the display opens
void (*g_endThreads)() = nullptr;        // likewise
std::atomic<bool> g_lostReported{false}; // the first thread to see the break says so

// Made once, never closed: other threads may write to it until the process ends.
std::atomic<int> g_wakeFd{-1};
int g_xFd = -1; // the X connection, learnt from the first window; UI thread only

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

void OpenWakeup()
{
    if (g_wakeFd.load() < 0)
        g_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

void LearnConnection(SDL_Window* window)
{
    if (g_xFd >= 0)
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display)
        g_xFd = ConnectionNumber(info.info.x11.display);
}

void ForgetConnection()
{
    g_xFd = -1;
}

bool CanWaitOnConnection()
{
    return g_wakeFd.load() >= 0 && g_xFd >= 0;
}

bool WaitOnConnection()
{
    const int wakeFd = g_wakeFd.load();
    pollfd fds[2] = {{g_xFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR)
        return false;
    if (fds[1].revents & POLLIN)
    {
        std::uint64_t count = 0;
        ssize_t got = read(wakeFd, &count, sizeof count);
        (void)got; // already drained by an earlier round
    }
    return true;
}

void WakeWait()
{
    int fd = g_wakeFd.load();
    if (fd < 0)
        return;
    std::uint64_t one = 1;
    ssize_t written = write(fd, &one, sizeof one);
    (void)written; // a full counter already wakes the wait
}

// Read over a short connection of its own, before any window exists: SDL's connection is its
// own business.
std::string XResourceString()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return {};
    Display* display = XOpenDisplay(name);
    if (!display)
        return {};
    const char* resources = XResourceManagerString(display);
    std::string out = resources ? resources : "";
    XCloseDisplay(display);
    return out;
}
} // namespace ui::backend
