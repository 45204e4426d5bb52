// SDL wakes its X11 event wait from other threads by sending an X event, over a second
// connection, to a window it noted when the wait began. The loop's own wait does without that
// event: it waits on the X connection and on an eventfd that other threads write to, so that a
// thread that meets a broken connection never blocks in Xlib and can still be joined.

#include "platform/ui/linux/sdl/x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ui::backend
{
namespace
{
// Made once, never closed: other threads may write to it until the process ends.
std::atomic<int> g_wakeFd{-1};
int g_xFd = -1; // the X connection, learnt from the first window; UI thread only
} // namespace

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
