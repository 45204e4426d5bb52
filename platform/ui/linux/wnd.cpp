// MFC's window class over our window layer: a window's geometry and state come from the
// layer's own data, and DefWindowProc is the system's handling of the icon messages.

#include "platform/ui/wnd.h"

#include "platform/base/rect.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/icon.h"
#include "platform/ui/linux/backend.h"
#include "platform/ui/linux/controls.h"
#include "platform/ui/linux/dialog_window.h"
#include "platform/ui/linux/popup_menu.h"
#include "platform/ui/linux/window_data.h"
#include "platform/ui/linux/window_registry.h"
#include "platform/ui/linux/window_scale.h"

using ui::detail::ControlData;
using ui::detail::TopLevelData;
using ui::detail::WindowData;

namespace
{
// A top-level window's client origin in the screen coordinates the program sees: at a window
// scale the screen is measured in logical pixels, as the windows are.
POINT LogicalOrigin(const TopLevelData& top)
{
    // The stored origin is in device pixels: (300, 150) at scale 1.5 is (200, 100) to the program.
    const ui::DeviceScale scale = ui::WindowScale();
    return {static_cast<LONG>(scale.Divide(top.origin.x)),
            static_cast<LONG>(scale.Divide(top.origin.y))};
}

// The screen position of a window's client origin.
POINT OriginOf(const CWnd* wnd)
{
    if (TopLevelData* top = ui::detail::TopLevelOf(wnd))
        return LogicalOrigin(*top);
    // A control's rectangle is relative to its dialog's client area, so the dialog's origin is
    // added. A window without data, or a control without a parent, gives (0, 0), which leaves the
    // point conversions without effect.
    ControlData* c = ui::detail::ControlOf(wnd);
    if (TopLevelData* parent = c ? ui::detail::TopLevelOf(c->parent) : nullptr)
    {
        const POINT o = LogicalOrigin(*parent);
        return {o.x + c->rect.left, o.y + c->rect.top};
    }
    return {0, 0};
}

// A control's change shows when its dialog repaints the control's rectangle.
void InvalidateControl(const ControlData& c)
{
    if (c.parent)
        c.parent->InvalidateRect(&c.rect, TRUE);
}
} // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // A top-level window goes to DestroyTopLevel, while a control has only its handle to give
    // back. A CWnd without data, because none was attached or it was detached, is left alone.
    if (m_pData && m_pData->AsTopLevel())
        ui::detail::DestroyTopLevel(this);
    else if (m_pData)
        ui::UnregisterWindow(m_hWnd);
}

// Gives the first child with the number, so later controls sharing it cannot be reached this way.
// The dialog still owns the returned object, and the pointer dies with it.
CWnd* CWnd::GetDlgItem(int nID) const
{
    TopLevelData* top = ui::detail::TopLevelOf(this);
    if (!top)
        return nullptr;
    for (const auto& child : top->children)
        if (ui::detail::ControlOf(child.get())->id == nID)
            return child.get();
    return nullptr;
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
    POINT o = OriginOf(this);
    SetRect(lpRect, o.x, o.y, o.x + m_pData->width, o.y + m_pData->height);
    // A top-level window's rectangle holds the frame the window manager draws round it.
    if (TopLevelData* top = ui::detail::TopLevelOf(this))
    {
        // Frame widths come in device pixels while the rectangle is logical, hence the division:
        // at scale 2 a 48 pixel title bar moves the top up by 24. A control skips this and keeps
        // its bare client rectangle.
        const ui::backend::FrameWidths f = ui::backend::GetExpectedFrame(top->platformId);
        const ui::DeviceScale scale = ui::WindowScale();
        lpRect->left -= static_cast<LONG>(scale.Divide(f.left));
        lpRect->top -= static_cast<LONG>(scale.Divide(f.top));
        lpRect->right += static_cast<LONG>(scale.Divide(f.right));
        lpRect->bottom += static_cast<LONG>(scale.Divide(f.bottom));
    }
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
    POINT o = OriginOf(this);
    lpPoint->x -= o.x;
    lpPoint->y -= o.y;
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    POINT o = OriginOf(this);
    OffsetRect(lpRect, -o.x, -o.y);
}

