// xstorm: a seeded, bounded storm of random input against the real program on an X display.
// It starts the program, throws clicks, wheel bursts, keys, close requests, the system menu,
// minimising and focus changes at it, and what other clients do (bogus drag-and-drop messages,
// drops of file lists, now and then the window destroyed), and starts it again each time it
// ends. After each run it checks the exit status (0, 128 + the signal it sent, or 1 with the
// line saying so after it destroyed the window), that the program's standard error holds no
// sanitizer report, and throughout that the window answers _NET_WM_PING in time. At the end it
// checks that no run grew in memory beyond a bound.
//
// Exit status: 0 every check held, 1 a check failed, 2 bad usage or no X display.

#include "xdnd.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kUsage =
    R"(usage: xstorm --program <path> [options]
  --seconds <n>         how long the storm lasts (20)
  --seed <n>            the random seed (from the clock if not given; always printed)
  --out <dir>           where each run's standard output and error are kept (.)
  --ping-timeout <ms>   how long the window may take to answer a ping (5000)
  --start-timeout <ms>  how long the program may take to show its window (20000)
  --rss-bound <KiB>     how much one run may grow in memory after its warm-up (32768)
  --start "<l t r b>"   the drawn Start button in client pixels (88 223 214 262)
  --exit "<l t r b>"    the drawn Exit button in client pixels (250 223 376 262)
  --signals <0|1>       whether signals come too (1); a Windows program under Wine takes none
  --other-clients <0|1> whether drag messages, drops and the window's destruction come too (1)
)";

struct Box
{
    int l = 0, t = 0, r = 0, b = 0;
    int cx() const { return (l + r) / 2; }
    int cy() const { return (t + b) / 2; }
    bool contains(int x, int y) const { return x >= l && x < r && y >= t && y < b; }
};

struct Options
{
    std::string program;
    int seconds = 20;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string out = ".";
    int pingTimeoutMs = 5000;
    int startTimeoutMs = 20000;
    long rssBoundKiB = 32768;
    Box start{88, 223, 214, 262};
    Box exit{250, 223, 376, 262};
    bool signals = true;
    bool otherClients = true;
};

std::optional<Box> ParseBox(const char* s)
{
    Box b;
    if (std::sscanf(s, "%d %d %d %d", &b.l, &b.t, &b.r, &b.b) != 4 || b.r <= b.l || b.b <= b.t)
        return std::nullopt;
    return b;
}

std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i)
    {
        std::string a = argv[i];
        if (i + 1 >= argc)
            return std::nullopt;
        const char* v = argv[++i];
        char* end = nullptr;
        auto number = [&]() -> std::optional<long long> {
            long long n = std::strtoll(v, &end, 10);
            if (end == v || *end != '\0' || n < 0)
                return std::nullopt;
            return n;
        };
        std::optional<long long> n;
        if (a == "--program")
            o.program = v;
        else if (a == "--out")
            o.out = v;
        else if (a == "--start" || a == "--exit")
        {
            auto b = ParseBox(v);
            if (!b)
                return std::nullopt;
            (a == "--start" ? o.start : o.exit) = *b;
        }
        else if (!(n = number()))
            return std::nullopt; // NOLINT(bugprone-branch-clone): as an unknown option does
        else if (a == "--seconds")
            o.seconds = static_cast<int>(*n);
        else if (a == "--seed")
            o.seed = static_cast<std::uint64_t>(*n), o.seedGiven = true;
        else if (a == "--ping-timeout")
            o.pingTimeoutMs = static_cast<int>(*n);
        else if (a == "--start-timeout")
            o.startTimeoutMs = static_cast<int>(*n);
        else if (a == "--rss-bound")
            o.rssBoundKiB = static_cast<long>(*n);
        else if (a == "--signals" && *n <= 1)
            o.signals = *n == 1;
        else if (a == "--other-clients" && *n <= 1)
            o.otherClients = *n == 1;
        else
            return std::nullopt;
    }
    if (o.program.empty())
        return std::nullopt;
    return o;
}

// Resident memory of a process in KiB, or -1 once it has gone.
long ResidentKiB(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line that a sanitizer writes when it reports, or empty.
std::string SanitizerReport(const std::string& text)
{
    static const char* const kMarks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                         "WARNING: ThreadSanitizer",
                                         "runtime error:", "ThreadSanitizer: reported"};
    for (const char* mark : kMarks)
    {
        auto at = text.find(mark);
        if (at != std::string::npos)
        {
            auto from = text.rfind('\n', at);
            from = from == std::string::npos ? 0 : from + 1;
            return text.substr(from, text.find('\n', at) - from);
        }
    }
    return {};
}

