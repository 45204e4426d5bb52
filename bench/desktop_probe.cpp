// pellin-desktop-probe: starts a program on the X display and times, from outside as a user
// sees it, one round of the desktop benchmark: exec to the first painted window, the
// proportional set size then, wheel notches to changed pixels, and the CPU a span of play takes.
//
//     pellin-desktop-probe --ready X,Y,RRGGBB --ink X,Y,W,H,RRGGBB [--scale N] [--start X,Y]
//         [--view X,Y,W,H --watch RRGGBB --notches K] [--cpu-after MS --cpu-span MS]
//         [--timeout MS] -- PROGRAM [ARGUMENT ...]
//
// Coordinates are the client's logical pixels; the probe multiplies them by the scale. The
// window is the top-level window whose _NET_WM_PID is the program's. Its first paint is the
// first moment the --ready pixel shows its colour and the --ink box holds a pixel of its own
// (within a tolerance of 6 per channel). --start clicks there and waits for the game screen: a
// target's worth of the --watch colour in the view. Each notch turns the wheel down once over
// the view and waits until the --watch colour's pixels change in a box about the first of them.
// The CPU is the program's threads' time on a processor over --cpu-span, --cpu-after after the
// game screen (or the first paint). The program is then sent SIGTERM.
//
// Prints one line: start_ms=… pss_kib=… [notch_ms=a,b,…] [cpu_ms=…]. Exit status: 0 done, 1 a
// wait timed out or the program ended, 2 bad usage or no display.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
constexpr int kTolerance = 6;
// Between looks at the screen: fine enough for a notch of a few milliseconds, and the X server
// still has most of its time for the program being measured.
constexpr auto kPoll = std::chrono::microseconds(500);

struct Box
{
    int x = 0, y = 0, w = 0, h = 0;
};

struct Options
{
    int scale = 1;
    Box ready;
    std::uint32_t readyColour = 0;
    Box ink;
    std::uint32_t inkColour = 0;
    std::optional<Box> start;
    std::optional<Box> view;
    std::uint32_t watchColour = 0;
    int notches = 0;
    int cpuAfterMs = 0, cpuSpanMs = 0;
    int timeoutMs = 10000;
    char** program = nullptr;
};

double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

bool Near(std::uint32_t a, std::uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > kTolerance)
            return false;
    return true;
}

// "a,b,c..." as numbers, the last one hexadecimal when `colour` is set.
bool ParseList(const char* text, int count, bool colour, int* out, std::uint32_t* rgb)
{
    std::stringstream in(text);
    std::string item;
    int n = 0;
    while (std::getline(in, item, ','))
    {
        char* end = nullptr;
        if (colour && n == count)
            *rgb = static_cast<std::uint32_t>(std::strtoul(item.c_str(), &end, 16));
        else if (n < count)
            out[n] = static_cast<int>(std::strtol(item.c_str(), &end, 10));
        else
            return false;
        if (item.empty() || *end != '\0')
            return false;
        ++n;
    }
    return n == count + (colour ? 1 : 0);
}