// Adds the same origin that ScreenToClient subtracts, so a round trip restores the point as long
// as the window has not moved in between.
void CWnd::ClientToScreen(POINT* lpPoint) const
{
    if (!lpPoint)
        return;
    POINT o = OriginOf(this);
    lpPoint->x += o.x;
    lpPoint->y += o.y;
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    POINT o = OriginOf(this);
    OffsetRect(lpRect, o.x, o.y);
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    // A top-level window's parent in the layer's data is its owner.
    return nCmd == GW_OWNER && m_pData && m_pData->AsTopLevel() ? m_pData->parent : nullptr;
}

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT nFlags)
{
    TopLevelData* top = ui::detail::TopLevelOf(this);
    if (!top)
        return FALSE;
    if (!(nFlags & SWP_NOSIZE) && (cx != top->width || cy != top->height))
        return FALSE; // a dialog keeps its template's size
    // (x, y) is where the frame's top left goes, as GetWindowRect measures the window; the
    // client area lies the frame's widths in from it.
    const ui::DeviceScale scale = ui::WindowScale();
    // With x 100, scale 1.5 and a left border of 8, the frame goes to device position 150 and the
    // client origin to 158. The border is added unscaled because it is already in device pixels.
    const ui::backend::FrameWidths f = ui::backend::GetExpectedFrame(top->platformId);
    const int dx = static_cast<int>(scale.ToDevice(x)), dy = static_cast<int>(scale.ToDevice(y));
    ui::backend::MoveWindow(top->platformId, dx, dy);
    // Recorded at once, so GetWindowRect and the point conversions report the new place as soon as
    // this returns.
    top->origin = POINT{dx + f.left, dy + f.top};
    return TRUE;
}

namespace ui
{
// Answers in logical pixels, the measure GetWindowRect and SetWindowPos use, so the program can
// place a window from it directly. A handle that is stale or belongs to a control asks the backend
// with platform id 0. It looks into the window object, so it belongs on the loop's thread.
RECT WorkAreaOf(HWND hWnd)
{
    TopLevelData* top = detail::TopLevelOf(detail::FromHandle(hWnd));
    const DeviceScale scale = WindowScale();
    const RECT area = backend::GetUsableArea(top ? top->platformId : 0);
    const auto logical = [scale](LONG v) { return static_cast<LONG>(scale.Divide(v)); };
    return RECT{logical(area.left), logical(area.top), logical(area.right), logical(area.bottom)};
}
} // namespace ui

BOOL CWnd::IsIconic() const
{
    TopLevelData* top = ui::detail::TopLevelOf(this);
    return top && top->iconic ? TRUE : FALSE;
}
BOOL CWnd::IsWindowVisible() const
{
    // Reads the window's own flag only: a control whose flag is set answers TRUE even while its
    // dialog is hidden.
    return m_pData && m_pData->visible ? TRUE : FALSE;
}
BOOL CWnd::IsWindowEnabled() const
{
    return m_pData && m_pData->enabled ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_pData)
        return FALSE;
    // Read before the change, because the result is the earlier visibility and not whether the
    // call succeeded.
    BOOL wasVisible = m_pData->visible ? TRUE : FALSE;
    bool show = nCmdShow != SW_HIDE;
    // Asking for the state the window already has causes no repaint and no backend call. A control
    // has no platform window, so its change goes through its dialog's repaint instead. Any command
    // other than SW_HIDE counts as showing.
    if (m_pData->visible != show)
    {
        m_pData->visible = show;
        if (ControlData* c = m_pData->AsControl())
            InvalidateControl(*c);
        else if (TopLevelData* top = m_pData->AsTopLevel())
            ui::backend::ShowWindow(top->platformId, show);
    }
    return wasVisible;
}

