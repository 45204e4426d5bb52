// xprobe: looks at the windows of an X display from outside, the way a user or a window manager
// would, for the end-to-end tests. Every wait polls at a fixed interval and ends at its timeout.
//
// Exit status: 0 done (or the awaited state seen), 1 timed out or not matched, 2 bad usage or
// an X request that failed.

#include "xutil.h"

#include <X11/Xatom.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
// A state is noticed up to about this much late, and one that comes and goes between two looks can
// be missed.
constexpr auto kPollInterval = std::chrono::milliseconds(20);

constexpr const char* kUsage =
    R"(usage: xprobe <command> [arguments]
  wait-window <name> <timeout_ms>        print the id of a viewable window named <name>
  geometry <id|root>                     print the client area's root x, y and its width, height
  pixel <id> <x> <y>                     print the colour of a client pixel as RRGGBB
  shot <id> <out.png>                    save the client area as a PNG
  count-colour <id> <RRGGBB> <tol> [<x> <y> <w> <h>]
                                         print how many pixels are within <tol> of the colour
  wait-count <id> <RRGGBB> <tol> <min> <timeout_ms> [<x> <y> <w> <h>]
                                         wait until at least <min> pixels match
  wait-pixel <id> <x> <y> <RRGGBB> <tol> <timeout_ms>
                                         wait until the pixel matches; print the last colour seen
  ink <id> <RRGGBB> <tol> <x> <y> <w> <h>
                                         print the box around the region's pixels that are
                                         not the colour, as x y w h and their count ("none")
  size-hints <id>                        print the WM_NORMAL_HINTS sizes as "min <w> <h> max <w> <h>"
                                         ("-" for a size the hints leave out)
  transient-for <id>                     print the WM_TRANSIENT_FOR window's id, "root" or "none"
  wm-state <id>                          print the ICCCM WM_STATE that a window manager keeps:
                                         normal, iconic, withdrawn, or none
  allowed-actions <id>                   print the _NET_WM_ALLOWED_ACTIONS a window manager set
  close <id>                             send WM_DELETE_WINDOW as a window manager's close does
  wait-gone <id> <timeout_ms>            wait until the window is destroyed or unmapped
  diff <a.png> <b.png> <tol> [<x> <y> <w> <h>]...
                                         print how many pixels of two pictures of one size
                                         differ by more than <tol>, outside the regions given
Colours match when no channel differs by more than <tol>. Ids are decimal or 0x hexadecimal.
)";

// Usage and Fail both return the status 2, so a command can end with "return Usage(...)" or
// "return Fail(...)". Usage also prints the command list and is meant for malformed arguments;
// Fail is for a well-formed command that could not be carried out.
int Usage(const char* why)
{
    std::fprintf(stderr, "xprobe: %s\n%s", why, kUsage);
    return 2;
}

int Fail(const char* why)
{
    std::fprintf(stderr, "xprobe: %s\n", why);
    return 2;
}