bool ParseBox(const char* text, Box* box, std::uint32_t* rgb)
{
    int v[4];
    if (!ParseList(text, 4, rgb != nullptr, v, rgb))
        return false;
    *box = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ParsePoint(const char* text, Box* box, std::uint32_t* rgb)
{
    int v[2];
    if (!ParseList(text, 2, rgb != nullptr, v, rgb))
        return false;
    *box = {v[0], v[1], 1, 1};
    return true;
}

int Usage(const char* why)
{
    std::fprintf(
        stderr,
        "pellin-desktop-probe: %s\nusage: pellin-desktop-probe --ready X,Y,RRGGBB "
        "--ink X,Y,W,H,RRGGBB [--scale N] [--start X,Y] [--view X,Y,W,H --watch RRGGBB "
        "--notches K] [--cpu-after MS --cpu-span MS] [--timeout MS] -- PROGRAM [ARG ...]\n",
        why);
    return 2;
}

std::optional<Options> Parse(int argc, char** argv)
{
    Options o;
    bool ready = false, ink = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string flag = argv[i];
        if (flag == "--")
        {
            if (i + 1 < argc)
                o.program = argv + i + 1;
            break;
        }
        if (i + 1 >= argc)
            return std::nullopt;
        const char* value = argv[++i];
        Box b;
        bool ok = true;
        if (flag == "--scale")
            ok = (o.scale = std::atoi(value)) >= 1;
        else if (flag == "--ready")
            ok = ready = ParsePoint(value, &o.ready, &o.readyColour);
        else if (flag == "--ink")
            ok = ink = ParseBox(value, &o.ink, &o.inkColour);
        else if (flag == "--start" && (ok = ParsePoint(value, &b, nullptr)))
            o.start = b;
        else if (flag == "--view" && (ok = ParseBox(value, &b, nullptr)))
            o.view = b;
        else if (flag == "--watch")
            o.watchColour = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 16));
        else if (flag == "--notches")
            ok = (o.notches = std::atoi(value)) >= 0;
        else if (flag == "--cpu-after")
            o.cpuAfterMs = std::atoi(value);
        else if (flag == "--cpu-span")
            ok = (o.cpuSpanMs = std::atoi(value)) >= 0;
        else if (flag == "--timeout")
            ok = (o.timeoutMs = std::atoi(value)) > 0;
        else
            ok = false;
        if (!ok)
            return std::nullopt;
    }
    if (!ready || !ink || !o.program || (o.notches > 0 && !o.view))
        return std::nullopt;
    return o;
}

// The requests made of a window that is not mapped yet, or has just gone, fail; each caller
// looks at its result instead.
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// The client pixels of a box of the window, as 0xRRGGBB; empty when they cannot be read.
std::vector<std::uint32_t> Pixels(Display* d, Window w, Box b)
{
    std::vector<std::uint32_t> out;
    XImage* img = XGetImage(d, w, b.x, b.y, b.w, b.h, AllPlanes, ZPixmap);
    if (!img)
        return out;
    out.resize(std::size_t(b.w) * b.h);
    for (int y = 0; y < b.h; ++y)
    {
        if (img->bits_per_pixel == 32)
            std::memcpy(&out[std::size_t(y) * b.w],
                        img->data + std::ptrdiff_t(y) * img->bytes_per_line, std::size_t(b.w) * 4);
        else
            for (int x = 0; x < b.w; ++x)
                out[std::size_t(y) * b.w + x] = static_cast<std::uint32_t>(XGetPixel(img, x, y));
    }
    for (std::uint32_t& px : out)
        px &= 0x00FFFFFF;
    XDestroyImage(img);
    return out;
}

long CountNear(const std::vector<std::uint32_t>& px, std::uint32_t rgb)
{
    return std::count_if(px.begin(), px.end(), [&](std::uint32_t p) { return Near(p, rgb); });
}

std::optional<unsigned long> WindowPid(Display* d, Window w)
{
    static const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> pid;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after,
                           &data) == Success &&
        data && n == 1 && format == 32)
        pid = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return pid;
}

class Probe
{
public:
    Probe(Display* d, const Options& o) : m_d(d), m_o(o) {}

