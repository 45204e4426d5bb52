// Device contexts: making and deleting them, selecting objects into them, their colours and
// modes, and what GetDeviceCaps says about them.

#include "platform/gdi/dc.h"

#include "platform/gdi/stock_objects.h"

#include <utility>

namespace gdi::detail
{
namespace
{

// The objects a new DC starts with, looked up once: stock objects never go.
struct Defaults
{
    Pen* pen;
    Brush* brush;
    Font* font;
    Bitmap* bitmap;
};

const Defaults& TheDefaults()
{
    static const Defaults defaults{
        static_cast<Pen*>(StockObject(BLACK_PEN).get()),
        static_cast<Brush*>(StockObject(WHITE_BRUSH).get()),
        static_cast<Font*>(StockObject(SYSTEM_FONT).get()),
        static_cast<Bitmap*>(StockObject(kDefaultBitmap).get()),
    };
    return defaults;
}

// The DC's slot takes the object, which the DC then holds; the old one is let go. Returns the
// old one's handle.
template <class T> HGDIOBJ Swap(LockedTable& t, T*& slot, Object& next)
{
    T* prev = std::exchange(slot, static_cast<T*>(&next));
    LockedTable::Hold(next);
    if (!prev)
        return nullptr;
    // The handle is read first: letting go may finish a deletion and free the object.
    HGDIOBJ result = reinterpret_cast<HGDIOBJ>(prev->handle);
    t.Release(*prev);
    return result;
}

// The DC of the handle while the table is locked, or null.
Dc* FindDc(const LockedTable& t, HDC hdc)
{
    Object* object = hdc ? t.Find(hdc) : nullptr;
    return object && object->kind == Kind::Dc ? static_cast<Dc*>(object) : nullptr;
}

// One of the DC's colours or modes, or fail for a bad handle. Read with the table locked rather
// than through a counted reference: the DC cannot go meanwhile, and no atomic count is paid.
template <class T> T State(HDC hdc, T Dc::*member, T fail)
{
    LockedTable t;
    const Dc* dc = FindDc(t, hdc);
    return dc ? dc->*member : fail;
}

// The same set to the value, answering what it was.
template <class T> T ExchangeState(HDC hdc, T Dc::*member, T value, T fail)
{
    LockedTable t;
    Dc* dc = FindDc(t, hdc);
    return dc ? std::exchange(dc->*member, value) : fail;
}

HDC NewDc(std::shared_ptr<Surface> windowSurface, gdi::DeviceScale deviceScale)
{
    const Defaults& defaults = TheDefaults();
    auto dc = std::make_shared<Dc>();
    dc->windowSurface = std::move(windowSurface);
    dc->deviceScale = deviceScale;
    LockedTable t;
    Swap(t, dc->pen, *defaults.pen);
    Swap(t, dc->brush, *defaults.brush);
    Swap(t, dc->font, *defaults.font);
    Swap(t, dc->bitmap, *defaults.bitmap);
    return static_cast<HDC>(t.Register(dc));
}

} // namespace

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

} // namespace gdi::detail

using namespace gdi::detail;

HDC CreateCompatibleDC(HDC hdc)
{
    std::shared_ptr<Dc> like = hdc ? LookupDc(hdc) : nullptr;
    if (hdc && !like)
        return nullptr;
    return NewDc(nullptr, like ? like->deviceScale : gdi::DeviceScale{});
}

BOOL DeleteDC(HDC hdc)
{
    if (!hdc)
        return FALSE;
    LockedTable t;
    Dc* found = FindDc(t, hdc);
    if (!found)
        return FALSE;
    Dc& dc = *found;
    for (Object* selected : {static_cast<Object*>(std::exchange(dc.pen, nullptr)),
                             static_cast<Object*>(std::exchange(dc.brush, nullptr)),
                             static_cast<Object*>(std::exchange(dc.font, nullptr)),
                             static_cast<Object*>(std::exchange(dc.bitmap, nullptr))})
        if (selected)
            t.Release(*selected);
    t.Erase(dc);
    return TRUE;
}