// Owns the display connection for the length of a run. Opening may fail, so get() can return null
// and has to be checked before use. Copying is deleted because two owners would close the same
// display twice.
class Connection
{
public:
    Connection() : m_display(XOpenDisplay(nullptr))
    {
        if (m_display != nullptr)
            xutil::TrapErrors();
    }
    ~Connection()
    {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* get() const { return m_display; }

private:
    Display* m_display;
};

// Takes "root" or a positive id, in decimal as wait-window prints it or in hexadecimal: 0x1400003
// and 20971523 are the same window. Zero is X's None and is refused. Whether the window exists is
// not asked here; that shows at the first request that uses the id.
std::optional<Window> ParseWindow(Display* d, const char* s)
{
    if (std::strcmp(s, "root") == 0)
        return DefaultRootWindow(d);
    auto v = xutil::ParseInt(s);
    if (!v || *v <= 0)
        return std::nullopt;
    return static_cast<Window>(*v);
}

std::optional<XWindowAttributes> Attributes(Display* d, Window w)
{
    XWindowAttributes a{};
    // The recorded error stays until someone clears it, so it is reset before the request. The
    // request waits for the server's reply, so an error it causes has been recorded by the time it
    // returns. The other readers here follow the same order: clear, ask, check.
    xutil::g_lastError = 0;
    if (XGetWindowAttributes(d, w, &a) == 0 || xutil::g_lastError != 0)
        return std::nullopt;
    return a;
}

// The raw bytes of a text property (UTF-8 for _NET_WM_NAME, Latin-1 or UTF-8 for WM_NAME).
std::optional<std::string> TextProperty(Display* d, Window w, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    xutil::g_lastError = 0;
    // The length is counted in 32-bit units, so at most 4096 bytes are read and a longer text
    // comes back cut. Any type is accepted because names are stored under more than one text type.
    int rc = XGetWindowProperty(d, w, property, 0, 1024, False, AnyPropertyType, &type, &format,
                                &count, &after, &data);
    std::optional<std::string> text;
    // A missing property has format 0 and so gives no text, which differs from a property that is
    // there but empty.
    if (rc == Success && xutil::g_lastError == 0 && data != nullptr && format == 8)
        text = std::string(reinterpret_cast<char*>(data), count);
    if (data != nullptr)
        XFree(data);
    return text;
}

// True when either name property equals the wanted name byte for byte; a part of a title does not
// match. The atom is looked up once and kept, which holds as long as the process uses a single
// display connection.
bool HasName(Display* d, Window w, const std::string& name)
{
    static const Atom netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    for (Atom property : {netWmName, static_cast<Atom>(XA_WM_NAME)})
    {
        if (auto text = TextProperty(d, w, property); text && *text == name)
            return true;
    }
    return false;
}

// Searches the whole tree, so that a client window inside a window manager's frame is found too.
std::optional<Window> FindViewable(Display* d, Window w, const std::string& name)
{
    // A window with the right name that is not viewable does not end the search: its children are
    // still looked at, and then its siblings by the caller.
    if (HasName(d, w, name))
    {
        if (auto a = Attributes(d, w); a && a->map_state == IsViewable)
            return w;
    }
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    xutil::g_lastError = 0;
    // Windows can vanish between being listed by their parent and being visited. Such a window
    // counts as no match, and the search goes on with the next one.
    if (XQueryTree(d, w, &root, &parent, &children, &count) == 0 || xutil::g_lastError != 0)
        return std::nullopt;
    std::optional<Window> found;
    // The server lists children from the bottom of the stacking order to the top, so among
    // siblings of the same name the lowest viewable one is returned.
    for (unsigned int i = 0; i < count && !found; ++i)
        found = FindViewable(d, children[i], name);
    if (children != nullptr)
        XFree(children);
    return found;
}

// A rectangle in client coordinates whose right and bottom edges, x + w and y + h, lie just
// outside it.
struct Region
{
    int x = 0, y = 0, w = 0, h = 0;
};

// A window's client pixels as 0xRRGGBB, row by row.
struct Image
{
    int w = 0, h = 0;
    std::vector<std::uint32_t> rgb;

    // No range check: the caller keeps x below w and y below h. In an image 10 wide, (3, 2) is
    // item 23.
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * w + x]; }
};

// Reads a rectangle of the window as it is on the screen. The server refuses the image when the
// window is not viewable or the rectangle reaches outside the window or the screen; that gives an
// empty result. Where other windows cover this one, the pixels need not be its own.
std::optional<Image> Capture(Display* d, Window w, const Region& r)
{
    auto a = Attributes(d, w);
    if (!a || a->visual == nullptr)
        return std::nullopt;
    xutil::g_lastError = 0;
    XImage* xi = XGetImage(d, w, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h),
                           AllPlanes, ZPixmap);
    if (xi == nullptr || xutil::g_lastError != 0)
    {
        if (xi != nullptr)
            XDestroyImage(xi);
        return std::nullopt;
    }
    // The masks come from the window's own visual, which need not be the display's default one.
    xutil::ColourMap colours(a->visual);
    Image img{r.w, r.h, std::vector<std::uint32_t>(static_cast<std::size_t>(r.w) * r.h)};
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            img.rgb[static_cast<std::size_t>(y) * r.w + x] = colours.ToRgb(XGetPixel(xi, x, y));
    // This releases the pixel data together with the image structure, so every pixel has to be
    // converted before it.
    XDestroyImage(xi);
    return img;
}

