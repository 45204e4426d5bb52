// MFC's window class over USER32. A CWnd that the window layer made (a dialog) is found again
// from its handle; any other window gets a wrapper of its own that lives as long as the
// process, as MFC's temporary wrappers live until the next idle time.

#include "platform/ui/wnd.h"

#include "platform/base/utf16.h"
#include "platform/ui/win32/window_dpi.h"
#include "platform/ui/win32/window_map.h"

#include <map>
#include <memory>
#include <mutex>

namespace
{
struct WindowMap
{
    std::mutex mutex;
    std::map<HWND, CWnd*> attached;                  // guarded by mutex
    std::map<HWND, std::unique_ptr<CWnd>> temporary; // guarded by mutex
    std::map<HMENU, std::unique_ptr<CMenu>> menus;   // guarded by mutex

    static WindowMap& Get()
    {
        static WindowMap* m = new WindowMap;
        return *m;
    }
};
} // namespace

namespace ui::win32
{
void AttachWindow(HWND hWnd, CWnd* pWnd)
{
    WindowMap& m = WindowMap::Get();
    std::lock_guard lock(m.mutex);
    m.attached[hWnd] = pWnd;
    pWnd->m_hWnd = hWnd;
}

void DetachWindow(CWnd* pWnd)
{
    WindowMap& m = WindowMap::Get();
    std::lock_guard lock(m.mutex);
    auto it = m.attached.find(pWnd->m_hWnd);
    if (it != m.attached.end() && it->second == pWnd)
        m.attached.erase(it);
}

CWnd* FindAttached(HWND hWnd)
{
    WindowMap& m = WindowMap::Get();
    std::lock_guard lock(m.mutex);
    auto it = m.attached.find(hWnd);
    return it == m.attached.end() ? nullptr : it->second;
}

CWnd* FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    WindowMap& m = WindowMap::Get();
    std::lock_guard lock(m.mutex);
    if (auto it = m.attached.find(hWnd); it != m.attached.end())
        return it->second;
    auto& slot = m.temporary[hWnd];
    if (!slot)
    {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hWnd;
    }
    return slot.get();
}

CMenu* FromHandle(HMENU hMenu)
{
    if (!hMenu)
        return nullptr;
    WindowMap& m = WindowMap::Get();
    std::lock_guard lock(m.mutex);
    auto& slot = m.menus[hMenu];
    if (!slot)
    {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = hMenu;
    }
    return slot.get();
}
} // namespace ui::win32

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    ui::win32::DetachWindow(this);
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return ui::win32::FromHandle(::GetDlgItem(m_hWnd, nID));
}

// Screen coordinates are the system's device pixels; client coordinates are the window's
// logical pixels, which its DPI scales (window_dpi.h).
namespace
{
void RectToLogical(int dpi, LPRECT r)
{
    using ui::win32::ToLogical;
    *r = RECT{ToLogical(dpi, r->left), ToLogical(dpi, r->top), ToLogical(dpi, r->right),
              ToLogical(dpi, r->bottom)};
}

void RectToDevice(int dpi, LPRECT r)
{
    using ui::win32::ToDevice;
    *r = RECT{ToDevice(dpi, r->left), ToDevice(dpi, r->top), ToDevice(dpi, r->right),
              ToDevice(dpi, r->bottom)};
}
} // namespace

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    if (lpRect && !::GetWindowRect(m_hWnd, lpRect))
        SetRectEmpty(lpRect);
}
void CWnd::GetClientRect(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    if (!::GetClientRect(m_hWnd, lpRect))
        SetRectEmpty(lpRect);
    RectToLogical(ui::win32::WindowDpi(m_hWnd), lpRect);
}
void CWnd::ScreenToClient(POINT* lpPoint) const
{
    if (!lpPoint)
        return;
    ::ScreenToClient(m_hWnd, lpPoint);
    *lpPoint = ui::win32::PixelToLogical(ui::win32::WindowDpi(m_hWnd), *lpPoint);
}
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(lpRect), 2);
    RectToLogical(ui::win32::WindowDpi(m_hWnd), lpRect);
}
void CWnd::ClientToScreen(POINT* lpPoint) const
{
    if (!lpPoint)
        return;
    const int dpi = ui::win32::WindowDpi(m_hWnd);
    *lpPoint = POINT{ui::win32::ToDevice(dpi, lpPoint->x), ui::win32::ToDevice(dpi, lpPoint->y)};
    ::ClientToScreen(m_hWnd, lpPoint);
}
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    RectToDevice(ui::win32::WindowDpi(m_hWnd), lpRect);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(lpRect), 2);
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    return nCmd == GW_OWNER ? ui::win32::FromHandle(::GetWindow(m_hWnd, GW_OWNER)) : nullptr;
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                          nFlags)
               ? TRUE
               : FALSE;
}

namespace ui
{
RECT WorkAreaOf(HWND hWnd)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &info))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    return info.rcWork;
}
} // namespace ui

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd) ? TRUE : FALSE;
}
BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd) ? TRUE : FALSE;
}
BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd) ? TRUE : FALSE;
}
BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow) ? TRUE : FALSE;
}

// Texts are UTF-8 here and UTF-16 for the system, whatever its code page.
void CWnd::GetWindowText(CString& rString) const
{
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(m_hWnd)) + 1, L'\0');
    const int n = ::GetWindowTextW(m_hWnd, text.data(), static_cast<int>(text.size()));
    rString = CString(base::WideToUtf8(text.c_str(), n));
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert)
{
    return ui::win32::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(
        ::SendMessageW(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

// The dialog procedure passes WindowProc only the messages the game handles; the dialog
// manager gives every other message the system's handling.
LRESULT CWnd::DefWindowProc(UINT, WPARAM, LPARAM)
{
    return 0;
}

// The defaults are the system's own handling of each message.
BOOL CWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    return ::DefWindowProcW(m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(nFlags, static_cast<WORD>(zDelta)),
                            MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)))
               ? TRUE
               : FALSE;
}
void CWnd::OnClose()
{
    ::DefWindowProcW(m_hWnd, WM_CLOSE, 0, 0);
}
void CWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    ::DefWindowProcW(m_hWnd, WM_SYSCOMMAND, nID, lParam);
}