/*
 * Lays out, draws and operates the popup menu, and puts windows on the screen with the menu over
 * them. Open copies the owner's system menu and Layout measures it into rectangles that drawing
 * and hit tests share. Input then moves the selection or ends in Choose, which closes the menu
 * before it sends the command. Changes become visible through PresentWindow, which draws the menu
 * afresh each time and leaves the client's own pixels without it.
 */
#include "platform/ui/linux/popup_menu.h"

#include "platform/base/rect.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/prefix_marks.h"
#include "platform/res/winres_defs.h"
#include "platform/ui/linux/client_surface.h"
#include "platform/ui/linux/edges.h"
#include "platform/ui/linux/window_data.h"
#include "platform/ui/linux/window_registry.h"
#include "platform/ui/wnd.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using ui::backend::Event;

namespace
{
using gdi::Painter;
using ui::detail::Edge;
using ui::detail::Fill;

// In the owner's client units. A widest text of 60 gives a menu 3 * 2 + 18 + 60 + 18 = 102 wide.
constexpr int kMenuBorder = 3;
constexpr int kMenuTextLeft = 18;
constexpr int kMenuTextRight = 18;
constexpr int kSeparatorHeight = 9;

// Selects the owner's dialog font, or the system font, into dc; returns what it replaced.
HGDIOBJ SelectMenuFont(HDC dc, CWnd* owner)
{
    ui::detail::TopLevelData* d = ui::detail::TopLevelOf(owner);
    HFONT font = d ? d->font : nullptr;
    return SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
}

// Where a box of size `size` goes from `at` to stay inside [0, limit): flipped to the other side
// of the point when it would overflow, then pushed inside.
int KeepInside(int at, int size, int limit)
{
    // With size 80 and limit 300, 290 flips to 210. With limit 100, 50 flips to -30 and is pushed
    // to 0. A box larger than the limit starts at 0 and runs over the far side.
    if (at + size > limit)
        at -= size;
    return std::max(0, std::min(at, limit - size));
}

std::string WithoutPrefix(const std::string& s)
{
    std::vector<bool> marked;
    return gdi::StripPrefixMarks<char>(s, marked);
}

// The marked character, in capitals for a letter; 0 when none is marked.
char MnemonicOf(const std::string& s)
{
    std::vector<bool> marked;
    const std::string plain = gdi::StripPrefixMarks<char>(s, marked);
    for (std::size_t i = 0; i < plain.size(); ++i)
        if (marked[i])
        {
            const char c = plain[i];
            // HandleKey compares the result with a virtual key, and those of letters are the
            // capitals' codes.
            return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
    return 0;
}

void HLine(Painter& p, int x1, int x2, int y, COLORREF c)
{
    Fill(p, RECT{x1, y, x2, y + 1}, c);
}
} // namespace

namespace ui::detail
{
PopupMenu& ThePopupMenu()
{
    static PopupMenu menu;
    return menu;
}

void PopupMenu::Open(CWnd* owner, POINT client, bool keyboard)
{
    TopLevelData* d = TopLevelOf(owner);
    if (!d || !(d->style & WS_SYSMENU))
        return;
    CMenu* menu = owner->GetSystemMenu(FALSE);
    if (!menu || menu->GetMenuItemCount() == 0)
        return;
    // Comes after the checks, so a request that fails leaves a menu that is already open alone. It
    // also takes the old menu off its owner's window.
    Close();
    m_owner = owner;
    m_items = menu->Items();
    m_selected = -1;
    // Needs m_owner for the font and m_items for the sizes, so both are set first.
    Layout(client, d->width, d->height);
    if (keyboard)
        SelectNext(1);
    PresentWindow(*d);
}

void PopupMenu::Close()
{
    // Kept aside because the reset clears m_owner. The reset comes before presenting, so
    // PresentWindow finds no open menu and shows the bare client.
    CWnd* owner = m_owner;
    *this = PopupMenu{};
    if (TopLevelData* d = TopLevelOf(owner))
        PresentWindow(*d);
}

void PopupMenu::Layout(POINT at, int clientW, int clientH)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectMenuFont(dc, m_owner);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    int itemH = tm.tmHeight + 6;
    int textW = 0;
    for (const CMenu::Item& it : m_items)
    {
        if (it.flags & MF_SEPARATOR)
            continue;
        // Measured without the prefix marks, which take no room when drawn.
        std::string plain = WithoutPrefix(it.text.str());
        SIZE sz{0, 0};
        GetTextExtentPoint32(dc, plain.c_str(), static_cast<int>(plain.size()), &sz);
        textW = std::max<int>(textW, sz.cx);
    }
    // The font may be the owner's, so it is taken out of the DC before the DC goes.
    if (old)
        SelectObject(dc, old);
    DeleteDC(dc);

