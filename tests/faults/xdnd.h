#pragma once
// The drag-and-drop messages (XDND) another client may send a window, for the fault tests and
// the storm: a drop of a text/uri-list as a real drag source makes it, and the bogus messages of
// a hostile one. Errors are the caller's to trap: a target that has gone is not a failure here.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <thread>

namespace xdnd
{

struct Atoms
{
    explicit Atoms(Display* d)
        : aware(XInternAtom(d, "XdndAware", False)), enter(XInternAtom(d, "XdndEnter", False)),
          position(XInternAtom(d, "XdndPosition", False)),
          status(XInternAtom(d, "XdndStatus", False)), leave(XInternAtom(d, "XdndLeave", False)),
          drop(XInternAtom(d, "XdndDrop", False)), finished(XInternAtom(d, "XdndFinished", False)),
          selection(XInternAtom(d, "XdndSelection", False)),
          typeList(XInternAtom(d, "XdndTypeList", False)),
          actionCopy(XInternAtom(d, "XdndActionCopy", False)),
          uriList(XInternAtom(d, "text/uri-list", False)),
          textPlain(XInternAtom(d, "text/plain", False))
    {
    }
    Atom aware, enter, position, status, leave, drop, finished, selection, typeList, actionCopy,
        uriList, textPlain;
};

inline void Send(Display* d, Window to, Atom type, long l0, long l1 = 0, long l2 = 0, long l3 = 0,
                 long l4 = 0)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = to;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = l0;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(d, to, False, NoEventMask, &e);
}

// A window id that no window has: one made and destroyed at once (the server does not hand an
// id out again while this client lives).
inline Window MissingWindow(Display* d)
{
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(d, w);
    XSync(d, False);
    return w;
}

// XdndEnter from a source window that does not exist, saying that the source lists more than
// three types on itself (bit 0), so that a target asks that window for its XdndTypeList.
inline void BogusEnter(Display* d, const Atoms& a, Window target, Window missing)
{
    Send(d, target, a.enter, static_cast<long>(missing), (5L << 24) | 1,
         static_cast<long>(a.uriList));
    XFlush(d);
}

// Drops `list` on the target as a drag source does: owns XdndSelection, sends XdndEnter,
// XdndPosition and, whether or not the target accepted, XdndDrop, then hands the data over to
// whoever asks for it, until XdndFinished comes or the time is up. Returns whether the data was
// asked for.
inline bool Drop(Display* d, const Atoms& a, Window target, const std::string& list, int timeoutMs)
{
    Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, a.selection, source, CurrentTime);
    Send(d, target, a.enter, static_cast<long>(source), 5L << 24, static_cast<long>(a.uriList));
    Send(d, target, a.position, static_cast<long>(source), 0, (10L << 16) | 10, CurrentTime,
         static_cast<long>(a.actionCopy));
    Send(d, target, a.drop, static_cast<long>(source), 0, CurrentTime);
    XFlush(d);
    bool asked = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (!XPending(d))
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == SelectionRequest && e.xselectionrequest.selection == a.selection)
        {
            const XSelectionRequestEvent& r = e.xselectionrequest;
            XChangeProperty(d, r.requestor, r.property, r.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list.data()),
                            static_cast<int>(list.size()));
            XEvent n{};
            n.xselection.type = SelectionNotify;
            n.xselection.requestor = r.requestor;
            n.xselection.selection = r.selection;
            n.xselection.target = r.target;
            n.xselection.property = r.property;
            n.xselection.time = r.time;
            XSendEvent(d, r.requestor, False, NoEventMask, &n);
            XFlush(d);
            asked = true;
        }
        else if (e.type == ClientMessage && e.xclient.message_type == a.finished)
            break;
    }
    XDestroyWindow(d, source);
    XSync(d, False);
    return asked;
}

// A text/uri-list of about `bytes` bytes of file names, each line ended by CR LF as the format
// asks; with shortTail, one last entry of a single letter and no line end.
inline std::string FileList(std::size_t bytes, bool shortTail)
{
    std::string list;
    for (int n = 0; list.size() < bytes; ++n)
        list +=
            "file:///tmp/pellin-drop/" + std::string(60, 'f') + "-" + std::to_string(n) + "\r\n";
    if (shortTail)
        list += "a";
    return list;
}

} // namespace xdnd