// Records X errors (a window that went away between two requests) instead of exiting.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

// The kinds of event, and how often each comes in a thousand. Ending the program is kept rare,
// so that most runs last long enough to play several stages.
enum Kind
{
    kClick,
    kClickStart,
    kWheel,
    kMove,
    kClose,
    kMenu,
    kKey,
    kFocus,
    kMinimise,
    kPause,
    kDrag,
    kDrop,
    kEnd,
    kSignal,
    kDestroy,
    kKinds
};
constexpr double kWeights[kKinds] = {250, 80, 150, 100, 60,  60,  130, 50,
                                     40,  10, 20,  5,   1.5, 0.5, 0.3};
constexpr const char* kKindNames[kKinds] = {
    "click", "click on Start", "wheel burst",     "pointer move", "close request", "system menu",
    "key",   "focus change",   "minimise",        "pause",        "drag message",  "drop",
    "exit",  "signal",         "window destroyed"};

class Storm
{
public:
    Storm(Display* d, const Options& o) : m_d(d), m_o(o), m_rng(o.seed), m_dnd(d)
    {
        m_root = DefaultRootWindow(d);
        m_protocols = XInternAtom(d, "WM_PROTOCOLS", False);
        m_delete = XInternAtom(d, "WM_DELETE_WINDOW", False);
        m_ping = XInternAtom(d, "_NET_WM_PING", False);
        m_pidAtom = XInternAtom(d, "_NET_WM_PID", False);
        m_netName = XInternAtom(d, "_NET_WM_NAME", False);
        m_utf8 = XInternAtom(d, "UTF8_STRING", False);
        // Pings come back to the root window, as the answer a window manager waits for.
        XSelectInput(d, m_root, SubstructureNotifyMask);
    }

    int Run();

private:
    struct RunRecord
    {
        int number = 0;
        long rssWarm = -1;
        long rssLast = -1;
        double seconds = 0;
    };

    int Chance(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    bool StartProgram();
    bool FindWindows();
    std::vector<Window> ProgramWindows();
    std::string WindowName(Window w);
    bool Ping(Window w);
    void OneEvent();
    void MoveTo(int x, int y);
    void Button(unsigned button, int x, int y);
    void Key(KeySym sym, KeySym modifier = NoSymbol);
    void SendClose(Window w);
    bool ProgramEnded(int* status);
    bool CheckEnd(int status);
    void KillProgram();
    bool Fail(const std::string& why);
    void DragMessage();
    void DestroyMain();

    Display* m_d;
    const Options& m_o;
    std::mt19937_64 m_rng;
    Window m_root;
    Atom m_protocols, m_delete, m_ping, m_pidAtom, m_netName, m_utf8;
    xdnd::Atoms m_dnd;

    pid_t m_pid = -1;
    std::optional<int> m_endedStatus; // set when the program ended during a ping
    Kind m_lastKind = kPause;         // the last event thrown, for the run's log line
    std::discrete_distribution<int> m_pickKind{std::begin(kWeights), std::end(kWeights)};
    int m_runs = 0;
    int m_sentSignal = 0;
    bool m_destroyed = false; // the storm destroyed the program's window in this run
    Window m_main = 0;        // the window "Pellin" of the running program
    Window m_other = 0;       // another top-level window of it (the about box), or 0
    bool m_unmapped = false;
    long m_events = 0;
    long m_pingStamp = 1;
    Clock::time_point m_runStart;
    Clock::time_point m_lastPing;
    RunRecord m_record;
    std::vector<RunRecord> m_records;
    std::string m_failure;
};

bool Storm::Fail(const std::string& why)
{
    if (m_failure.empty())
        m_failure = "run " + std::to_string(m_runs) + ": " + why;
    return false;
}

std::string Storm::WindowName(Window w)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(m_d, w, m_netName, 0, 256, False, m_utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data)
        name.assign(reinterpret_cast<char*>(data), count);
    if (data)
        XFree(data);
    return name;
}

std::vector<Window> Storm::ProgramWindows()
{
    std::vector<Window> found;
    Window rootRet, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(m_d, m_root, &rootRet, &parent, &children, &n))
        return found;
    for (unsigned int i = 0; i < n; ++i)
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_d, children[i], m_pidAtom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) == Success &&
            data && count == 1 && format == 32 &&
            static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == m_pid)
            found.push_back(children[i]);
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    return found;
}

