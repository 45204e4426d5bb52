#pragma once
// MFC's window class. m_hWnd is set once the window is created and stays set (possibly as a
// dead handle, which InvalidateRect ignores) for the object's lifetime, so other threads may
// read it without a lock. Message maps are replaced by virtual handlers with MFC's names;
// WindowProc turns a message into the handler call.

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/painting.h"

#include <memory>

namespace ui::detail
{
struct WindowData;
class WindowDataAccess;
} // namespace ui::detail

class CWnd
{
public:
    CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    // Children and geometry. Screen coordinates put a window's client origin where its
    // platform window is; a child's rectangle is in its parent's client coordinates.
    CWnd* GetDlgItem(int nID) const;
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ScreenToClient(POINT* lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void ClientToScreen(POINT* lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;

    // GW_OWNER: the window that owns this one, or null; other commands give null.
    CWnd* GetWindow(UINT nCmd) const;
    // Moves the window's rectangle to (x, y) in screen coordinates and sizes it to cx by cy;
    // SWP_NOSIZE keeps the size, SWP_NOZORDER the stacking, SWP_NOACTIVATE the focus.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    // Centres the window over pAlternateOwner, else over its owner when that is shown and not
    // minimised, else on the work area of its screen; it is kept inside that work area.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    BOOL IsIconic() const;
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);
    void GetWindowText(CString& rString) const;

    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void Invalidate(BOOL bErase = TRUE);

    // FALSE gives the window's system menu (made on first use, holding Close); TRUE resets it
    // to that default and returns NULL.
    CMenu* GetSystemMenu(BOOL bRevert);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The system's handling of a message that WindowProc gives no handler.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Handlers; the defaults do what the system does for a window without its own handler.
    virtual void OnPaint();
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    virtual void OnClose();
    virtual void OnSysCommand(UINT nID, LPARAM lParam);
    virtual HCURSOR OnQueryDragIcon();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;

#ifndef _WIN32
private:
    friend class ui::detail::WindowDataAccess;
    // The window layer's own state of the window; null until the window is created.
    std::unique_ptr<ui::detail::WindowData> m_pData;
#endif
};

namespace ui
{
// The work area (the screen without its task bars and docks, in screen coordinates) of the
// monitor that holds the window, or of the nearest one.
RECT WorkAreaOf(HWND hWnd);
} // namespace ui

#ifndef _WIN32
#define SW_HIDE 0
#define SW_SHOW 5
#endif