    int Run()
    {
        const Clock::time_point t0 = Clock::now();
        m_pid = fork();
        if (m_pid == 0)
        {
            execvp(m_o.program[0], m_o.program);
            std::fprintf(stderr, "pellin-desktop-probe: cannot run %s: %s\n", m_o.program[0],
                         std::strerror(errno));
            _exit(127);
        }
        if (m_pid < 0)
            return Fail("cannot fork");
        const int rc = Measure(t0);
        Stop();
        return rc;
    }

private:
    int Measure(Clock::time_point t0)
    {
        if (!WaitFor("the first painted window", [&] { return FirstPaint(); }))
            return 1;
        std::printf("start_ms=%.1f pss_kib=%ld", MsSince(t0), Pss());
        Clock::time_point playing = Clock::now();
        if (m_o.start)
        {
            Click(*m_o.start);
            if (!WaitFor("the game screen",
                         [&] { return CountNear(ViewPixels(), m_o.watchColour) >= 500L * S2(); }))
                return 1;
            playing = Clock::now();
        }
        if (m_o.notches > 0)
        {
            const Box v = Scaled(*m_o.view);
            Move(v.x + v.w / 2, v.y + v.h / 2);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::printf(" notch_ms=");
            for (int k = 0; k < m_o.notches; ++k)
            {
                std::optional<double> ms = Notch();
                if (!ms)
                    return 1;
                std::printf("%s%.2f", k ? "," : "", *ms);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        if (m_o.cpuSpanMs > 0)
        {
            std::this_thread::sleep_until(playing + std::chrono::milliseconds(m_o.cpuAfterMs));
            const double before = CpuMs();
            std::this_thread::sleep_for(std::chrono::milliseconds(m_o.cpuSpanMs));
            const double after = CpuMs();
            if (!Alive())
                return Fail("the program ended during the span of play");
            std::printf(" cpu_ms=%.1f", after - before);
        }
        std::printf("\n");
        return 0;
    }

    int S2() const { return m_o.scale * m_o.scale; }
    Box Scaled(Box b) const
    {
        const int s = m_o.scale;
        return {b.x * s, b.y * s, b.w == 1 ? 1 : b.w * s, b.h == 1 ? 1 : b.h * s};
    }
    std::vector<std::uint32_t> ViewPixels() { return Pixels(m_d, m_window, Scaled(*m_o.view)); }

    bool Alive()
    {
        m_reaped = m_reaped || waitpid(m_pid, nullptr, WNOHANG) != 0;
        return !m_reaped;
    }

    int Fail(const char* why)
    {
        std::fflush(stdout);
        std::fprintf(stderr, "\npellin-desktop-probe: %s\n", why);
        return 1;
    }

    template <class Done> bool WaitFor(const char* what, Done done)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_o.timeoutMs);
        while (!done())
        {
            if (!Alive())
            {
                Fail("the program ended");
                return false;
            }
            if (Clock::now() > deadline)
            {
                std::fflush(stdout);
                std::fprintf(stderr, "\npellin-desktop-probe: no %s within %d ms\n", what,
                             m_o.timeoutMs);
                return false;
            }
            std::this_thread::sleep_for(kPoll);
        }
        return true;
    }

    // The program's viewable top-level window, once it has one, showing the first frame.
    bool FirstPaint()
    {
        if (!m_window && !(m_window = FindWindow()))
            return false;
        const Box ready = Scaled(m_o.ready);
        const std::vector<std::uint32_t> px = Pixels(m_d, m_window, ready);
        if (px.empty() || !Near(px[0], m_o.readyColour))
            return false;
        return CountNear(Pixels(m_d, m_window, Scaled(m_o.ink)), m_o.inkColour) > 0;
    }

    Window FindWindow()
    {
        Window root, parent, *children = nullptr;
        unsigned n = 0;
        Window found = 0;
        if (!XQueryTree(m_d, DefaultRootWindow(m_d), &root, &parent, &children, &n))
            return 0;
        for (unsigned i = 0; i < n && !found; ++i)
        {
            XWindowAttributes a;
            if (WindowPid(m_d, children[i]) == static_cast<unsigned long>(m_pid) &&
                XGetWindowAttributes(m_d, children[i], &a) && a.map_state == IsViewable)
                found = children[i];
        }
        if (children)
            XFree(children);
        return found;
    }

    void Move(int x, int y)
    {
        Window child;
        int rx = 0, ry = 0;
        XTranslateCoordinates(m_d, m_window, DefaultRootWindow(m_d), x, y, &rx, &ry, &child);
        XTestFakeMotionEvent(m_d, -1, rx, ry, CurrentTime);
        XSync(m_d, False);
    }