// The client area, or the part of it that the optional x y w h arguments name.
std::optional<Region> RegionOf(Display* d, Window w, char** args, int nargs)
{
    auto a = Attributes(d, w);
    if (!a)
        return std::nullopt;
    Region whole{0, 0, a->width, a->height};
    if (nargs == 0)
        return whole;
    // Either no region or exactly four numbers; the callers pass on whatever is left of the
    // command line and rely on this check.
    if (nargs != 4)
        return std::nullopt;
    long v[4];
    for (int i = 0; i < 4; ++i)
    {
        auto p = xutil::ParseInt(args[i]);
        if (!p)
            return std::nullopt;
        v[i] = *p;
    }
    Region r{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
             static_cast<int>(v[3])};
    // The region has to lie wholly inside the client area. In a window 200 wide, x 150 with w 50
    // just fits and w 51 is refused. A vanished window gives the same empty result, which is why
    // the callers' message names both causes.
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > whole.w || r.y + r.h > whole.h)
        return std::nullopt;
    return r;
}

// The tolerance is inclusive: 10FF00 and 12FF00 are 2 apart and match at a tolerance of 2 but not
// at 1. A tolerance of 0 asks for the exact colour.
long CountMatching(const Image& img, std::uint32_t rgb, int tol)
{
    long n = 0;
    for (std::uint32_t p : img.rgb)
        n += xutil::ChannelDistance(p, rgb) <= tol ? 1 : 0;
    return n;
}