    int w = kMenuBorder * 2 + kMenuTextLeft + textW + kMenuTextRight;
    int h = kMenuBorder * 2;
    // With a text height of 16 an item is 22 high, so three items and a separator give 6 + 3 * 22
    // + 9 = 81.
    for (const CMenu::Item& it : m_items)
        h += (it.flags & MF_SEPARATOR) ? kSeparatorHeight : itemH;
    const int x = KeepInside(at.x, w, clientW), y = KeepInside(at.y, h, clientH);
    SetRect(&m_rect, x, y, x + w, y + h);
    // Separators get a rectangle too, so an index means the same item in m_items and m_itemRects;
    // Draw and Choose(ItemAt(pt)) rely on that.
    m_itemRects.clear();
    int top = y + kMenuBorder;
    for (const CMenu::Item& it : m_items)
    {
        int ih = (it.flags & MF_SEPARATOR) ? kSeparatorHeight : itemH;
        m_itemRects.push_back(RECT{x + kMenuBorder, top, x + w - kMenuBorder, top + ih});
        top += ih;
    }
}

bool PopupMenu::Selectable(int i) const
{
    // Grayed items pass: they can be highlighted, and Choose is what refuses them.
    return i >= 0 && i < static_cast<int>(m_items.size()) && !(m_items[i].flags & MF_SEPARATOR);
}

void PopupMenu::Draw(HDC dc) const
{
    std::optional<Painter> painter = gdi::PainterFor(dc);
    if (!painter)
        return;
    Painter& p = *painter;
    const RECT& r = m_rect;
    Fill(p, r, ui::kBtnFace);
    // The raised edge of a classic popup: face and dark shadow outside, highlight and shadow
    // inside.
    Edge(p, r, ui::kBtnFace, ui::kDarkShadow);
    RECT inner = r;
    InflateRect(&inner, -1, -1);
    Edge(p, inner, ui::kBtnHighlight, ui::kBtnShadow);

    HGDIOBJ old = SelectMenuFont(dc, m_owner);
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < m_items.size(); ++i)
    {
        const CMenu::Item& it = m_items[i];
        const RECT& ir = m_itemRects[i];
        if (it.flags & MF_SEPARATOR)
        {
            // A separator from 20 to 29 has its middle at 24: the shadow line lies at 23 and the
            // highlight line at 24.
            int mid = (ir.top + ir.bottom) / 2;
            HLine(p, ir.left + 1, ir.right - 1, mid - 1, ui::kBtnShadow);
            HLine(p, ir.left + 1, ir.right - 1, mid, ui::kBtnHighlight);
            continue;
        }
        bool selected = static_cast<int>(i) == m_selected;
        bool grayed = (it.flags & (MF_GRAYED | MF_DISABLED)) != 0;
        if (selected)
            Fill(p, ir, ui::kHighlight);
        RECT tr{ir.left + kMenuTextLeft, ir.top, ir.right - kMenuTextRight, ir.bottom};
        const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
        // A grayed item under the selection is drawn as ordinary text in the shadow colour
        // instead, over the highlight.
        if (grayed && !selected)
        {
            DrawGrayedText(dc, it.text, tr, format);
            continue;
        }
        SetTextColor(dc, grayed ? ui::kBtnShadow : selected ? ui::kHighlightText : ui::kWindowText);
        DrawText(dc, it.text, -1, &tr, format);
    }
    if (old)
        SelectObject(dc, old);
}

int PopupMenu::ItemAt(POINT pt) const
{
    // PtInRect leaves out the right and bottom edges, so neighbouring items never both claim a
    // point. A separator's index is returned as well; callers filter it with Selectable.
    for (std::size_t i = 0; i < m_itemRects.size(); ++i)
        if (PtInRect(&m_itemRects[i], pt))
            return static_cast<int>(i);
    return -1;
}

void PopupMenu::ShowOnOwner() const
{
    if (TopLevelData* d = TopLevelOf(m_owner))
        PresentWindow(*d);
}

void PopupMenu::SelectNext(int dir)
{
    int n = static_cast<int>(m_items.size());
    if (n == 0)
        return;
    int i = m_selected;
    // Bounded by n, so a menu of separators ends with the selection unchanged. Of an item, a
    // separator and an item, going down from 0 skips 1 and takes 2; going up from 0 gives (0 - 1 +
    // 3) % 3 = 2.
    for (int step = 0; step < n; ++step)
    {
        if (i < 0)
            i = dir > 0 ? 0 : n - 1;
        else
            i = (i + dir + n) % n;
        if (Selectable(i))
        {
            m_selected = i;
            return;
        }
    }
}

void PopupMenu::Choose(int i)
{
    // A grayed item does nothing and the menu stays open; -1 from ItemAt is turned away here too.
    if (!Selectable(i) || (m_items[i].flags & (MF_GRAYED | MF_DISABLED)))
        return;
    // Owner and id are read before Close, which empties the menu. Closing before sending keeps the
    // menu out of the way of a handler that opens a dialog or the menu again.
    CWnd* owner = m_owner;
    UINT id = m_items[i].id;
    Close();
    if (DataOf(owner))
        owner->SendMessage(WM_SYSCOMMAND, id, 0);
}

