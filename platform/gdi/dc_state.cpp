// A DC's colours and modes, what it draws on, and what GetDeviceCaps says about it.

#include "platform/gdi/dc_state.h"

namespace gdi::detail
{

// Picks the surface a DC draws on or reads from, and gets and sets its colours and modes. Each
// public call first looks the handle up and returns its failure value (0, FALSE, CLR_INVALID or
// null) when that finds no DC. The setters return the former value, so a caller can put it back
// later.
Surface* Dc::Target() const
{
    if (windowSurface)
        return windowSurface.get();
    return bitmap && !bitmap->readOnly ? bitmap->surface.get() : nullptr;
}

const Surface* Dc::Source() const
{
    return windowSurface ? windowSurface.get() : bitmap ? bitmap->surface.get() : nullptr;
}

std::optional<Painter> Dc::MakePainter() const
{
    Surface* s = Target();
    if (!s)
        return std::nullopt;
    return Painter(*s);
}

} // namespace gdi::detail

using gdi::detail::LookupDc;

int GetDeviceCaps(HDC hdc, int index)
{
    auto dc = LookupDc(hdc);
    if (!dc)
        return 0;
    // Source rather than Target, so a memory DC holding a read-only bitmap still reports that
    // bitmap's size.
    const gdi::Surface* s = dc->Source();
    switch (index)
    {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96 * dc->Scale(); // a scaled DC is a high-density device
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case HORZRES:
        return s ? s->width : 0;
    case VERTRES:
        return s ? s->height : 0;
    default:
        return 0;
    }
}

BOOL DPtoLP(HDC hdc, POINT* lppt, int c)
{
    auto dc = LookupDc(hdc);
    // A null array passes when c is 0 or less: the loop then touches nothing and the call
    // succeeds.
    if (!dc || (c > 0 && !lppt))
        return FALSE;
    const int scale = dc->Scale();
    for (int i = 0; i < c; ++i)
        lppt[i] = POINT{lppt[i].x / scale, lppt[i].y / scale};
    return TRUE;
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    auto dc = LookupDc(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF prev = dc->bkColor;
    // The top byte is dropped, so 0x01FFFFFF is kept as 0x00FFFFFF and a colour stored here can't
    // be mistaken for CLR_INVALID.
    dc->bkColor = color & 0x00FFFFFF;
    return prev;
}

COLORREF GetBkColor(HDC hdc)
{
    auto dc = LookupDc(hdc);
    return dc ? dc->bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode)
{
    auto dc = LookupDc(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int prev = dc->bkMode;
    dc->bkMode = mode;
    return prev;
}

int GetBkMode(HDC hdc)
{
    auto dc = LookupDc(hdc);
    return dc ? dc->bkMode : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    auto dc = LookupDc(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF prev = dc->textColor;
    dc->textColor = color & 0x00FFFFFF;
    return prev;
}

COLORREF GetTextColor(HDC hdc)
{
    auto dc = LookupDc(hdc);
    return dc ? dc->textColor : CLR_INVALID;
}

int SetROP2(HDC hdc, int rop2)
{
    auto dc = LookupDc(hdc);
    // The raster operations run from 1 to 16, so a return of 0 is unambiguous; a rejected value
    // leaves the old one in place.
    if (!dc || rop2 < R2_BLACK || rop2 > R2_WHITE)
        return 0;
    int prev = dc->rop2;
    dc->rop2 = rop2;
    return prev;
}

int GetROP2(HDC hdc)
{
    auto dc = LookupDc(hdc);
    return dc ? dc->rop2 : 0;
}

namespace gdi
{

std::shared_ptr<Surface> GetSurface(HDC hdc)
{
    auto dc = LookupDc(hdc);
    if (!dc)
        return nullptr;
    // The caller shares ownership, so the surface outlives the DC if need be. A read-only bitmap's
    // surface is handed out too.
    return dc->windowSurface ? dc->windowSurface : dc->bitmap ? dc->bitmap->surface : nullptr;
}

} // namespace gdi