// A bitmap compatible with a scaled DC keeps the DC's device resolution.
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    auto dc = LookupDc(hdc);
    if (!dc || cx < 0 || cy < 0)
        return nullptr;
    // GDI answers a zero size with a 1 by 1 bitmap.
    if (cx == 0 || cy == 0)
        cx = cy = 1;
    return CreateScaledBitmap(cx, cy, dc->deviceScale);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    if (!hdc || !h)
        return nullptr;
    LockedTable t;
    Dc* found = FindDc(t, hdc);
    Object* object = t.Find(h);
    if (!found || !object || object->deletePending)
        return nullptr;
    Dc& dc = *found;
    switch (object->kind)
    {
    case Kind::Pen:
        return Swap(t, dc.pen, *object);
    case Kind::Brush:
        return Swap(t, dc.brush, *object);
    case Kind::Font:
        return Swap(t, dc.font, *object);
    case Kind::Bitmap:
        // Only a memory DC takes a bitmap, and a bitmap goes into one DC at a time.
        if (!dc.IsMemory())
            return nullptr;
        if (dc.bitmap == object)
            return h;
        if (object->selections > 0 && !object->stock)
            return nullptr;
        return Swap(t, dc.bitmap, *object);
    case Kind::Dc:
        break;
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    auto dc = LookupDc(hdc);
    if (!dc)
        return nullptr;
    const Object* o = nullptr;
    switch (type)
    {
    case OBJ_PEN:
        o = dc->pen;
        break;
    case OBJ_BRUSH:
        o = dc->brush;
        break;
    case OBJ_FONT:
        o = dc->font;
        break;
    case OBJ_BITMAP:
        o = dc->bitmap;
        break;
    default:
        break;
    }
    return o ? reinterpret_cast<HGDIOBJ>(o->handle) : nullptr;
}

int GetDeviceCaps(HDC hdc, int index)
{
    auto dc = LookupDc(hdc);
    if (!dc)
        return 0;
    const gdi::Surface* s = dc->Source();
    switch (index)
    {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return dc->Scale().Dpi(); // a scaled DC is a high-density device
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
    if (!dc || (c > 0 && !lppt))
        return FALSE;
    const gdi::DeviceScale scale = dc->Scale();
    for (int i = 0; i < c; ++i)
        lppt[i] = POINT{static_cast<LONG>(scale.Divide(lppt[i].x)),
                        static_cast<LONG>(scale.Divide(lppt[i].y))};
    return TRUE;
}
COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    return ExchangeState(hdc, &Dc::bkColor, color & 0x00FFFFFF, CLR_INVALID);
}

COLORREF GetBkColor(HDC hdc)
{
    return State(hdc, &Dc::bkColor, CLR_INVALID);
}

int SetBkMode(HDC hdc, int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return ExchangeState(hdc, &Dc::bkMode, mode, 0);
}

int GetBkMode(HDC hdc)
{
    return State(hdc, &Dc::bkMode, 0);
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    return ExchangeState(hdc, &Dc::textColor, color & 0x00FFFFFF, CLR_INVALID);
}

COLORREF GetTextColor(HDC hdc)
{
    return State(hdc, &Dc::textColor, CLR_INVALID);
}

int SetROP2(HDC hdc, int rop2)
{
    if (rop2 < R2_BLACK || rop2 > R2_WHITE)
        return 0;
    return ExchangeState(hdc, &Dc::rop2, rop2, 0);
}

int GetROP2(HDC hdc)
{
    return State(hdc, &Dc::rop2, 0);
}

namespace gdi
{

HDC CreateSurfaceDC(std::shared_ptr<Surface> surface)
{
    if (!surface)
        return nullptr;
    const DeviceScale scale = surface->scale;
    return NewDc(std::move(surface), scale);
}

} // namespace gdi