// Polls `probe` until it returns true or the timeout passes; the probe runs at least once.
template <typename Probe> bool PollUntil(long timeoutMs, Probe probe)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true)
    {
        // The probe comes before the look at the clock, so a timeout of 0 still gives one try, and
        // a sleep that runs past the deadline is followed by one last try. The whole wait can
        // therefore exceed the timeout by about one interval and the time of a probe.
        if (probe())
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

int WaitWindow(Display* d, const std::string& name, long timeoutMs)
{
    std::optional<Window> found;
    bool ok = PollUntil(timeoutMs, [&] {
        // Each try walks the tree again from the root, since windows may be created, mapped or
        // renamed in between. The result is kept outside the lambda so that it can be printed
        // after the wait.
        found = FindViewable(d, DefaultRootWindow(d), name);
        return found.has_value();
    });
    if (!ok)
    {
        std::fprintf(stderr, "xprobe: no viewable window named \"%s\" within %ld ms\n",
                     name.c_str(), timeoutMs);
        return 1;
    }
    std::printf("%lu\n", static_cast<unsigned long>(*found));
    return 0;
}

int Geometry(Display* d, Window w)
{
    auto a = Attributes(d, w);
    if (!a)
    {
        std::fprintf(stderr, "xprobe: no window 0x%lx\n", static_cast<unsigned long>(w));
        return 2;
    }
    int x = 0, y = 0;
    Window child = None;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame. Translating the client's own (0, 0) gives its place on the root however deep it is
    // nested.
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    std::printf("%d %d %d %d\n", x, y, a->width, a->height);
    return 0;
}

std::optional<std::uint32_t> ReadPixel(Display* d, Window w, int x, int y)
{
    auto img = Capture(d, w, Region{x, y, 1, 1});
    if (!img)
        return std::nullopt;
    return img->at(0, 0);
}

int Pixel(Display* d, Window w, int x, int y)
{
    auto rgb = ReadPixel(d, w, x, y);
    if (!rgb)
    {
        std::fprintf(stderr, "xprobe: cannot read pixel (%d, %d) of window 0x%lx\n", x, y,
                     static_cast<unsigned long>(w));
        return 2;
    }
    std::printf("%s\n", xutil::FormatRgb(*rgb).c_str());
    return 0;
}

int WaitPixel(Display* d, Window w, int x, int y, std::uint32_t want, int tol, long timeoutMs)
{
    std::optional<std::uint32_t> last;
    bool ok = PollUntil(timeoutMs, [&] {
        // A failed read keeps the earlier colour for the final report. It cannot cause a false
        // match, because a colour that matched would have ended the wait at once.
        if (auto rgb = ReadPixel(d, w, x, y))
            last = rgb;
        return last && xutil::ChannelDistance(*last, want) <= tol;
    });
    std::string seen = last ? xutil::FormatRgb(*last) : std::string("nothing");
    // The colour goes to stdout on success and on timeout alike, as "nothing" if no read ever
    // worked; the explanation of a timeout goes to stderr.
    std::printf("%s\n", seen.c_str());
    if (!ok)
        std::fprintf(stderr, "xprobe: pixel (%d, %d) is %s, not %s (tolerance %d), after %ld ms\n",
                     x, y, seen.c_str(), xutil::FormatRgb(want).c_str(), tol, timeoutMs);
    return ok ? 0 : 1;
}

int Shot(Display* d, Window w, const char* path)
{
    auto a = Attributes(d, w);
    // The capture is tried only when the attributes were read, since they supply its size. A
    // window partly off the screen fails here as a whole instead of giving a clipped picture.
    auto img = a ? Capture(d, w, Region{0, 0, a->width, a->height}) : std::nullopt;
    if (!img)
    {
        std::fprintf(stderr, "xprobe: cannot capture window 0x%lx\n",
                     static_cast<unsigned long>(w));
        return 2;
    }
    std::vector<png_byte> rgb;
    rgb.reserve(img->rgb.size() * 3);
    for (std::uint32_t p : img->rgb)
    {
        // Each cast keeps the low eight bits, so 0x12AB34 becomes the bytes 12, AB, 34, the order
        // that PNG_FORMAT_RGB expects.
        rgb.push_back(static_cast<png_byte>(p >> 16));
        rgb.push_back(static_cast<png_byte>(p >> 8));
        rgb.push_back(static_cast<png_byte>(p));
    }
    png_image out{};
    // libpng checks the version before anything else, and the fields not set here must be zero,
    // which the braces above see to.
    out.version = PNG_IMAGE_VERSION;
    out.width = static_cast<png_uint_32>(img->w);
    out.height = static_cast<png_uint_32>(img->h);
    out.format = PNG_FORMAT_RGB;
    // The rows are packed without padding, so the stride is three bytes per pixel. The 0 before
    // the data says that no conversion to 8 bits is needed.
    if (png_image_write_to_file(&out, path, 0, rgb.data(), img->w * 3, nullptr) == 0)
    {
        std::fprintf(stderr, "xprobe: cannot write %s: %s\n", path, out.message);
        png_image_free(&out);
        return 2;
    }
    return 0;
}

// The box round the pixels of a region that differ from its background colour: the extent of
// a text's ink on a plain box, in client coordinates.
int Ink(Display* d, Window w, std::uint32_t background, int tol, const Region& r)
{
    auto img = Capture(d, w, r);
    if (!img)
        return Fail("cannot capture the window");
    // The box starts inside out, with left and top past the far edge and right and bottom at -1,
    // so the first pixel that differs sets all four sides.
    int left = img->w, top = img->h, right = -1, bottom = -1;
    long count = 0;
    for (int y = 0; y < img->h; ++y)
        for (int x = 0; x < img->w; ++x)
        {
            if (xutil::ChannelDistance(img->at(x, y), background) <= tol)
                continue;
            ++count;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    if (count == 0)
        std::printf("none\n");
    else
        std::printf("%d %d %d %d %ld\n", r.x + left, r.y + top, right - left + 1, bottom - top + 1,
                    count);
    return 0;
}

int Close(Display* d, Window w)
{
    Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    // A window manager sends the message only to windows that ask for it.
    Atom* list = nullptr;
    int count = 0;
    bool takesIt = false;
    xutil::g_lastError = 0;
    // A window without the WM_PROTOCOLS property gives 0 here and is treated like one that does
    // not list the close message.
    if (XGetWMProtocols(d, w, &list, &count) != 0 && xutil::g_lastError == 0)
    {
        for (int i = 0; i < count; ++i)
            takesIt = takesIt || list[i] == deleteWindow;
    }
    if (list != nullptr)
        XFree(list);
    if (!takesIt)
    {
        std::fprintf(stderr, "xprobe: window 0x%lx does not take WM_DELETE_WINDOW\n",
                     static_cast<unsigned long>(w));
        return 2;
    }
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = protocols;
    // Format 32 makes the data five longs, of which the first names the protocol and the second is
    // the time.
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(deleteWindow);
    ev.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events that client has selected.
    XSendEvent(d, w, False, NoEventMask, &ev);
    // Sending only queues the request. The round trip makes the server handle it, so that an error
    // for a vanished window is recorded before the check below. A status of 0 means that the
    // message was sent, not that the window closed; wait-gone can find that out.
    XSync(d, False);
    if (xutil::g_lastError != 0)
    {
        std::fprintf(stderr, "xprobe: cannot send to window 0x%lx\n",
                     static_cast<unsigned long>(w));
        return 2;
    }
    return 0;
}

// What the window asks of the window manager about its size: a fixed-size window has its
// minimum and maximum both at its size.
int SizeHints(Display* d, Window w)
{
    XSizeHints hints{};
    long supplied = 0;
    xutil::g_lastError = 0;
    if (XGetWMNormalHints(d, w, &hints, &supplied) == 0 || xutil::g_lastError != 0)
        return Fail("the window has no WM_NORMAL_HINTS");
    // The flags tell which sizes the window supplied. A missing pair still prints two dashes, so
    // the line keeps six fields, as in "min 300 200 max - -".
    auto pair = [](bool has, int a, int b) {
        return has ? std::to_string(a) + " " + std::to_string(b) : std::string("- -");
    };
    std::printf("min %s max %s\n",
                pair(hints.flags & PMinSize, hints.min_width, hints.min_height).c_str(),
                pair(hints.flags & PMaxSize, hints.max_width, hints.max_height).c_str());
    return 0;
}

int TransientFor(Display* d, Window w)
{
    Window owner = None;
    xutil::g_lastError = 0;
    // A missing hint, a window that has gone and an owner of None all print "none" with status 0,
    // so this command does not tell whether the window exists.
    if (XGetTransientForHint(d, w, &owner) == 0 || xutil::g_lastError != 0 || owner == None)
        std::printf("none\n");
    else if (owner == DefaultRootWindow(d))
        std::printf("root\n");
    else
        std::printf("%lu\n", static_cast<unsigned long>(owner));
    return 0;
}

// Reads a property of 32-bit items; empty when it is missing or of another format.
std::vector<unsigned long> LongProperty(Display* d, Window w, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    xutil::g_lastError = 0;
    // The type is part of the question: when the property is stored under another type, the server
    // returns no items and the result stays empty.
    if (XGetWindowProperty(d, w, property, 0, 1024, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        xutil::g_lastError == 0 && data != nullptr && format == 32)
    {
        // Xlib hands out format-32 items as C longs, which take 8 bytes each on 64-bit Linux;
        // reading them as 32-bit integers would give wrong values there.
        const unsigned long* items = reinterpret_cast<const unsigned long*>(data);
        out.assign(items, items + count);
    }
    if (data != nullptr)
        XFree(data);
    return out;
}

int WmState(Display* d, Window w)
{
    const Atom wmState = XInternAtom(d, "WM_STATE", False);
    // The property's type is the WM_STATE atom itself, so the same atom is passed twice. Only the
    // first item, the state, is used.
    std::vector<unsigned long> state = LongProperty(d, w, wmState, wmState);
    const char* name = "none";
    // Any value other than the normal and iconic states is printed as withdrawn; "none" is kept
    // for a window without the property.
    if (!state.empty())
        name = state[0] == NormalState   ? "normal"
               : state[0] == IconicState ? "iconic"
                                         : "withdrawn";
    std::printf("%s\n", name);
    return 0;
}

int AllowedActions(Display* d, Window w)
{
    const Atom allowed = XInternAtom(d, "_NET_WM_ALLOWED_ACTIONS", False);
    std::string line;
    // The names keep the property's order and are joined by single spaces. Without the property
    // the loop does not run and an empty line is printed, still with status 0.
    for (unsigned long atom : LongProperty(d, w, allowed, XA_ATOM))
    {
        char* name = XGetAtomName(d, static_cast<Atom>(atom));
        if (name != nullptr)
        {
            line += (line.empty() ? "" : " ") + std::string(name);
            XFree(name);
        }
    }
    std::printf("%s\n", line.c_str());
    return 0;
}

int WaitGone(Display* d, Window w, long timeoutMs)
{
    bool ok = PollUntil(timeoutMs, [&] {
        auto a = Attributes(d, w);
        // A window that still exists also counts as gone when it is unmapped or when one of its
        // ancestors is, since viewable requires the whole chain to be mapped.
        return !a || a->map_state != IsViewable;
    });
    if (!ok)
        std::fprintf(stderr, "xprobe: window 0x%lx still there after %ld ms\n",
                     static_cast<unsigned long>(w), timeoutMs);
    return ok ? 0 : 1;
}

std::optional<Image> ReadPng(const char* path)
{
    png_image in{};
    in.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&in, path) == 0)
        return std::nullopt;
    // The format is set between the two read calls: the first fills in the picture's own format
    // and size, the second converts to the format set here. The buffer size on the next line
    // depends on it too.
    in.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(in));
    // A row stride of 0 means rows packed without padding, which the loop below relies on when it
    // takes the bytes in threes.
    if (png_image_finish_read(&in, nullptr, rgb.data(), 0, nullptr) == 0)
    {
        png_image_free(&in);
        return std::nullopt;
    }
    Image img{static_cast<int>(in.width), static_cast<int>(in.height), {}};
    img.rgb.reserve(rgb.size() / 3);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        img.rgb.push_back(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 |
                          rgb[i + 2]);
    return img;
}

