// CWnd's MFC logic, the same in both builds: invalidation, icons by message, and the dispatch
// of the messages the game handles to its virtual handlers. What a window is (its geometry,
// state and the system's handling of a message) is per build.

#include "platform/ui/wnd.h"

#include "platform/ui/painting.h"

#include <algorithm>

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}
void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam),
                    CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return 0;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(
            LOWORD(wParam), static_cast<short>(HIWORD(wParam)),
            CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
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
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    CWnd* owner = pAlternateOwner ? pAlternateOwner : GetWindow(GW_OWNER);
    if (owner && (!owner->IsWindowVisible() || owner->IsIconic()))
        owner = nullptr;
    RECT window{}, over{};
    GetWindowRect(&window);
    const RECT area = ui::WorkAreaOf(owner ? owner->m_hWnd : m_hWnd);
    if (owner)
        owner->GetWindowRect(&over);
    else
        over = area;
    const LONG w = window.right - window.left, h = window.bottom - window.top;
    LONG x = (over.left + over.right) / 2 - w / 2;
    LONG y = (over.top + over.bottom) / 2 - h / 2;
    // Inside the work area; a window larger than it keeps its top left corner on the screen.
    x = std::max(std::min(x, area.right - w), area.left);
    y = std::max(std::min(y, area.bottom - h), area.top);
    SetWindowPos(nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::OnPaint()
{
    // What the system does for a window that paints nothing of its own: take the update,
    // erase it and draw the controls.
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

void CWnd::OnLButtonUp(UINT, CPoint) {}
HCURSOR CWnd::OnQueryDragIcon()
{
    return nullptr;
}
BOOL CWnd::OnCommand(WPARAM, LPARAM)
{
    return FALSE;
}
