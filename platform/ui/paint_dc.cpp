// Painting as Windows does it: BeginPaint takes the window's pending update, EndPaint draws the
// controls and puts the surface on the screen.

#include "platform/ui/paint_dc.h"

#include "platform/gdi/gdi.h"
#include "platform/ui/controls.h"
#include "platform/ui/window_data.h"
#include "platform/ui/window_paint.h"
#include "platform/ui/window_registry.h"

using ui::detail::TopLevelData;

// On failure returns null and leaves hdc null in a given lpPaint, which EndPaint checks.
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint)
{
    TopLevelData* d = ui::detail::TopLevelOf(ui::detail::FromHandle(hWnd));
    if (!lpPaint)
        return nullptr;
    *lpPaint = PAINTSTRUCT{};
    if (!d || !d->surface)
        return nullptr;
    d->beganPaint = true;
    // Taken only once a surface is known to exist; otherwise the update would be lost unpainted.
    ui::PendingUpdate u = ui::TakeUpdate(hWnd);
    lpPaint->hdc = gdi::CreateSurfaceDC(d->surface);
    lpPaint->rcPaint = u.pending ? u.rcUpdate : RECT{0, 0, 0, 0};
    if (u.pending && u.erase)
        ui::detail::EraseBackground(lpPaint->hdc, u.rcUpdate);
    // FALSE also when no erase was asked for: the caller never has to erase.
    lpPaint->fErase = FALSE;
    return lpPaint->hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    if (!lpPaint || !lpPaint->hdc)
        return FALSE;
    // Found afresh from the handle; without a window the DC is still deleted.
    TopLevelData* d = ui::detail::TopLevelOf(ui::detail::FromHandle(hWnd));
    if (d)
        ui::detail::DrawControls(*d, lpPaint->hdc, lpPaint->rcPaint);
    // Drawing ends before the surface is presented, so the screen gets the controls too.
    DeleteDC(lpPaint->hdc);
    if (d)
        ui::detail::PresentWindow(*d);
    return TRUE;
}