// Compares two pictures pixel by pixel, leaving out the regions given as x y w h quadruples
// (texts, whose glyphs the two systems rasterise differently).
int Diff(char** args, int nargs)
{
    // Reads args[0] to args[2] unchecked, so the caller must have made sure of at least three
    // arguments.
    auto a = ReadPng(args[0]);
    auto b = ReadPng(args[1]);
    auto tol = xutil::ParseInt(args[2]);
    if (!a || !b)
        return Fail("cannot read the pictures");
    // After the two paths and the tolerance the arguments come in fours: 3 is no region, 7 is one,
    // 11 is two.
    if (!tol || (nargs - 3) % 4 != 0)
        return Usage("bad arguments");
    if (a->w != b->w || a->h != b->h)
        return Fail("the pictures differ in size");
    std::vector<Region> skip;
    for (int i = 3; i < nargs; i += 4)
    {
        auto x = xutil::ParseInt(args[i]), y = xutil::ParseInt(args[i + 1]);
        auto w = xutil::ParseInt(args[i + 2]), h = xutil::ParseInt(args[i + 3]);
        if (!x || !y || !w || !h)
            return Usage("bad region");
        skip.push_back({static_cast<int>(*x), static_cast<int>(*y), static_cast<int>(*w),
                        static_cast<int>(*h)});
    }
    // The shift binds more tightly than the mask, so the wanted channel is moved down first and
    // then cut to eight bits.
    auto channel = [](std::uint32_t p, int shift) { return static_cast<int>(p >> shift & 0xFF); };
    long count = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
        {
            bool skipped = false;
            // The right and bottom edges are exclusive: x 10 with w 5 leaves out columns 10 to 14.
            // Regions may overlap or reach past the picture, because each pixel is only tested
            // against them.
            for (const Region& r : skip)
                skipped = skipped || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
            const std::uint32_t p = a->at(x, y), q = b->at(x, y);
            bool differs = false;
            for (int shift : {16, 8, 0})
                differs = differs || std::abs(channel(p, shift) - channel(q, shift)) > *tol;
            if (!skipped && differs)
                ++count;
        }
    // The status is 0 however many pixels differ; the caller judges the number.
    std::printf("%ld\n", count);
    return 0;
}

