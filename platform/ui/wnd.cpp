/*
 * Implements the window object on top of state the program keeps itself, with a backend for the
 * platform window. Requests change that state first or look it up, then invalidate the area to
 * redraw or call the backend. Messages go straight from SendMessage to WindowProc, which unpacks
 * the parameters and calls a virtual handler, so derived windows take part by overriding handlers.
 * A control has no platform window: its changes are shown by invalidating its rectangle in the
 * parent. Before the state is attached and after it is detached, queries return empty, null or
 * FALSE results.
 */
#include "platform/ui/wnd.h"

#include "platform/base/rect.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/backend.h"
#include "platform/ui/icon.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/ui_state.h"
#include "platform/ui/window_data.h"

using ui::detail::WindowData;

namespace
{
short LoWordSigned(LPARAM v)
{
    // The cast keeps the sign, so a packed 0xFFF6 comes out as -10; coordinates can be negative.
    return static_cast<short>(v & 0xFFFF);
}
short HiWordSigned(LPARAM v)
{
    return static_cast<short>((v >> 16) & 0xFFFF);
}

// The screen position of a window's client origin.
POINT OriginOf(const WindowData* d)
{
    if (!d)
        return {0, 0};
    // A control's rectangle is relative to its parent: with the parent at (100, 50) and the
    // rectangle starting at (10, 20), the result is (110, 70).
    if (d->isChild && d->parent && d->parent->Data())
    {
        POINT p = d->parent->Data()->origin;
        return {p.x + d->rect.left, p.y + d->rect.top};
    }
    return d->origin;
}
} // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // A top-level window needs the full teardown, while a control only gives up its handle. A
    // window whose state was detached earlier has nothing left to release.
    if (m_pData && !m_pData->isChild)
        ui::detail::DestroyWindowData(this);
    else if (m_pData)
    {
        ui::detail::RemoveHandle(m_hWnd);
        ui::UnregisterWindow(m_hWnd);
    }
}

void CWnd::AttachData(std::unique_ptr<WindowData> data)
{
    m_pData = std::move(data);
}
std::unique_ptr<WindowData> CWnd::DetachData()
{
    return std::move(m_pData);
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    if (!m_pData)
        return nullptr;
    // With duplicate ids the first child in the list wins. Each child in the list must still have
    // its state, as it is read without a check.
    for (const auto& child : m_pData->children)
        if (child->Data()->id == nID)
            return child.get();
    return nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    return m_pData ? m_pData->id : 0;
}
CWnd* CWnd::GetParent() const
{
    return m_pData ? m_pData->parent : nullptr;
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    if (!m_pData)
    {
        SetRectEmpty(lpRect);
        return;
    }
    // The size is the client size, so the rectangle covers the client area without any frame or
    // title bar.
    POINT o = OriginOf(m_pData.get());
    SetRect(lpRect, o.x, o.y, o.x + m_pData->width, o.y + m_pData->height);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    if (!m_pData)
        SetRectEmpty(lpRect);
    else
        SetRect(lpRect, 0, 0, m_pData->width, m_pData->height);
}

void CWnd::ScreenToClient(POINT* lpPoint) const
{
    if (!lpPoint)
        return;
    // Without state the origin is (0, 0), which leaves the point unchanged.
    POINT o = OriginOf(m_pData.get());
    lpPoint->x -= o.x;
    lpPoint->y -= o.y;
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    POINT o = OriginOf(m_pData.get());
    OffsetRect(lpRect, -o.x, -o.y);
}

void CWnd::ClientToScreen(POINT* lpPoint) const
{
    if (!lpPoint)
        return;
    POINT o = OriginOf(m_pData.get());
    lpPoint->x += o.x;
    lpPoint->y += o.y;
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    POINT o = OriginOf(m_pData.get());
    OffsetRect(lpRect, o.x, o.y);
}

BOOL CWnd::IsIconic() const
{
    return m_pData && m_pData->iconic ? TRUE : FALSE;
}
BOOL CWnd::IsWindowVisible() const
{
    return m_pData && m_pData->visible ? TRUE : FALSE;
}
BOOL CWnd::IsWindowEnabled() const
{
    return m_pData && m_pData->enabled ? TRUE : FALSE;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (!m_pData)
        return FALSE;
    // The return value tells whether the window was disabled before the call, as in Win32, not
    // whether the call succeeded.
    BOOL wasDisabled = m_pData->enabled ? FALSE : TRUE;
    // Comparing against FALSE makes any nonzero argument count as enabled, and an unchanged state
    // causes no repaint.
    if (m_pData->enabled != (bEnable != FALSE))
    {
        m_pData->enabled = bEnable != FALSE;
        if (m_pData->isChild && m_pData->parent)
            m_pData->parent->InvalidateRect(&m_pData->rect, TRUE);
    }
    return wasDisabled;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_pData)
        return FALSE;
    BOOL wasVisible = m_pData->visible ? TRUE : FALSE;
    // Every command except SW_HIDE counts as showing; minimising goes through OnSysCommand
    // instead.
    bool show = nCmdShow != SW_HIDE;
    if (m_pData->visible != show)
    {
        m_pData->visible = show;
        if (m_pData->isChild && m_pData->parent)
            m_pData->parent->InvalidateRect(&m_pData->rect, TRUE);
        else
            ui::backend::ShowWindow(m_pData->platformId, show);
    }
    return wasVisible;
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    if (!m_pData)
        return;
    // A null string is stored as empty text.
    m_pData->text = lpszString ? lpszString : "";
    if (m_pData->isChild && m_pData->parent)
        m_pData->parent->InvalidateRect(&m_pData->rect, TRUE);
    else
        ui::backend::SetTitle(m_pData->platformId, m_pData->text);
}

