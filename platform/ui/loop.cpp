// The modal loop: platform events become window messages, paints are delivered when no input
// is waiting, and the loop sleeps in the platform's wait until something happens.

#include "platform/base/rect.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/display.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/test_api.h"
#include "platform/ui/ui_state.h"
#include "platform/ui/window_data.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

using ui::backend::Event;
using ui::detail::ControlKind;
using ui::detail::WindowData;

namespace
{
// Dispatch routes backend events to the open popup menu first, otherwise to the dialog on top of
// g_modalStack, where KeyInput and MouseInput turn them into messages. The window state in these
// globals has no lock and belongs to the thread running RunModalLoop; other threads go through
// Shared, whose mutex guards the task queue, idle tickets and published dialogs. The ui::test
// functions use that bridge: they inject input into the backend, run functions inside the loop
// with Invoke, and wait with WaitIdle for a complete round. RunModalLoop needs its dialog to be
// the last entry of g_modalStack when it ends, since it then publishes the stack without that
// entry.
std::atomic<bool> g_quit{false};
std::unordered_map<HWND, CWnd*> g_handles;
// Outermost dialog first; the last entry is the one that takes input.
std::vector<CDialog*> g_modalStack;

// A push button held down with the pointer, and the buttons whose release is swallowed
// because their press closed a popup menu.
CWnd* g_capture = nullptr;
// Indexed by the event's button number, so slot 0 stays unused; code checks for 1 to 3 before
// indexing.
bool g_swallowUp[4] = {};

// What other threads see of the loop (test driving).
struct Shared
{
    // Guards the other fields here. Tasks lock it themselves, so it must not be held while one
    // runs.
    std::mutex mutex;
    std::condition_variable changed;
    // Queued work with its number; the loop runs only what was queued before it took the
    // events of its round, so work runs after the input injected before it.
    std::deque<std::pair<unsigned long long, std::function<void()>*>> tasks;
    // The number the next task gets. It only grows, so a round can tell earlier tasks from those
    // queued during it.
    unsigned long long tasksQueued = 0;
    // The last ticket handed out by WaitIdle; idleReached is the highest ticket a finished round
    // has answered.
    unsigned long long idleRequested = 0;
    unsigned long long idleReached = 0;
    std::vector<HWND> modals; // the running dialogs that have painted once, outermost first
    // Nested loops now running. At zero nothing would answer a request, so WaitIdle and Invoke
    // give up.
    int loops = 0;
    std::thread::id uiThread;
};
// A local static is built on first use, and the language makes that happen once even when threads
// race to it.
Shared& TheShared()
{
    static Shared s;
    return s;
}

// The open popup menu.
struct Popup
{
    // Null means no menu is open; the other fields count only while this is set.
    CWnd* owner = nullptr;
    std::vector<CMenu::Item> items;
    // In the owner's client coordinates, like itemRects, which runs parallel to items and includes
    // separators.
    RECT rect{};
    std::vector<RECT> itemRects;
    // Index into items, or -1 for none. It may be a grayed item but not a separator.
    int selected = -1;
};
Popup g_popup;

// Gives null both for no window and for a window without data, so callers need one test.
WindowData* DataOf(CWnd* w)
{
    return w ? w->Data() : nullptr;
}

CDialog* TopModal()
{
    return g_modalStack.empty() ? nullptr : g_modalStack.back();
}

// Each coordinate is cut to 16 bits before packing, so a negative x cannot spill into y: (-1, 2)
// gives 0x0002FFFF.
LPARAM PackPoint(int x, int y)
{
    return static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(y)) << 16) |
                               static_cast<WORD>(x));
}

UINT MouseFlags(const Event& ev)
{
    // Taken unchanged as the MK_ button bits, so the backend must deliver them in that form.
    UINT f = ev.buttons;
    if (ev.mods & ui::test::kShift)
        f |= MK_SHIFT;
    if (ev.mods & ui::test::kCtrl)
        f |= MK_CONTROL;
    return f;
}

// The visible, enabled push button under the point, if any; other controls let the dialog
// have the mouse.
CWnd* ButtonAt(WindowData& d, POINT pt)
{
    for (auto& child : d.children)
    {
        WindowData* c = child->Data();
        // Child rectangles are in the dialog's client coordinates, like the point. Where buttons
        // overlap, the first in child order wins.
        if (c->visible && c->enabled && c->kind == ControlKind::Button && PtInRect(&c->rect, pt))
            return child.get();
    }
    return nullptr;
}