int Run(int argc, char** argv)
{
    if (argc < 2)
        return Usage("no command");
    const std::string cmd = argv[1];
    char** args = argv + 2;
    const int nargs = argc - 2;
    // Handled before the connection is opened, so pictures can be compared where no X display is
    // running.
    if (cmd == "diff" && nargs >= 3)
        return Diff(args, nargs);

    // Lives until Run returns, so the display stays open for the whole command and is closed on
    // every return below.
    Connection conn;
    Display* d = conn.get();
    if (d == nullptr)
    {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "xprobe: cannot open display \"%s\"\n", name ? name : "");
        return 2;
    }

    // These parse an argument when asked and do not check the index, so each condition below tests
    // nargs before it calls them. An argument that does not parse makes its condition false, and
    // the command ends at the usage message at the bottom.
    auto number = [&](int i) { return xutil::ParseInt(args[i]); };
    auto window = [&](int i) { return ParseWindow(d, args[i]); };

    if (cmd == "wait-window" && nargs == 2 && number(1))
        return WaitWindow(d, args[0], *number(1));
    if (cmd == "geometry" && nargs == 1 && window(0))
        return Geometry(d, *window(0));
    if (cmd == "pixel" && nargs == 3 && window(0) && number(1) && number(2))
        return Pixel(d, *window(0), static_cast<int>(*number(1)), static_cast<int>(*number(2)));
    if (cmd == "shot" && nargs == 2 && window(0))
        return Shot(d, *window(0), args[1]);
    if (cmd == "size-hints" && nargs == 1 && window(0))
        return SizeHints(d, *window(0));
    if (cmd == "transient-for" && nargs == 1 && window(0))
        return TransientFor(d, *window(0));
    if (cmd == "wm-state" && nargs == 1 && window(0))
        return WmState(d, *window(0));
    if (cmd == "allowed-actions" && nargs == 1 && window(0))
        return AllowedActions(d, *window(0));
    if (cmd == "close" && nargs == 1 && window(0))
        return Close(d, *window(0));
    if (cmd == "wait-gone" && nargs == 2 && window(0) && number(1))
        return WaitGone(d, *window(0), *number(1));
    if (cmd == "wait-pixel" && nargs == 6 && window(0) && number(1) && number(2) &&
        xutil::ParseRgb(args[3]) && number(4) && number(5))
        return WaitPixel(d, *window(0), static_cast<int>(*number(1)), static_cast<int>(*number(2)),
                         *xutil::ParseRgb(args[3]), static_cast<int>(*number(4)), *number(5));

    if (cmd == "ink" && nargs == 7 && window(0) && xutil::ParseRgb(args[1]) && number(2))
    {
        // Exactly seven arguments were checked above, so the four after the tolerance are the
        // region, which is required here.
        auto region = RegionOf(d, *window(0), args + 3, 4);
        if (!region)
            return Fail("no such window, or a region not inside its client area");
        return Ink(d, *window(0), *xutil::ParseRgb(args[1]), static_cast<int>(*number(2)), *region);
    }

    // These test for a minimum number of arguments because a region may follow; RegionOf then
    // refuses any rest that is not none or four.
    const bool counting = cmd == "count-colour" && nargs >= 3;
    const bool waiting = cmd == "wait-count" && nargs >= 5;
    if (counting || waiting)
    {
        const int fixed = counting ? 3 : 5;
        auto w = window(0);
        auto rgb = xutil::ParseRgb(args[1]);
        auto tol = number(2);
        if (!w || !rgb || !tol || (waiting && (!number(3) || !number(4))))
            return Usage("bad arguments");
        // The region is settled once, before any waiting, so a window resized during the wait is
        // still measured over the same rectangle.
        auto region = RegionOf(d, *w, args + fixed, nargs - fixed);
        if (!region)
            return Fail("no such window, or a region not inside its client area");
        // -1 means that no capture has worked yet, which keeps that case apart from a true count
        // of 0.
        long count = -1;
        auto measure = [&] {
            // A failed capture leaves the previous count in place, so a wait goes on through a
            // moment when the window cannot be read.
            if (auto img = Capture(d, *w, *region))
                count = CountMatching(*img, *rgb, static_cast<int>(*tol));
        };
        if (counting)
        {
            measure();
            if (count < 0)
                return Fail("cannot capture the window");
            std::printf("%ld\n", count);
            return 0;
        }
        const long min = *number(3);
        bool ok = PollUntil(*number(4), [&] {
            measure();
            return count >= min;
        });
        // The last count is printed whether or not the wait succeeded, so a caller can see how
        // near it came.
        std::printf("%ld\n", count);
        if (!ok)
            std::fprintf(stderr,
                         "xprobe: %ld pixels of %s (tolerance %ld), wanted %ld, after %ld ms\n",
                         count, xutil::FormatRgb(*rgb).c_str(), *tol, min, *number(4));
        return ok ? 0 : 1;
    }
    // Reached by an unknown command and by a known one with the wrong number or form of arguments.
    // The joined string lives until the call returns, so the pointer passed stays valid.
    return Usage(("bad command or arguments: " + cmd).c_str());
}

} // namespace

int main(int argc, char** argv)
{
    return Run(argc, argv);
}