void CWnd::GetWindowText(CString& rString) const
{
    rString = m_pData ? m_pData->text : CString();
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}
void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}
void CWnd::UpdateWindow()
{
    // Paints before returning, but only if an update is pending; the paint handler may destroy the
    // window.
    ui::detail::PaintWindow(this);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert)
{
    if (!m_pData || m_pData->isChild)
        return nullptr;
    // A reset replaces the menu object, so a pointer obtained from an earlier call must not be
    // used afterwards.
    if (bRevert || !m_pData->sysMenu)
    {
        m_pData->sysMenu = std::make_unique<CMenu>();
        m_pData->sysMenu->AppendMenu(MF_STRING, SC_CLOSE, "閉じる(&C)");
    }
    return bRevert ? nullptr : m_pData->sysMenu.get();
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    // Sent as a message so that an overriding WindowProc sees the change; the result is the
    // previous icon.
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    if (!m_pData)
        return nullptr;
    return bBigIcon ? m_pData->bigIcon : m_pData->smallIcon;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A direct call on the caller's thread: there is no queue, and the handler has finished when
    // this returns.
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), CPoint(LoWordSigned(lParam), HiWordSigned(lParam)));
        return 0;
    case WM_MOUSEWHEEL:
        // The wheel distance is signed: a high word of 0xFF88 is -120, a turn towards the user.
        return OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)),
                            CPoint(LoWordSigned(lParam), HiWordSigned(lParam)));
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_SYSCOMMAND:
        OnSysCommand(static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(OnQueryDragIcon());
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_SETICON: {
        if (!m_pData)
            return 0;
        HICON hIcon = reinterpret_cast<HICON>(lParam);
        HICON& slot = wParam == ICON_BIG ? m_pData->bigIcon : m_pData->smallIcon;
        HICON previous = slot;
        // Stored before the choice below, so clearing the big icon falls back to the small one. If
        // no image is found for the chosen icon, the platform window keeps what it had.
        slot = hIcon;
        // The platform window shows one icon: the big one when there is one.
        HICON shown = m_pData->bigIcon ? m_pData->bigIcon : m_pData->smallIcon;
        if (const ui::IconImage* img = ui::GetIconImage(shown, 32))
            ui::backend::SetIcon(m_pData->platformId, img->width, img->height, img->rgba.data());
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_ICONERASEBKGND: {
        if (!m_pData)
            return 0;
        RECT rc;
        GetClientRect(&rc);
        ui::detail::EraseBackground(*m_pData, reinterpret_cast<HDC>(wParam), rc);
        // Nonzero tells the sender that the background has been erased.
        return 1;
    }
    default:
        return 0;
    }
}

void CWnd::OnPaint()
{
    // What the system does for a window that paints nothing of its own: take the update,
    // erase it and draw the controls.
    PAINTSTRUCT ps;
    BeginPaint(m_hWnd, &ps);
    EndPaint(m_hWnd, &ps);
}

void CWnd::OnLButtonUp(UINT, CPoint) {}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return FALSE;
}
void CWnd::OnClose() {}

void CWnd::OnSysCommand(UINT nID, LPARAM)
{
    if (!m_pData)
        return;
    // The low four bits of a system command are reserved for the system's use, so 0xF063 must
    // still match SC_CLOSE, 0xF060.
    switch (nID & 0xFFF0)
    {
    case SC_CLOSE:
        // Goes through WM_CLOSE so that an overridden OnClose decides what happens; the default
        // one leaves the window open.
        SendMessage(WM_CLOSE);
        break;
    case SC_MINIMIZE:
        ui::backend::Minimize(m_pData->platformId);
        // The backend is asked each time, but the flag and the repaint follow only a real change,
        // so repeated commands do not invalidate again.
        if (!m_pData->iconic)
        {
            m_pData->iconic = true;
            Invalidate(TRUE);
        }
        break;
    case SC_RESTORE:
        ui::backend::Restore(m_pData->platformId);
        if (m_pData->iconic)
        {
            m_pData->iconic = false;
            Invalidate(TRUE);
        }
        break;
    case SC_KEYMENU:
        ui::detail::OpenSystemMenu(this, POINT{0, 0}, true);
        break;
    default:
        break; // moving and sizing belong to the window manager
    }
}

HCURSOR CWnd::OnQueryDragIcon()
{
    return nullptr;
}
BOOL CWnd::OnCommand(WPARAM, LPARAM)
{
    return FALSE;
}
