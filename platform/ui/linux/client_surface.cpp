/*
 * Ties a dialog's client surface to the pixels the platform window presents, falling back on a
 * buffer when WindowPixels returns null. A surface with its own buffer is left alone from then on.
 * A borrowed one is compared with what WindowPixels returns at each check and changed in place, so
 * that other holders of the shared pointer see the new pixels.
 */
#include "platform/ui/linux/client_surface.h"

#include "platform/gdi/gdi.h"
#include "platform/ui/linux/backend.h"
#include "platform/ui/linux/window_data.h"
#include "platform/ui/messages.h"
#include "platform/ui/painting.h"
#include "platform/ui/wnd.h"

namespace ui::detail
{
std::shared_ptr<gdi::Surface> MakeClientSurface(unsigned platformId, int width, int height,
                                                gdi::DeviceScale scale)
{
    auto surface = std::make_shared<gdi::Surface>();
    surface->width = width;
    surface->height = height;
    surface->scale = scale;
    bool renewed = false;
    if (std::uint32_t* own = ui::backend::WindowPixels(platformId, width, height, &renewed))
        surface->Borrow(own);
    else
        surface->pixels.resize(surface->PixelCount());
    surface->Fill(gdi::ToPixel(ui::kBtnFace));
    return surface;
}

bool KeepSurfaceOnWindow(const TopLevelData& d)
{
    gdi::Surface* s = d.surface.get();
    if (!s || !s->IsBorrowed())
        return false;
    bool renewed = false;
    std::uint32_t* now = ui::backend::WindowPixels(d.platformId, s->width, s->height, &renewed);
    if (!renewed && now == s->Data())
        return false;
    if (now)
        s->Borrow(now);
    else
    {
        // The assignment replaces the whole surface, its scale included, so the scale is saved
        // first.
        const gdi::DeviceScale scale = s->scale;
        *s = gdi::Surface(s->width, s->height);
        s->scale = scale;
    }
    s->Fill(gdi::ToPixel(ui::kBtnFace));
    InvalidateRect(d.self->m_hWnd, nullptr, TRUE);
    return true;
}

} // namespace ui::detail