void CWnd::GetWindowText(CString& rString) const
{
    rString = m_pData ? m_pData->text : CString();
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert)
{
    TopLevelData* top = ui::detail::TopLevelOf(this);
    if (!top)
        return nullptr;
    // Reverting replaces the menu and destroys the old CMenu, so a pointer from an earlier call
    // must not be used after it. Otherwise the menu is built once, on first request, and later
    // calls return the same object with the caller's changes kept.
    if (bRevert || !top->sysMenu)
    {
        top->sysMenu = std::make_unique<CMenu>();
        top->sysMenu->AppendMenu(MF_STRING, SC_CLOSE, "閉じる(&C)");
    }
    return bRevert ? nullptr : top->sysMenu.get();
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    TopLevelData* top = ui::detail::TopLevelOf(this);
    if (!top)
        return nullptr;
    return bBigIcon ? top->bigIcon : top->smallIcon;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A direct call without a queue: the handler has finished when this returns, and it runs on
    // the calling thread, which must be the loop's because handlers use the window's state.
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SETICON: {
        TopLevelData* top = ui::detail::TopLevelOf(this);
        if (!top)
            return 0;
        HICON hIcon = reinterpret_cast<HICON>(lParam);
        // A reference, so the assignment below writes into the window's own slot. Any wParam other
        // than ICON_BIG selects the small icon.
        HICON& slot = wParam == ICON_BIG ? top->bigIcon : top->smallIcon;
        // Saved before the slot is overwritten, since the sender gets the replaced icon back.
        // Neither icon is destroyed here.
        HICON previous = slot;
        slot = hIcon;
        // The platform window shows one icon: the big one when there is one.
        HICON shown = top->bigIcon ? top->bigIcon : top->smallIcon;
        // Setting the small icon while a big one exists sends the big one again. When no image is
        // found, the platform window is not told anything.
        if (const res::IconImage* img = ui::GetIconImage(shown, 32))
            ui::backend::SetIcon(top->platformId, img->width, img->height, img->rgba.data());
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_ICONERASEBKGND: {
        if (!m_pData)
            return 0;
        RECT rc;
        GetClientRect(&rc);
        // For this message wParam carries the device context to erase on, and the 1 returned below
        // reports the background as erased.
        ui::detail::EraseBackground(reinterpret_cast<HDC>(wParam), rc);
        return 1;
    }
    default:
        return 0;
    }
}

BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return FALSE;
}
void CWnd::OnClose() {}

void CWnd::OnSysCommand(UINT nID, LPARAM)
{
    if (!m_pData)
        return;
    TopLevelData* top = m_pData->AsTopLevel();
    // Windows keeps the low four bits of a system command for its own use, so they are masked off
    // before comparing: 0xF063 still matches SC_CLOSE, 0xF060.
    switch (nID & 0xFFF0)
    {
    case SC_CLOSE:
        SendMessage(WM_CLOSE);
        break;
    case SC_MINIMIZE:
        if (!top)
            break;
        ui::backend::Minimize(top->platformId);
        // The backend is asked every time, but the flag and the repaint follow only a real change.
        // Setting the flag here makes IsIconic answer TRUE by the time the repaint is delivered.
        if (!top->iconic)
        {
            top->iconic = true;
            Invalidate(TRUE);
        }
        break;
    case SC_RESTORE:
        if (!top)
            break;
        ui::backend::Restore(top->platformId);
        // Mirrors minimising: the flag is cleared before invalidating, so the whole client area is
        // painted again as a normal window.
        if (top->iconic)
        {
            top->iconic = false;
            Invalidate(TRUE);
        }
        break;
    case SC_KEYMENU:
        ui::detail::ThePopupMenu().Open(this, POINT{0, 0}, true);
        break;
    default:
        break; // moving and sizing belong to the window manager
    }
}