bool PopupMenu::HandleInput(const Event& ev)
{
    POINT pt{ev.x, ev.y};
    bool onOwner = FromPlatformId(ev.windowId) == m_owner;
    switch (ev.type)
    {
    case Event::MouseMove:
        if (onOwner)
        {
            int i = ItemAt(pt);
            // Over the border or a separator the old selection stays; off the menu it is cleared.
            int sel = Selectable(i) ? i : (PtInRect(&m_rect, pt) ? m_selected : -1);
            if (sel != m_selected)
            {
                m_selected = sel;
                ShowOnOwner();
            }
        }
        return false;
    case Event::MouseDown:
        if (onOwner && PtInRect(&m_rect, pt))
        {
            int i = ItemAt(pt);
            if (Selectable(i) && i != m_selected)
            {
                m_selected = i;
                ShowOnOwner();
            }
            return false;
        }
        Close();
        return true;
    case Event::MouseUp:
        // A release outside does nothing, so the release of the click that opened the menu does
        // not close it.
        if (onOwner && PtInRect(&m_rect, pt))
            Choose(ItemAt(pt));
        return false;
    case Event::KeyDown:
        HandleKey(ev);
        return false;
    default:
        return false;
    }
}

void PopupMenu::HandleKey(const Event& ev)
{
    switch (ev.vk)
    {
    case VK_UP:
        SelectNext(-1);
        ShowOnOwner();
        return;
    case VK_DOWN:
        SelectNext(1);
        ShowOnOwner();
        return;
    case VK_RETURN:
        // Return on a grayed item leaves the menu open; with nothing selected it closes it.
        if (Selectable(m_selected))
            Choose(m_selected);
        else
            Close();
        return;
    case VK_ESCAPE:
    case VK_F10:
    case VK_APPS:
        Close();
        return;
    default:
        break;
    }
    if (ev.vk == VK_SPACE && (ev.mods & backend::kAlt))
    {
        Close();
        return;
    }
    for (std::size_t i = 0; i < m_items.size(); ++i)
    {
        char m = MnemonicOf(m_items[i].text.str());
        // The first item with the letter ends the search, even when it is grayed and Choose
        // ignores it.
        if (m && m == ev.vk && Selectable(static_cast<int>(i)))
        {
            Choose(static_cast<int>(i));
            return;
        }
    }
}

std::shared_ptr<gdi::Surface> FrameWithMenu(const TopLevelData& w)
{
    const PopupMenu& menu = ThePopupMenu();
    if (!w.surface || !menu.IsOpen() || menu.Owner() != w.self)
        return nullptr;
    // A copy in memory of its own, wherever the client's pixels are.
    auto frame = std::make_shared<gdi::Surface>(*w.surface);
    HDC dc = gdi::CreateSurfaceDC(frame);
    menu.Draw(dc);
    DeleteDC(dc);
    return frame;
}

void PresentWindow(const TopLevelData& w)
{
    if (!w.surface || !w.platformId || KeepSurfaceOnWindow(w))
        return;
    gdi::Surface& surface = *w.surface;
    const PopupMenu& menu = ThePopupMenu();
    if (!menu.IsOpen() || menu.Owner() != w.self)
        return backend::Present(w.platformId, surface.width, surface.height, surface.Data());
    if (!surface.IsBorrowed())
    {
        std::shared_ptr<gdi::Surface> frame = FrameWithMenu(w);
        return backend::Present(w.platformId, frame->width, frame->height, frame->Data());
    }
    // On the window's own pixels the menu is drawn over the client, shown, and the pixels it
    // covered are put back.
    const RECT& r = menu.Rect();
    // The menu's rectangle is in client units and the pixels are in device ones. Clipping keeps
    // the row copies inside the surface when the menu is larger than the window.
    const gdi::IntRect under = surface.scale.ToDevice(gdi::IntRect::From(r))
                                   .Intersected({0, 0, surface.width, surface.height});
    if (under.IsEmpty())
        return backend::Present(w.platformId, surface.width, surface.height, surface.Data());
    const auto rowLength = static_cast<std::size_t>(under.Width());
    // Rows are packed without gaps: for a width of 100, the third row starts at 200.
    std::vector<std::uint32_t> saved(rowLength * static_cast<std::size_t>(under.Height()));
    for (std::int64_t y = under.top; y < under.bottom; ++y)
        std::copy_n(surface.Row(static_cast<int>(y)) + under.left, rowLength,
                    saved.begin() + static_cast<std::ptrdiff_t>((y - under.top) * under.Width()));
    HDC dc = gdi::CreateSurfaceDC(w.surface);
    menu.Draw(dc);
    DeleteDC(dc);
    backend::Present(w.platformId, surface.width, surface.height, surface.Data());
    // Has to follow Present and use the same rectangle, or the menu would stay in the client's
    // pixels after it closes.
    for (std::int64_t y = under.top; y < under.bottom; ++y)
        std::copy_n(saved.begin() + static_cast<std::ptrdiff_t>((y - under.top) * under.Width()),
                    rowLength, surface.Row(static_cast<int>(y)) + under.left);
}
} // namespace ui::detail
