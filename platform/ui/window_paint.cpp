#include "platform/ui/window_paint.h"

#include "platform/gdi/gdi.h"
#include "platform/ui/backend.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/window_data.h"
#include "platform/ui/window_registry.h"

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

std::shared_ptr<gdi::Surface> FrameWithMenu(const TopLevelData& w)
{
    const PopupMenu& menu = ThePopupMenu();
    if (!w.surface || !menu.IsOpen() || menu.Owner() != w.self)
        return nullptr;
    auto frame = std::make_shared<gdi::Surface>(*w.surface);
    HDC dc = gdi::CreateSurfaceDC(frame);
    menu.Draw(dc);
    DeleteDC(dc);
    return frame;
}

void PresentWindow(const TopLevelData& w)
{
    if (!w.surface || !w.platformId)
        return;
    std::shared_ptr<gdi::Surface> frame = FrameWithMenu(w);
    const gdi::Surface& shown = frame ? *frame : *w.surface;
    backend::Present(w.platformId, shown.width, shown.height, shown.pixels.data());
}
} // namespace ui::detail