bool Storm::FindWindows()
{
    m_other = 0;
    Window main = 0;
    for (Window w : ProgramWindows())
    {
        XWindowAttributes a;
        if (!XGetWindowAttributes(m_d, w, &a))
            continue;
        bool viewable = a.map_state == IsViewable;
        if (WindowName(w) == "Pellin")
            main = w;
        else if (viewable)
            m_other = w;
    }
    m_main = main;
    return main != 0;
}

bool Storm::StartProgram()
{
    ++m_runs;
    std::string base = m_o.out + "/run." + std::to_string(m_runs);
    m_pid = fork();
    if (m_pid < 0)
        return Fail("fork failed");
    if (m_pid == 0)
    {
        int out = open((base + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open((base + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0)
            dup2(out, 1);
        if (err >= 0)
            dup2(err, 2);
        execl(m_o.program.c_str(), m_o.program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    m_sentSignal = 0;
    m_destroyed = false;
    m_unmapped = false;
    m_main = m_other = 0;
    m_runStart = Clock::now();
    m_record = RunRecord{m_runs};
    auto deadline = m_runStart + std::chrono::milliseconds(m_o.startTimeoutMs);
    while (Clock::now() < deadline)
    {
        int status;
        if (ProgramEnded(&status))
            return Fail("the program ended before its window appeared, status " +
                        std::to_string(status) + " (see " + base + ".err)");
        if (FindWindows())
        {
            XWindowAttributes a;
            if (XGetWindowAttributes(m_d, m_main, &a) && a.map_state == IsViewable)
            {
                m_lastPing = Clock::now();
                return true;
            }
        }
        std::this_thread::sleep_for(20ms);
    }
    return Fail("no window within " + std::to_string(m_o.startTimeoutMs) + " ms");
}

// Sends _NET_WM_PING as a window manager does and waits for the answer on the root window.
bool Storm::Ping(Window w)
{
    long stamp = ++m_pingStamp;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = m_protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(m_ping);
    e.xclient.data.l[1] = stamp;
    e.xclient.data.l[2] = static_cast<long>(w);
    XSendEvent(m_d, w, False, NoEventMask, &e);
    XFlush(m_d);
    auto deadline = Clock::now() + std::chrono::milliseconds(m_o.pingTimeoutMs);
    while (Clock::now() < deadline)
    {
        while (XPending(m_d))
        {
            XEvent r;
            XNextEvent(m_d, &r);
            if (r.type == ClientMessage && r.xclient.message_type == m_protocols &&
                static_cast<Atom>(r.xclient.data.l[0]) == m_ping && r.xclient.data.l[1] == stamp)
                return true;
        }
        int status;
        if (ProgramEnded(&status))
        {
            // Ending is an answer too; the caller checks the status.
            m_endedStatus = status;
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

void Storm::MoveTo(int x, int y)
{
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(m_d, m_main, m_root, x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(m_d, -1, rx, ry, CurrentTime);
}

void Storm::Button(unsigned button, int x, int y)
{
    MoveTo(x, y);
    XTestFakeButtonEvent(m_d, button, True, CurrentTime);
    XTestFakeButtonEvent(m_d, button, False, CurrentTime);
}

void Storm::Key(KeySym sym, KeySym modifier)
{
    KeyCode mod = modifier == NoSymbol ? 0 : XKeysymToKeycode(m_d, modifier);
    KeyCode key = XKeysymToKeycode(m_d, sym);
    if (key == 0)
        return;
    if (mod)
        XTestFakeKeyEvent(m_d, mod, True, CurrentTime);
    XTestFakeKeyEvent(m_d, key, True, CurrentTime);
    XTestFakeKeyEvent(m_d, key, False, CurrentTime);
    if (mod)
        XTestFakeKeyEvent(m_d, mod, False, CurrentTime);
}

void Storm::SendClose(Window w)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = m_protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(m_delete);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_d, w, False, NoEventMask, &e);
}

// One drag-and-drop message as a hostile client sends it: any of the four a target gets, from a
// source window that exists or not, offering a file list or not.
void Storm::DragMessage()
{
    const Atom kinds[] = {m_dnd.enter, m_dnd.position, m_dnd.leave, m_dnd.drop};
    const Atom type = kinds[Chance(4)];
    const long source = Chance(2) ? static_cast<long>(xdnd::MissingWindow(m_d))
                                  : static_cast<long>(Between(1, 0x7fffffff));
    const long types = Chance(2) ? static_cast<long>(m_dnd.uriList) : Between(0, 1000);
    xdnd::Send(m_d, m_main, type, source, (5L << 24) | Chance(2), types, CurrentTime,
               static_cast<long>(m_dnd.actionCopy));
}

// The window destroyed by another client, directly or with a window it was reparented into.
void Storm::DestroyMain()
{
    if (Chance(2))
        XDestroyWindow(m_d, m_main);
    else
    {
        Window frame = XCreateSimpleWindow(m_d, m_root, 0, 0, 600, 600, 0, 0, 0);
        XReparentWindow(m_d, m_main, frame, 0, 0);
        XDestroyWindow(m_d, frame);
    }
    m_destroyed = true;
}

// One random event of the kinds a player (and a window manager) produce.
void Storm::OneEvent()
{
    ++m_events;
    FindWindows();
    if (!m_main)
        return;
    XWindowAttributes a;
    if (!XGetWindowAttributes(m_d, m_main, &a))
        return;
    int w = a.width, h = a.height;
    Kind kind = static_cast<Kind>(m_pickKind(m_rng));
    auto anywhere = [&](int* x, int* y) {
        // A random point of the client area, but not on the Exit button.
        do
        {
            *x = Between(0, w - 1);
            *y = Between(0, h - 1);
        } while (m_o.exit.contains(*x, *y));
    };
    int x, y;
    m_lastKind = kind;
    if (kind == kClick)
    {
        anywhere(&x, &y);
        Button(1, x, y);
    }
    else if (kind == kClickStart)
        Button(1, m_o.start.cx() + Between(-20, 20), m_o.start.cy() + Between(-5, 5));
    else if (kind == kWheel)
    {
        // A burst of wheel notches, one direction or mixed, some hundreds a second.
        anywhere(&x, &y);
        MoveTo(x, y);
        int notches = Between(1, 300);
        int dir = Chance(3);
        for (int i = 0; i < notches; ++i)
        {
            unsigned button = dir == 2 ? 4u + Chance(2) : 4u + dir;
            XTestFakeButtonEvent(m_d, button, True, CurrentTime);
            XTestFakeButtonEvent(m_d, button, False, CurrentTime);
            ++m_events;
            if (i % 20 == 19)
            {
                XFlush(m_d);
                std::this_thread::sleep_for(std::chrono::milliseconds(Between(1, 10)));
            }
        }
    }
    else if (kind == kMove)
    {
        anywhere(&x, &y);
        MoveTo(x, y);
    }
    else if (kind == kClose)
        SendClose(m_other && Chance(2) ? m_other : m_main);
    else if (kind == kMenu)
    {
        // The system menu by right-click, then a key or a click in it.
        anywhere(&x, &y);
        Button(3, x, y);
        XFlush(m_d);
        std::this_thread::sleep_for(std::chrono::milliseconds(Between(0, 60)));
        static const KeySym kMenuKeys[] = {XK_a, XK_Escape, XK_Down, XK_Up, XK_Return, XK_c};
        int pick = Chance(8);
        if (pick < 6)
            Key(kMenuKeys[pick]);
        else
            Button(1, x + Between(-10, 80), y + Between(-10, 60));
    }
    else if (kind == kKey)
    {
        // Keys that do not end the program, with the focus on one of its windows.
        XSetInputFocus(m_d, m_other && Chance(2) ? m_other : m_main, RevertToParent, CurrentTime);
        static const KeySym kKeys[] = {XK_space, XK_Tab, XK_Up,   XK_Down, XK_Left, XK_Right,
                                       XK_a,     XK_x,   XK_F10,  XK_Menu, XK_F1,   XK_Alt_L,
                                       XK_Home,  XK_End, XK_Next, XK_F4,   XK_c,    XK_1};
        KeySym sym = kKeys[Chance(sizeof kKeys / sizeof kKeys[0])];
        static const KeySym kMods[] = {NoSymbol,   NoSymbol,     NoSymbol,
                                       XK_Shift_L, XK_Control_L, XK_Alt_L};
        KeySym mod = kMods[Chance(6)];
        // Alt+F4 is the close request, which is fine; it never ends the program.
        Key(sym, mod);
        // Escape closes an open about box or menu; on the main window alone it ends the program.
        if (m_other && Chance(4) == 0)
        {
            XSetInputFocus(m_d, m_other, RevertToParent, CurrentTime);
            Key(XK_Escape);
        }
    }
    else if (kind == kFocus)
    {
        // Focus moves away and back, as when the user switches windows.
        Window to = Chance(2) ? PointerRoot : m_main;
        XSetInputFocus(m_d, to, RevertToParent, CurrentTime);
    }
    else if (kind == kMinimise)
    {
        // Minimising as a window manager does it: the window is unmapped, and later mapped.
        if (m_unmapped)
            XMapWindow(m_d, m_main);
        else
            XUnmapWindow(m_d, m_main);
        m_unmapped = !m_unmapped;
    }
    else if (kind == kPause)
    {
        // A pause, so that the worker's stages and banners come round.
        XFlush(m_d);
        std::this_thread::sleep_for(std::chrono::milliseconds(Between(100, 1000)));
    }
    else if (kind == kEnd)
    {
        // The program's own ways to end: Exit, Escape, Enter.
        if (m_unmapped)
        {
            XMapWindow(m_d, m_main);
            m_unmapped = false;
        }
        int how = Chance(3);
        if (how == 0)
            Button(1, m_o.exit.cx(), m_o.exit.cy());
        else
        {
            XSetInputFocus(m_d, m_main, RevertToParent, CurrentTime);
            Key(how == 1 ? XK_Escape : XK_Return);
        }
    }
    else if (kind == kDrag && m_o.otherClients)
        DragMessage();
    else if (kind == kDrop && m_o.otherClients)
    {
        // A file list of up to 256 KiB, ending in a short entry or not.
        const std::string list = xdnd::FileList(Between(1, 1 << 18), Chance(2));
        xdnd::Drop(m_d, m_dnd, m_main, list, 100);
    }
    else if (kind == kDestroy && m_o.otherClients && m_sentSignal == 0 && !m_destroyed)
        DestroyMain();
    else if (kind == kSignal && m_sentSignal == 0 && m_o.signals)
    {
        static const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
        m_sentSignal = kSignals[Chance(3)];
        kill(m_pid, m_sentSignal);
    }
    XFlush(m_d);
}

bool Storm::ProgramEnded(int* status)
{
    if (m_pid <= 0)
        return false;
    int raw = 0;
    pid_t r = waitpid(m_pid, &raw, WNOHANG);
    if (r != m_pid)
        return false;
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 256 + WTERMSIG(raw);
    m_pid = -1;
    return true;
}

// The status and the standard error of a run that has ended.
bool Storm::CheckEnd(int status)
{
    m_record.seconds = std::chrono::duration<double>(Clock::now() - m_runStart).count();
    m_records.push_back(m_record);
    std::printf("xstorm: run %d ended with status %d after %.1f s (last event: %s)\n", m_runs,
                status, m_record.seconds, kKindNames[m_lastKind]);
    std::string err = m_o.out + "/run." + std::to_string(m_runs) + ".err";
    std::string report = SanitizerReport(ReadFile(err));
    if (!report.empty())
        return Fail("sanitizer report in " + err + ": " + report);
    // A program that takes no signals (a Windows one under Wine) dies of the storm's last one.
    // A window destroyed from outside ends the program in order, saying so.
    const bool destroyed =
        m_destroyed && status == 1 &&
        ReadFile(err).find("another program destroyed the window") != std::string::npos;
    bool expected = status == 0 || (m_sentSignal != 0 && status == 128 + m_sentSignal) ||
                    (!m_o.signals && m_sentSignal != 0 && status == 256 + m_sentSignal) ||
                    destroyed;
    if (!expected)
    {
        std::string what = status >= 256 ? "killed by signal " + std::to_string(status - 256)
                                         : "exit status " + std::to_string(status);
        return Fail(what + (m_sentSignal ? " after signal " + std::to_string(m_sentSignal) : "") +
                    " (see " + err + ")");
    }
    return true;
}

void Storm::KillProgram()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

int Storm::Run()
{
    auto end = Clock::now() + std::chrono::seconds(m_o.seconds);
    bool ok = true;
    while (ok && Clock::now() < end)
    {
        if (!StartProgram())
        {
            ok = false;
            break;
        }
        auto warmAt = m_runStart + 2s;
        while (Clock::now() < end)
        {
            int status;
            if (ProgramEnded(&status))
            {
                ok = CheckEnd(status);
                break;
            }
            if (m_sentSignal)
            {
                // The program was told to end: it has a while to unwind, then it is a hang.
                auto deadline = Clock::now() + std::chrono::milliseconds(m_o.pingTimeoutMs * 2);
                while (!ProgramEnded(&status) && Clock::now() < deadline)
                    std::this_thread::sleep_for(10ms);
                if (m_pid > 0)
                {
                    ok = Fail("still running " + std::to_string(m_o.pingTimeoutMs * 2) +
                              " ms after signal " + std::to_string(m_sentSignal));
                    break;
                }
                ok = CheckEnd(status);
                break;
            }
            if (Clock::now() - m_lastPing > 1s && m_main && !m_unmapped)
            {
                if (!Ping(m_main))
                {
                    ok = Fail("the window did not answer a ping within " +
                              std::to_string(m_o.pingTimeoutMs) + " ms");
                    break;
                }
                if (m_endedStatus)
                {
                    // It ended while we waited for the answer.
                    ok = CheckEnd(*m_endedStatus);
                    m_endedStatus.reset();
                    break;
                }
                m_lastPing = Clock::now();
                long rss = ResidentKiB(m_pid);
                if (rss > 0)
                {
                    if (m_record.rssWarm < 0 && Clock::now() > warmAt)
                        m_record.rssWarm = rss;
                    m_record.rssLast = rss;
                }
            }
            OneEvent();
            std::this_thread::sleep_for(std::chrono::milliseconds(Between(0, 12)));
        }
    }
    if (m_pid > 0)
    {
        // Time is up: the storm's last run is ended by a signal, and must end cleanly too.
        m_sentSignal = SIGTERM;
        kill(m_pid, SIGTERM);
        auto deadline = Clock::now() + std::chrono::milliseconds(m_o.pingTimeoutMs * 2);
        int status = 0;
        bool ended = false;
        while (!(ended = ProgramEnded(&status)) && Clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        if (!ended)
        {
            KillProgram();
            ok = Fail("still running after the final SIGTERM");
        }
        else if (ok)
            ok = CheckEnd(status);
    }

    long firstRss = -1, lastRss = -1, worstGrowth = 0;
    int worstRun = 0;
    for (const RunRecord& r : m_records)
    {
        if (r.rssWarm < 0)
            continue;
        if (firstRss < 0)
            firstRss = r.rssWarm;
        lastRss = r.rssLast;
        if (r.rssLast - r.rssWarm > worstGrowth)
        {
            worstGrowth = r.rssLast - r.rssWarm;
            worstRun = r.number;
        }
    }
    if (ok && worstGrowth > m_o.rssBoundKiB)
        ok = Fail("run " + std::to_string(worstRun) + " grew by " + std::to_string(worstGrowth) +
                  " KiB after its warm-up, more than " + std::to_string(m_o.rssBoundKiB));
    std::printf("xstorm: seed %llu: %d runs, %ld events, memory %ld KiB at the start, %ld KiB at "
                "the end, largest growth in one run %ld KiB\n",
                static_cast<unsigned long long>(m_o.seed), m_runs, m_events, firstRss, lastRss,
                worstGrowth);
    if (!ok)
    {
        std::printf("xstorm: FAILED: %s\n", m_failure.c_str());
        std::printf("xstorm: replay with --seed %llu\n", static_cast<unsigned long long>(m_o.seed));
        return 1;
    }
    std::printf("xstorm: no failure\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    auto options = ParseOptions(argc, argv);
    if (!options)
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!options->seedGiven)
        options->seed = static_cast<std::uint64_t>(
            std::chrono::system_clock::now().time_since_epoch().count() % 1000000007);
    std::printf("xstorm: seed %llu, %d seconds, program %s\n",
                static_cast<unsigned long long>(options->seed), options->seconds,
                options->program.c_str());
    std::fflush(stdout);
    Display* d = XOpenDisplay(nullptr);
    if (!d)
    {
        std::fprintf(stderr, "xstorm: cannot open the display %s\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(DISPLAY is unset)");
        return 2;
    }
    int ev, er, major, minor;
    if (!XTestQueryExtension(d, &ev, &er, &major, &minor))
    {
        std::fprintf(stderr, "xstorm: the X server has no XTEST extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    signal(SIGPIPE, SIG_IGN);
    Storm storm(d, *options);
    int rc = storm.Run();
    XCloseDisplay(d);
    return rc;
}