// The command Enter gives: the default push button's, else IDOK.
int DefaultCommand(WindowData& d)
{
    for (auto& child : d.children)
    {
        WindowData* c = child->Data();
        // The button type is a value within the masked bits, not a flag, hence the mask. A hidden
        // default button is passed over, but a disabled one gives 0, which makes KeyInput send
        // nothing instead of falling back to IDOK.
        if (c->kind == ControlKind::Button && (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            c->visible)
            return c->enabled ? c->id : 0;
    }
    return IDOK;
}

// Called by a loop after its first paint, so a thread that finds a dialog in this list knows it
// has been painted.
void PublishModals()
{
    Shared& s = TheShared();
    std::lock_guard lock(s.mutex);
    s.modals.clear();
    for (CDialog* dlg : g_modalStack)
        s.modals.push_back(dlg->m_hWnd);
    s.changed.notify_all();
}

// Runs queued tasks numbered below the limit, in order. With tasks 5, 6 and 7 queued and a limit
// of 7, 5 and 6 run and 7 waits for the next round.
void RunTasks(unsigned long long before)
{
    Shared& s = TheShared();
    for (;;)
    {
        std::function<void()>* task = nullptr;
        {
            std::lock_guard lock(s.mutex);
            if (s.tasks.empty() || s.tasks.front().first >= before)
                return;
            // Taken off the queue under the lock but run outside it, because the task locks the
            // same mutex to report that it is done. Invoke relies on this order: a task neither
            // queued nor done must be running.
            task = s.tasks.front().second;
            s.tasks.pop_front();
        }
        (*task)();
    }
}

void PaintAll()
{
    // Outermost first, so an owner paints before the dialog above it.
    std::vector<CDialog*> windows = g_modalStack;
    // Walks a copy and checks Data() at each step, because a paint handler may end a dialog or
    // change the stack.
    for (CDialog* dlg : windows)
        if (dlg->Data())
            ui::detail::PaintWindow(dlg);
}

// ---- The popup menu ----

HFONT MenuFont(CWnd* owner)
{
    WindowData* d = DataOf(owner);
    return d ? d->font : nullptr;
}

// Gives the text as DrawText shows it, for measuring: "&Close" becomes "Close", "A&&B" becomes
// "A&B", and a lone & at the end stays.
std::string WithoutPrefix(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] == '&' && i + 1 < s.size())
            ++i;
        out += s[i];
    }
    return out;
}

