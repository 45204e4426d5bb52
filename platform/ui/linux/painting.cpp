// Painting as Windows does it: InvalidateRect accumulates a window's update, the loop delivers
// WM_PAINT for it, BeginPaint takes it and EndPaint draws the controls and shows the surface.

#include "platform/ui/painting.h"

#include "platform/gdi/gdi.h"
#include "platform/ui/linux/client_surface.h"
#include "platform/ui/linux/controls.h"
#include "platform/ui/linux/painting.h"
#include "platform/ui/linux/popup_menu.h"
#include "platform/ui/linux/window_data.h"
#include "platform/ui/linux/window_registry.h"
#include "platform/ui/wnd.h"

#include <mutex>

using ui::detail::TopLevelData;

namespace
{
// Held around each invalidation and its hook call, so hook calls never run concurrently and
// come in the order of the updates; apart from the registry's lock, so the hook may look at it.
std::mutex g_hookMutex;
ui::InvalidateHook g_hook; // guarded by g_hookMutex
} // namespace

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    std::lock_guard lock(g_hookMutex);
    if (!ui::detail::AddToUpdate(hWnd, lpRect, bErase))
        return FALSE;
    if (g_hook)
        g_hook(hWnd, lpRect, bErase);
    return TRUE;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint)
{
    TopLevelData* d = ui::detail::TopLevelOf(ui::detail::FromHandle(hWnd));
    if (!lpPaint)
        return nullptr;
    *lpPaint = PAINTSTRUCT{};
    if (!d || !d->surface)
        return nullptr;
    d->beganPaint = true;
    // Pixels lost with the window's old ones are all in the update now.
    ui::detail::KeepSurfaceOnWindow(*d);
    ui::PendingUpdate u = ui::TakeUpdate(hWnd);
    lpPaint->hdc = gdi::CreateSurfaceDC(d->surface);
    lpPaint->rcPaint = u.pending ? u.rcUpdate : RECT{0, 0, 0, 0};
    if (u.pending && u.erase)
        ui::detail::EraseBackground(lpPaint->hdc, u.rcUpdate);
    lpPaint->fErase = FALSE;
    return lpPaint->hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    if (!lpPaint || !lpPaint->hdc)
        return FALSE;
    TopLevelData* d = ui::detail::TopLevelOf(ui::detail::FromHandle(hWnd));
    if (d)
        ui::detail::DrawControls(*d, lpPaint->hdc, lpPaint->rcPaint);
    DeleteDC(lpPaint->hdc);
    if (d)
        ui::detail::PresentWindow(*d);
    return TRUE;
}

namespace ui
{
void SetInvalidateHook(InvalidateHook hook)
{
    std::lock_guard lock(g_hookMutex);
    g_hook = std::move(hook);
}
} // namespace ui

namespace ui::detail
{
void PaintWindow(CWnd* wnd)
{
    TopLevelData* d = TopLevelOf(wnd);
    if (!d || !PeekUpdate(wnd->m_hWnd).pending)
        return;
    d->beganPaint = false;
    ++d->paintCount;
    wnd->SendMessage(WM_PAINT);
    TopLevelData* after = TopLevelOf(wnd); // the handler may have destroyed the window
    if (after && !after->beganPaint)
    {
        // A paint handler that did not paint still validates the window, so the paint does
        // not come back for ever.
        PAINTSTRUCT ps;
        BeginPaint(wnd->m_hWnd, &ps);
        EndPaint(wnd->m_hWnd, &ps);
    }
}
} // namespace ui::detail