    void Click(Box at)
    {
        const Box p = Scaled(at);
        Move(p.x, p.y);
        XTestFakeButtonEvent(m_d, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_d, 1, False, CurrentTime);
        XSync(m_d, False);
    }

    // One notch down; the time until the watch colour's pixels change in a box about the first
    // of them (about the view's middle while there are none).
    std::optional<double> Notch()
    {
        const Box v = Scaled(*m_o.view);
        const std::vector<std::uint32_t> view = Pixels(m_d, m_window, v);
        const auto first = std::find_if(view.begin(), view.end(),
                                        [&](std::uint32_t p) { return Near(p, m_o.watchColour); });
        int cx = v.w / 2, cy = v.h / 2;
        if (first != view.end())
        {
            const long i = first - view.begin();
            cx = int(i % v.w);
            cy = int(i / v.w) + 24 * m_o.scale;
        }
        const int half = 32 * m_o.scale;
        Box b{std::clamp(cx - half, 0, std::max(0, v.w - 2 * half)),
              std::clamp(cy - half, 0, std::max(0, v.h - 2 * half)), std::min(2 * half, v.w),
              std::min(2 * half, v.h)};
        b.x += v.x;
        b.y += v.y;
        const auto mask = [&](const std::vector<std::uint32_t>& px) {
            std::vector<bool> m(px.size());
            for (std::size_t i = 0; i < px.size(); ++i)
                m[i] = Near(px[i], m_o.watchColour);
            return m;
        };
        const std::vector<bool> before = mask(Pixels(m_d, m_window, b));
        const Clock::time_point t0 = Clock::now();
        XTestFakeButtonEvent(m_d, 5, True, CurrentTime);
        XTestFakeButtonEvent(m_d, 5, False, CurrentTime);
        XFlush(m_d);
        if (!WaitFor("change of pixels after a wheel notch", [&] {
                const std::vector<std::uint32_t> now = Pixels(m_d, m_window, b);
                return !now.empty() && mask(now) != before;
            }))
            return std::nullopt;
        return MsSince(t0);
    }

    long Pss() const
    {
        std::ifstream in("/proc/" + std::to_string(m_pid) + "/smaps_rollup");
        std::string key;
        long kib = -1;
        while (in >> key)
        {
            if (key == "Pss:")
            {
                in >> kib;
                break;
            }
            in.ignore(1 << 16, '\n');
        }
        return kib;
    }

    // The time on a processor of every thread the program has now, in milliseconds, to the
    // nanosecond the scheduler counts (the clock ticks of /proc/PID/stat are 10 ms).
    double CpuMs() const
    {
        const std::string dir = "/proc/" + std::to_string(m_pid) + "/task";
        double ns = 0;
        if (DIR* tasks = opendir(dir.c_str()))
        {
            while (dirent* e = readdir(tasks))
            {
                if (e->d_name[0] == '.')
                    continue;
                std::ifstream in(dir + "/" + e->d_name + "/schedstat");
                double onCpu = 0;
                if (in >> onCpu)
                    ns += onCpu;
            }
            closedir(tasks);
        }
        return ns / 1e6;
    }

    void Stop()
    {
        if (m_reaped)
            return;
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 200; ++i)
        {
            if (!Alive())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }

    Display* m_d;
    const Options& m_o;
    pid_t m_pid = -1;
    bool m_reaped = false; // waited for: its pid may be another process's now
    Window m_window = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = Parse(argc, argv);
    if (!options)
        return Usage("bad arguments");
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return Usage("cannot open the X display");
    XSetErrorHandler(IgnoreErrors);
    int event, error, major, minor;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor))
        return Usage("the X server has no XTEST");
    const int rc = Probe(d, *options).Run();
    std::fflush(stdout);
    XCloseDisplay(d);
    return rc;
}