// Returns the letter after the first single &, in upper case because virtual key codes for letters
// equal their capitals. "&Close" gives 'C'; "A&&B" gives 0, for no mnemonic.
char MnemonicOf(const std::string& s)
{
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
    {
        if (s[i] == '&')
        {
            if (s[i + 1] == '&')
            {
                // Skips both characters of a doubled &, or the second would be taken for a prefix.
                ++i;
                continue;
            }
            char c = s[i + 1];
            return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return 0;
}

// DrawPopup's edge takes two pixels on each side, so three keeps the item rectangles clear of it.
constexpr int kMenuBorder = 3;
constexpr int kMenuTextLeft = 18;
constexpr int kMenuTextRight = 18;
constexpr int kSeparatorHeight = 9;

// Sizes the menu from its widest text and places it in client coordinates, filling rect and
// itemRects. The owner and items must be set first, since the font and the texts come from them.
void LayoutPopup(Popup& p, POINT at, int clientW, int clientH)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = MenuFont(p.owner);
    // The same choice of font as in DrawPopup, so the measured widths fit the drawn text.
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    int itemH = tm.tmHeight + 6;
    int textW = 0;
    for (const CMenu::Item& it : p.items)
    {
        if (it.flags & MF_SEPARATOR)
            continue;
        std::string plain = WithoutPrefix(it.text.str());
        SIZE sz{0, 0};
        GetTextExtentPoint32(dc, plain.c_str(), static_cast<int>(plain.size()), &sz);
        textW = std::max<int>(textW, sz.cx);
    }
    // Puts the first font back, so the owner's font is not selected in the DC when it is deleted.
    if (old)
        SelectObject(dc, old);
    DeleteDC(dc);

    int w = kMenuBorder * 2 + kMenuTextLeft + textW + kMenuTextRight;
    int h = kMenuBorder * 2;
    for (const CMenu::Item& it : p.items)
        h += (it.flags & MF_SEPARATOR) ? kSeparatorHeight : itemH;
    // Kept inside the window: flipped to the other side of the point when it would overflow.
    int x = at.x, y = at.y;
    // With a client width of 200 and a menu 120 wide, a point at x = 150 flips the menu to 30. A
    // point at x = 100 flips to -20, which the clamp below moves to 0.
    if (x + w > clientW)
        x -= w;
    if (y + h > clientH)
        y -= h;
    // When the menu is larger than the client area the upper limit is negative and 0 wins, so the
    // left and top edges stay in view.
    x = std::max(0, std::min(x, clientW - w));
    y = std::max(0, std::min(y, clientH - h));
    x = std::max(0, x);
    y = std::max(0, y);
    SetRect(&p.rect, x, y, x + w, y + h);
    // Separators get a rectangle too, so an index means the same item in both vectors.
    p.itemRects.clear();
    int top = y + kMenuBorder;
    for (const CMenu::Item& it : p.items)
    {
        int ih = (it.flags & MF_SEPARATOR) ? kSeparatorHeight : itemH;
        p.itemRects.push_back(RECT{x + kMenuBorder, top, x + w - kMenuBorder, top + ih});
        top += ih;
    }
}

// One pixel high. FillRect leaves out the right and bottom edges, so x2 is not painted.
void HLine(HDC dc, int x1, int x2, int y, COLORREF c)
{
    RECT r{x1, y, x2, y + 1};
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

void VLine(HDC dc, int x, int y1, int y2, COLORREF c)
{
    RECT r{x, y1, x + 1, y2};
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

void Fill(HDC dc, const RECT& r, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// Grayed items count as selectable; ChooseItem is what refuses them. An index of -1 is allowed and
// gives false.
bool Selectable(const Popup& p, int i)
{
    return i >= 0 && i < static_cast<int>(p.items.size()) && !(p.items[i].flags & MF_SEPARATOR);
}

// Draws in the owner's client coordinates and needs itemRects laid out for the current items.
// Callers pass a DC on a copy of the owner's surface.
void DrawPopup(const Popup& p, HDC dc)
{
    const RECT& r = p.rect;
    Fill(dc, r, ui::kBtnFace);
    // The raised edge of a classic popup.
    HLine(dc, r.left, r.right - 1, r.top, ui::kBtnFace);
    // The light lines stop one pixel short, so the dark right and bottom lines own the shared
    // corners.
    VLine(dc, r.left, r.top, r.bottom - 1, ui::kBtnFace);
    HLine(dc, r.left, r.right, r.bottom - 1, ui::kDarkShadow);
    VLine(dc, r.right - 1, r.top, r.bottom, ui::kDarkShadow);
    HLine(dc, r.left + 1, r.right - 2, r.top + 1, ui::kBtnHighlight);
    VLine(dc, r.left + 1, r.top + 1, r.bottom - 2, ui::kBtnHighlight);
    HLine(dc, r.left + 1, r.right - 1, r.bottom - 2, ui::kBtnShadow);
    VLine(dc, r.right - 2, r.top + 1, r.bottom - 1, ui::kBtnShadow);

    HFONT font = MenuFont(p.owner);
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < p.items.size(); ++i)
    {
        const CMenu::Item& it = p.items[i];
        const RECT& ir = p.itemRects[i];
        if (it.flags & MF_SEPARATOR)
        {
            // The groove is two lines around the middle: for a separator from 10 to 19, mid is 14
            // and the lines fall on 13 and 14.
            int mid = (ir.top + ir.bottom) / 2;
            HLine(dc, ir.left + 1, ir.right - 1, mid - 1, ui::kBtnShadow);
            HLine(dc, ir.left + 1, ir.right - 1, mid, ui::kBtnHighlight);
            continue;
        }
        bool selected = static_cast<int>(i) == p.selected;
        bool grayed = (it.flags & (MF_GRAYED | MF_DISABLED)) != 0;
        if (selected)
            Fill(dc, ir, ui::kHighlight);
        RECT tr{ir.left + kMenuTextLeft, ir.top, ir.right - kMenuTextRight, ir.bottom};
        // The etched look of a grayed item: a light copy one pixel down and right, drawn first so
        // the gray text lies over it. On the highlight bar the copy is left out.
        if (grayed && !selected)
        {
            RECT shadow = tr;
            OffsetRect(&shadow, 1, 1);
            SetTextColor(dc, ui::kBtnHighlight);
            DrawText(dc, it.text, -1, &shadow, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
        SetTextColor(dc, grayed ? ui::kBtnShadow : selected ? ui::kHighlightText : ui::kWindowText);
        // The text keeps its & here, because DrawText itself turns it into the underline.
        DrawText(dc, it.text, -1, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    if (old)
        SelectObject(dc, old);
}

// May return a separator's index, and gives -1 over the border, so callers test the result with
// Selectable.
int ItemAt(const Popup& p, POINT pt)
{
    for (std::size_t i = 0; i < p.itemRects.size(); ++i)
        if (PtInRect(&p.itemRects[i], pt))
            return static_cast<int>(i);
    return -1;
}

// Shows a changed selection without a WM_PAINT, since PresentWindow draws the menu over a copy of
// the finished surface.
void RepresentPopupOwner()
{
    if (WindowData* d = DataOf(g_popup.owner))
        ui::detail::PresentWindow(*d);
}

// Moves the selection to the next item in the given direction, wrapping round and passing
// separators. With a separator at 1 of three items, going down from 0 lands on 2.
void SelectNext(int dir)
{
    int n = static_cast<int>(g_popup.items.size());
    if (n == 0)
        return;
    int i = g_popup.selected;
    // At most n steps, so a menu of separators alone ends the search with the selection unchanged.
    for (int step = 0; step < n; ++step)
    {
        // With nothing selected, the search starts at the end it moves away from. Otherwise adding
        // n keeps the remainder from going negative: up from 0 of 3 is (0 - 1 + 3) % 3 = 2.
        if (i < 0)
            i = dir > 0 ? 0 : n - 1;
        else
            i = (i + dir + n) % n;
        if (Selectable(g_popup, i))
        {
            g_popup.selected = i;
            return;
        }
    }
}

void ChooseItem(int i)
{
    // A grayed item does nothing and leaves the menu open.
    if (!Selectable(g_popup, i) || (g_popup.items[i].flags & (MF_GRAYED | MF_DISABLED)))
        return;
    // Copied first because CloseMenu clears g_popup. The menu closes before the command is sent,
    // since a handler that opens a dialog would otherwise have its input go to the menu.
    CWnd* owner = g_popup.owner;
    UINT id = g_popup.items[i].id;
    ui::detail::CloseMenu();
    if (owner && owner->Data())
        owner->SendMessage(WM_SYSCOMMAND, id, 0);
}

// Everything the user does while the popup is open goes to it.
void MenuInput(const Event& ev)
{
    CWnd* target = ui::detail::FindTopLevel(ev.windowId);
    POINT pt{ev.x, ev.y};
    bool onOwner = target == g_popup.owner;
    switch (ev.type)
    {
    case Event::MouseMove:
        if (onOwner)
        {
            // Over a separator or the border the selection stays as it was; outside the menu it is
            // cleared.
            int i = ItemAt(g_popup, pt);
            int sel =
                Selectable(g_popup, i) ? i : (PtInRect(&g_popup.rect, pt) ? g_popup.selected : -1);
            if (sel != g_popup.selected)
            {
                g_popup.selected = sel;
                RepresentPopupOwner();
            }
        }
        break;
    case Event::MouseDown:
        if (onOwner && PtInRect(&g_popup.rect, pt))
        {
            int i = ItemAt(g_popup, pt);
            // A press only selects; the command waits for the release.
            if (Selectable(g_popup, i) && i != g_popup.selected)
            {
                g_popup.selected = i;
                RepresentPopupOwner();
            }
        }
        else
        {
            // A press outside closes the menu and does nothing else.
            if (ev.button >= 1 && ev.button <= 3)
                g_swallowUp[ev.button] = true;
            ui::detail::CloseMenu();
        }
        break;
    case Event::MouseUp:
        // Releasing any button over an item chooses it, even without a press first. ChooseItem
        // ignores -1, separators and grayed items.
        if (onOwner && PtInRect(&g_popup.rect, pt))
            ChooseItem(ItemAt(g_popup, pt));
        break;
    case Event::KeyDown:
        switch (ev.vk)
        {
        case VK_UP:
            SelectNext(-1);
            RepresentPopupOwner();
            break;
        case VK_DOWN:
            SelectNext(1);
            RepresentPopupOwner();
            break;
        case VK_RETURN:
            // Enter on a grayed item leaves the menu open; with nothing selected it closes the
            // menu.
            if (Selectable(g_popup, g_popup.selected))
                ChooseItem(g_popup.selected);
            else
                ui::detail::CloseMenu();
            break;
        case VK_ESCAPE:
        case VK_F10:
        case VK_APPS:
            ui::detail::CloseMenu();
            break;
        default:
            if (ev.vk == VK_SPACE && (ev.mods & ui::test::kAlt))
            {
                ui::detail::CloseMenu();
                break;
            }
            for (std::size_t i = 0; i < g_popup.items.size(); ++i)
            {
                char m = MnemonicOf(g_popup.items[i].text.str());
                // The first item with the letter decides, even when it is grayed and nothing
                // happens.
                if (m && m == ev.vk && Selectable(g_popup, static_cast<int>(i)))
                {
                    ChooseItem(static_cast<int>(i));
                    // Leaves at once, because ChooseItem may have emptied the items this loop
                    // walks.
                    return;
                }
            }
            break;
        }
        break;
    default:
        break;
    }
}

// ---- Input to the dialogs ----

void KeyInput(CDialog* dlg, const Event& ev)
{
    // Dispatch has already checked that the dialog has data.
    WindowData& d = *dlg->Data();
    bool shift = ev.mods & ui::test::kShift, alt = ev.mods & ui::test::kAlt;
    if ((ev.vk == VK_F10 && shift) || ev.vk == VK_APPS || (ev.vk == VK_SPACE && alt))
    {
        ui::detail::OpenSystemMenu(dlg, POINT{0, 0}, true);
        return;
    }
    if (ev.vk == VK_F4 && alt)
    {
        dlg->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    // A held Enter or Escape must not send its command again and again. The menu keys and Alt+F4
    // are handled above this test, so they do respond to repeats.
    if (ev.repeat)
        return;
    if (ev.vk == VK_RETURN)
    {
        int id = DefaultCommand(d);
        // The zero LPARAM marks a command without a control; a click sends the button's handle
        // there.
        if (id)
            dlg->SendMessage(WM_COMMAND, static_cast<WPARAM>(id & 0xFFFF), 0);
    }
    else if (ev.vk == VK_ESCAPE)
    {
        dlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    }
}

void MouseInput(CDialog* dlg, const Event& ev)
{
    WindowData& d = *dlg->Data();
    POINT pt{ev.x, ev.y};
    switch (ev.type)
    {
    case Event::MouseMove:
        // While a button is held, it looks pressed only with the pointer over it. Moves send the
        // dialog no message.
        if (g_capture && g_capture->Data())
        {
            WindowData* c = g_capture->Data();
            bool inside = PtInRect(&c->rect, pt) != FALSE;
            // Repaints only when the pointer crosses the button's edge, not for each move.
            if (inside != c->pressed)
            {
                c->pressed = inside;
                dlg->InvalidateRect(&c->rect, TRUE);
            }
        }
        break;
    case Event::MouseDown:
        if (ev.button == 1)
        {
            if (CWnd* b = ButtonAt(d, pt))
            {
                g_capture = b;
                b->Data()->pressed = true;
                dlg->InvalidateRect(&b->Data()->rect, TRUE);
            }
        }
        break;
    case Event::MouseUp:
        if (ev.button == 1)
        {
            if (g_capture)
            {
                CWnd* b = g_capture;
                // Released before the command is sent, because the handler may destroy the button
                // or run another modal loop.
                g_capture = nullptr;
                if (WindowData* c = b->Data())
                {
                    bool inside = PtInRect(&c->rect, pt) != FALSE;
                    c->pressed = false;
                    dlg->InvalidateRect(&c->rect, TRUE);
                    // Only a release over the same button is a click; sliding off first cancels
                    // it. The id goes in the low word and the notification in the high word.
                    if (inside)
                        dlg->SendMessage(WM_COMMAND,
                                         static_cast<WPARAM>(c->id & 0xFFFF) | (BN_CLICKED << 16),
                                         reinterpret_cast<LPARAM>(b->m_hWnd));
                }
                return;
            }
            if (ButtonAt(d, pt))
                return; // the button has the mouse; without a press a release does nothing
            // Client coordinates, sent on release; a left press outside the buttons sends the
            // dialog nothing.
            dlg->SendMessage(WM_LBUTTONUP, MouseFlags(ev), PackPoint(ev.x, ev.y));
        }
        else if (ev.button == 3)
        {
            ui::detail::OpenSystemMenu(dlg, pt, false);
        }
        break;
    case Event::Wheel: {
        if (ev.wheelSteps == 0)
            return; // horizontal motion is no wheel message
        long delta = static_cast<long>(ev.wheelSteps) * WHEEL_DELTA;
        // The distance travels as a signed 16-bit value in the high word. At 120 a step, 300 steps
        // make 36000, which would wrap to a negative number, so it stops at 32767. One step back
        // is -120, or 0xFF88.
        delta = std::clamp(delta, -32768L, 32767L);
        POINT screen{ev.x, ev.y};
        // WM_MOUSEWHEEL carries screen coordinates, unlike the button messages.
        dlg->ClientToScreen(&screen);
        WPARAM wp = (static_cast<WPARAM>(static_cast<WORD>(static_cast<short>(delta))) << 16) |
                    static_cast<WORD>(MouseFlags(ev));
        dlg->SendMessage(WM_MOUSEWHEEL, wp, PackPoint(screen.x, screen.y));
        break;
    }
    default:
        break;
    }
}

void Dispatch(const Event& ev)
{
    // These types concern no window, so they are settled before the lookup.
    switch (ev.type)
    {
    case Event::Quit:
        ui::RequestQuit();
        return;
    case Event::Wake:
    case Event::None:
        return;
    default:
        break;
    }
    CWnd* target = ui::detail::FindTopLevel(ev.windowId);
    WindowData* d = DataOf(target);
    switch (ev.type)
    {
    // The surface still holds the last painted picture, so showing it again needs no WM_PAINT.
    case Event::Exposed:
        if (d)
            ui::detail::PresentWindow(*d);
        return;
    case Event::Moved:
        if (d)
            d->origin = POINT{ev.x, ev.y};
        return;
    case Event::Minimized:
    case Event::Restored:
        // Acts only on a real change, so a repeated event causes no extra repaint.
        if (d && d->iconic != (ev.type == Event::Minimized))
        {
            d->iconic = ev.type == Event::Minimized;
            target->Invalidate(TRUE);
        }
        return;
    case Event::FocusGained:
        // A window under a modal dialog cannot have the focus: the dialog comes to the front.
        if (d && !d->enabled && TopModal() && TopModal()->Data())
            ui::backend::RaiseWindow(TopModal()->Data()->platformId);
        return;
    case Event::FocusLost:
        if (g_popup.owner && g_popup.owner == target)
            ui::detail::CloseMenu();
        return;
    default:
        break;
    }

    bool mouse = ev.type == Event::MouseMove || ev.type == Event::MouseDown ||
                 ev.type == Event::MouseUp || ev.type == Event::Wheel;
    // Tested before the popup and top-dialog checks, so the flag is used up wherever the release
    // lands and cannot swallow a later click.
    if (ev.type == Event::MouseUp && ev.button >= 1 && ev.button <= 3 && g_swallowUp[ev.button])
    {
        g_swallowUp[ev.button] = false;
        return;
    }
    // The wheel is dropped while a menu is open. A Close event is neither mouse nor key, so it
    // still reaches the dialog.
    if (g_popup.owner && (mouse || ev.type == Event::KeyDown))
    {
        if (ev.type != Event::Wheel)
            MenuInput(ev);
        return;
    }
    // Only the dialog on top takes input; the ones under it are disabled.
    CDialog* top = TopModal();
    // A press on a window below brings the top dialog forward; other input there is dropped.
    if (!d || target != top || !d->enabled)
    {
        if (ev.type == Event::MouseDown && top && top->Data())
            ui::backend::RaiseWindow(top->Data()->platformId);
        return;
    }
    if (ev.type == Event::Close)
    {
        // The close box is the system menu's Close, as in Windows.
        top->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    if (ev.type == Event::KeyDown)
        KeyInput(top, ev);
    else if (mouse)
        MouseInput(top, ev);
}

void NotifyIdle(unsigned long long ticket)
{
    Shared& s = TheShared();
    std::lock_guard lock(s.mutex);
    // Kept at the highest value because loops nest. If an outer round took ticket 3 and a dialog
    // opened during it answered 5, the outer loop's late 3 must not move the mark back.
    if (ticket > s.idleReached)
        s.idleReached = ticket;
    s.changed.notify_all();
}
} // namespace

namespace ui
{
bool InitDisplay(std::string* cause)
{
    // A repeated call succeeds without changing the recorded UI thread.
    if (backend::IsInitialized())
        return true;
    if (!backend::Init(cause))
        return false;
    Shared& s = TheShared();
    std::lock_guard lock(s.mutex);
    s.uiThread = std::this_thread::get_id();
    return true;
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
    // Set before the event is pushed, so a loop woken by it already sees the flag. Each nested
    // loop then cancels its own dialog.
    g_quit = true;
    backend::PushQuit();
    Shared& s = TheShared();
    std::lock_guard lock(s.mutex);
    s.changed.notify_all();
}

bool QuitRequested()
{
    return g_quit;
}
// Until this runs after a quit, a new RunModalLoop cancels its dialog at once.
void ResetQuit()
{
    g_quit = false;
}
} // namespace ui

namespace ui::detail
{
void AddHandle(HWND hWnd, CWnd* wnd)
{
    g_handles[hWnd] = wnd;
}
void RemoveHandle(HWND hWnd)
{
    g_handles.erase(hWnd);
    // Forgets a held button whose window goes, so the coming release does not reach for it.
    if (g_capture && g_capture->m_hWnd == hWnd)
        g_capture = nullptr;
}
CWnd* FromHandle(HWND hWnd)
{
    auto it = g_handles.find(hWnd);
    return it == g_handles.end() ? nullptr : it->second;
}

// Finds only dialogs on the modal stack. Id 0 means no window, which is what Inject passes for an
// unknown handle.
CWnd* FindTopLevel(unsigned platformId)
{
    if (!platformId)
        return nullptr;
    for (CDialog* dlg : g_modalStack)
        if (dlg->Data() && dlg->Data()->platformId == platformId)
            return dlg;
    return nullptr;
}

bool EnsureDisplay()
{
    if (!InitDisplay(nullptr))
        return false;
    // Any thread's invalidation wakes the loop (set again each time: tests may replace it).
    SetInvalidateHook([](HWND, const RECT*, BOOL) { backend::Wake(); });
    return true;
}

std::vector<CDialog*>& ModalStack()
{
    return g_modalStack;
}

// Blocks until the dialog ends, loses its data or a quit is requested. Handlers may start another
// loop from inside this one, so the ended state is checked after each step that runs them.
void RunModalLoop(CDialog* dlg)
{
    Shared& s = TheShared();
    {
        std::lock_guard lock(s.mutex);
        s.uiThread = std::this_thread::get_id();
        ++s.loops;
    }
    bool published = false;
    // A dialog whose data is gone counts as ended, so its other fields are not read.
    auto ended = [dlg] { return !dlg->Data() || dlg->Data()->ended; };
    while (!ended())
    {
        if (g_quit)
        {
            dlg->EndDialog(IDCANCEL);
            break;
        }
        // Both numbers are read before polling. Input injected before a request is thus already
        // queued, and is handled before its task runs or its ticket is answered.
        unsigned long long ticket, tasksBefore;
        {
            std::lock_guard lock(s.mutex);
            ticket = s.idleRequested;
            tasksBefore = s.tasksQueued;
        }
        Event ev;
        while (!ended() && !g_quit && backend::PollEvent(ev))
            Dispatch(ev);
        // On a quit this goes back to the top, where the dialog is ended with IDCANCEL.
        if (ended() || g_quit)
            continue;
        RunTasks(tasksBefore);
        if (ended())
            continue;
        PaintAll();
        if (!published)
        {
            published = true;
            PublishModals();
        }
        NotifyIdle(ticket);
        {
            // Work queued meanwhile is taken without sleeping.
            std::lock_guard lock(s.mutex);
            // This round's polling may already have consumed the wake-up for that work, and
            // WaitEvent could then sleep with the work still queued.
            if (s.tasksQueued != tasksBefore || s.idleRequested != ticket)
                continue;
        }
        // The event that ends the sleep has left the queue, so it must be dispatched here or it is
        // lost.
        if (backend::WaitEvent(ev))
            Dispatch(ev);
    }
    if (g_capture && DataOf(g_capture) && DataOf(g_capture)->parent == dlg)
        g_capture = nullptr;
    if (g_popup.owner == dlg)
        CloseMenu();
    // The dialog's window goes; what runs below it is what others see now.
    std::vector<CDialog*> below(g_modalStack.begin(), g_modalStack.end() - 1);
    {
        std::lock_guard lock(s.mutex);
        s.modals.clear();
        for (CDialog* d : below)
            s.modals.push_back(d->m_hWnd);
        // Lowered under the lock together with the list. The notice lets waiting Invoke and
        // WaitIdle calls see that no loop remains.
        --s.loops;
        s.changed.notify_all();
    }
}

void PaintWindow(CWnd* wnd)
{
    WindowData* d = DataOf(wnd);
    // A window with no pending update is left alone, so PaintCount counts real paint messages.
    if (!d || d->isChild || !PeekUpdate(wnd->m_hWnd).pending)
        return;
    d->beganPaint = false;
    ++d->paintCount;
    wnd->SendMessage(WM_PAINT);
    // Data() is read again because the handler may have destroyed the window.
    if (wnd->Data() && !wnd->Data()->beganPaint)
    {
        // A paint handler that did not paint still validates the window, so the paint does
        // not come back for ever.
        PAINTSTRUCT ps;
        BeginPaint(wnd->m_hWnd, &ps);
        EndPaint(wnd->m_hWnd, &ps);
    }
}

void PresentWindow(WindowData& w)
{
    if (!w.surface || !w.platformId)
        return;
    if (g_popup.owner && g_popup.owner->Data() == &w)
    {
        // The menu is drawn on a copy and never enters the dialog's own surface, so closing it
        // needs only another present.
        auto frame = std::make_shared<gdi::Surface>(*w.surface);
        HDC dc = gdi::CreateSurfaceDC(frame);
        DrawPopup(g_popup, dc);
        DeleteDC(dc);
        backend::Present(w.platformId, frame->width, frame->height, frame->pixels.data());
        return;
    }
    backend::Present(w.platformId, w.surface->width, w.surface->height, w.surface->pixels.data());
}

void OpenSystemMenu(CWnd* owner, POINT client, bool keyboard)
{
    WindowData* d = DataOf(owner);
    if (!d || d->isChild || !(d->style & 0x00080000L /* WS_SYSMENU */))
        return;
    CMenu* menu = owner->GetSystemMenu(FALSE);
    if (!menu || menu->GetMenuItemCount() == 0)
        return;
    CloseMenu();
    g_popup.owner = owner;
    // The items and owner must be in place before LayoutPopup measures them.
    g_popup.items = menu->Items();
    g_popup.selected = -1;
    LayoutPopup(g_popup, client, d->width, d->height);
    // From the keyboard the first selectable item starts selected; with the mouse none is.
    if (keyboard)
        SelectNext(1);
    PresentWindow(*d);
}

void CloseMenu()
{
    CWnd* owner = g_popup.owner;
    // Cleared before presenting, or PresentWindow would draw the menu again. With no menu open the
    // whole call does nothing.
    g_popup = Popup{};
    if (WindowData* d = DataOf(owner))
        PresentWindow(*d);
}

bool MenuOpen()
{
    return g_popup.owner != nullptr;
}
} // namespace ui::detail

// ---- Driving from tests ----

namespace ui::test
{
namespace
{
bool OnUiThread()
{
    Shared& s = TheShared();
    std::lock_guard lock(s.mutex);
    return s.uiThread == std::this_thread::get_id();
}

// Stays 0 when no loop runs, the handle is unknown or the window is a child.
unsigned PlatformIdOf(HWND hWnd)
{
    unsigned id = 0;
    Invoke([&] {
        CWnd* w = detail::FromHandle(hWnd);
        if (w && w->Data() && !w->Data()->isChild)
            id = w->Data()->platformId;
    });
    return id;
}

void Inject(HWND hWnd, Event ev)
{
    // From another thread this lookup runs as a task, after the input queued before it, so a
    // sequence of injected events is handled step by step.
    ev.windowId = PlatformIdOf(hWnd);
    backend::Inject(ev);
}

// Copies the surface on the UI thread, with the open menu drawn in when frame is true. Failure
// gives an empty vector and a size of 0 by 0.
std::vector<std::uint32_t> Pixels(HWND hWnd, int* width, int* height, bool frame)
{
    std::vector<std::uint32_t> out;
    int w = 0, h = 0;
    Invoke([&] {
        CWnd* wnd = detail::FromHandle(hWnd);
        WindowData* d = DataOf(wnd);
        if (!d || !d->surface)
            return;
        w = d->surface->width;
        h = d->surface->height;
        if (frame && g_popup.owner == wnd)
        {
            auto copy = std::make_shared<gdi::Surface>(*d->surface);
            HDC dc = gdi::CreateSurfaceDC(copy);
            DrawPopup(g_popup, dc);
            DeleteDC(dc);
            out = copy->pixels;
        }
        else
        {
            out = d->surface->pixels;
        }
    });
    if (width)
        *width = w;
    if (height)
        *height = h;
    return out;
}
} // namespace

// Depth 1 is the outermost dialog and 2 the one above it. Returns null on timeout, also for a
// depth below 1.
HWND WaitForDialog(int depth, std::chrono::milliseconds timeout)
{
    Shared& s = TheShared();
    std::unique_lock lock(s.mutex);
    HWND h = nullptr;
    s.changed.wait_for(lock, timeout, [&] {
        if (depth >= 1 && static_cast<int>(s.modals.size()) >= depth)
            h = s.modals[depth - 1];
        return h != nullptr;
    });
    return h;
}

// True once a round begun after this call has handled its events and painted. Call it from another
// thread: the loop's own thread cannot answer while it waits here.
bool WaitIdle(std::chrono::milliseconds timeout)
{
    Shared& s = TheShared();
    unsigned long long ticket;
    {
        std::lock_guard lock(s.mutex);
        if (s.loops == 0)
            return false;
        ticket = ++s.idleRequested;
    }
    backend::Wake();
    std::unique_lock lock(s.mutex);
    return s.changed.wait_for(lock, timeout, [&] {
        // The wait also ends when the last loop does, so the ticket is tested again to tell the
        // two apart.
        return s.idleReached >= ticket || s.loops == 0;
    }) && s.idleReached >= ticket;
}

bool Invoke(std::function<void()> fn, std::chrono::milliseconds timeout)
{
    // The UI thread runs the function directly, since it would otherwise wait for itself.
    if (OnUiThread())
    {
        fn();
        return true;
    }
    struct Task
    {
        std::function<void()> fn;
        bool done = false;
    };
    auto task = std::make_shared<Task>();
    task->fn = std::move(fn);
    std::function<void()> run = [task] {
        task->fn();
        Shared& s = TheShared();
        std::lock_guard lock(s.mutex);
        task->done = true;
        s.changed.notify_all();
    };
    Shared& s = TheShared();
    {
        std::lock_guard lock(s.mutex);
        // Tested under the same lock that queues the task, so nothing is queued after the last
        // loop has gone.
        if (s.loops == 0)
            return false;
        // The queue holds a pointer to the local run, so this function must not return while the
        // entry is queued or running.
        s.tasks.push_back({s.tasksQueued++, &run});
    }
    backend::Wake();
    std::unique_lock lock(s.mutex);
    bool ok =
        s.changed.wait_for(lock, timeout, [&] { return task->done || s.loops == 0; }) && task->done;
    if (!ok)
    {
        // Not run: take it back, so the loop never calls a function that has gone.
        auto it = std::find_if(s.tasks.begin(), s.tasks.end(),
                               [&](const auto& t) { return t.second == &run; });
        // Still queued means it can be withdrawn. Gone but not done means it is running and may
        // use the caller's locals, so the wait that follows has no time limit.
        if (it != s.tasks.end())
            s.tasks.erase(it);
        else if (!task->done)
            s.changed.wait(lock, [&] { return task->done; }); // it is running right now
    }
    // Read again because the task may have finished during that last wait, after the timeout.
    return task->done;
}

// Evaluates the predicate on the UI thread after each idle round, until it holds or the time runs
// out. Gives false at once when no loop runs.
bool WaitUntil(std::function<bool()> pred, std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        if (!WaitIdle(left))
            return false;
        bool ok = false;
        if (!Invoke([&] { ok = pred(); }, left))
            return false;
        if (ok)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

namespace
{
// One mouse event at client point (x, y); button 0 for a move.
void InjectMouse(HWND hWnd, Event::Type type, int button, int x, int y)
{
    Event ev;
    ev.type = type;
    ev.button = button;
    ev.x = x;
    ev.y = y;
    Inject(hWnd, ev);
}
} // namespace

void MouseMove(HWND hWnd, int x, int y)
{
    InjectMouse(hWnd, Event::MouseMove, 0, x, y);
}

void LButtonDown(HWND hWnd, int x, int y)
{
    InjectMouse(hWnd, Event::MouseDown, 1, x, y);
}

void LButtonUp(HWND hWnd, int x, int y)
{
    InjectMouse(hWnd, Event::MouseUp, 1, x, y);
}

// The move comes first, so an open menu selects the item before the release chooses it.
void Click(HWND hWnd, int x, int y)
{
    MouseMove(hWnd, x, y);
    LButtonDown(hWnd, x, y);
    LButtonUp(hWnd, x, y);
}

// The system menu opens on the release, not on the press.
void RightClick(HWND hWnd, int x, int y)
{
    InjectMouse(hWnd, Event::MouseDown, 3, x, y);
    InjectMouse(hWnd, Event::MouseUp, 3, x, y);
}

// With y at 0 the dialog gets no message, whatever x is.
void Wheel(HWND hWnd, int y, bool flipped, int x)
{
    Event ev;
    ev.type = Event::Wheel;
    ev.wheelSteps = y;
    ev.wheelStepsX = x;
    ev.flipped = flipped;
    Inject(hWnd, ev);
}

void KeyPress(HWND hWnd, int vk, unsigned mods)
{
    Event ev;
    ev.type = Event::KeyDown;
    ev.vk = vk;
    ev.mods = mods;
    Inject(hWnd, ev);
}

// Takes effect only for the enabled dialog on top; for others the event is dropped.
void CloseRequest(HWND hWnd)
{
    Event ev;
    ev.type = Event::Close;
    Inject(hWnd, ev);
}

void SetIconic(HWND hWnd, bool iconic)
{
    Event ev;
    ev.type = iconic ? Event::Minimized : Event::Restored;
    Inject(hWnd, ev);
}

std::vector<std::uint32_t> ClientPixels(HWND hWnd, int* width, int* height)
{
    return Pixels(hWnd, width, height, false);
}

std::vector<std::uint32_t> FramePixels(HWND hWnd, int* width, int* height)
{
    return Pixels(hWnd, width, height, true);
}

MenuState GetMenuState()
{
    MenuState m;
    Invoke([&] {
        if (!g_popup.owner)
            return;
        m.open = true;
        m.hWnd = g_popup.owner->m_hWnd;
        // Separators become empty strings, so the indexes still match selected and itemRects.
        for (const CMenu::Item& it : g_popup.items)
            m.items.push_back((it.flags & MF_SEPARATOR) ? std::string() : it.text.str());
        m.selected = g_popup.selected;
        m.rect = g_popup.rect;
        m.itemRects = g_popup.itemRects;
    });
    return m;
}

// Each nested loop then finds its dialog ended and returns, the innermost first.
void EndAllDialogs(int result)
{
    Invoke([&] {
        for (CDialog* dlg : g_modalStack)
            dlg->EndDialog(result);
    });
}

int PaintCount(HWND hWnd)
{
    int n = 0;
    Invoke([&] {
        if (WindowData* d = DataOf(detail::FromHandle(hWnd)))
            n = d->paintCount;
    });
    return n;
}
} // namespace ui::test
