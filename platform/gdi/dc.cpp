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
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Font> font;
    std::shared_ptr<Bitmap> bitmap;
};

const Defaults& TheDefaults()
{
    static const Defaults defaults{
        std::static_pointer_cast<Pen>(StockObject(BLACK_PEN)),
        std::static_pointer_cast<Brush>(StockObject(WHITE_BRUSH)),
        std::static_pointer_cast<Font>(StockObject(SYSTEM_FONT)),
        std::static_pointer_cast<Bitmap>(StockObject(kDefaultBitmap)),
    };
    return defaults;
}

// The DC's slot takes the object, which the DC then holds; the old one is let go. Returns the
// old one's handle.
template <class T> HGDIOBJ Swap(LockedTable& t, std::shared_ptr<T>& slot, std::shared_ptr<T> next)
{
    std::shared_ptr<T> prev = std::move(slot);
    slot = std::move(next);
    LockedTable::Hold(*slot);
    HGDIOBJ result = reinterpret_cast<HGDIOBJ>(prev ? prev->handle : 0);
    t.Release(prev);
    return result;
}

template <class T> std::shared_ptr<T> SharedAs(const LockedTable& t, const Object& object)
{
    return std::static_pointer_cast<T>(t.Shared(object));
}

// One of the DC's colours or modes, or fail for a bad handle.
template <class T> T State(HDC hdc, T Dc::*member, T fail)
{
    auto dc = LookupDc(hdc);
    return dc ? (*dc).*member : fail;
}

// The same set to the value, answering what it was.
template <class T> T ExchangeState(HDC hdc, T Dc::*member, T value, T fail)
{
    auto dc = LookupDc(hdc);
    return dc ? std::exchange((*dc).*member, value) : fail;
}

HDC NewDc(std::shared_ptr<Surface> windowSurface, int deviceScale)
{
    const Defaults& defaults = TheDefaults();
    auto dc = std::make_shared<Dc>();
    dc->windowSurface = std::move(windowSurface);
    dc->deviceScale = deviceScale;
    LockedTable t;
    Swap(t, dc->pen, defaults.pen);
    Swap(t, dc->brush, defaults.brush);
    Swap(t, dc->font, defaults.font);
    Swap(t, dc->bitmap, defaults.bitmap);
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
    return NewDc(nullptr, like ? like->deviceScale : 1);
}

BOOL DeleteDC(HDC hdc)
{
    if (!hdc)
        return FALSE;
    LockedTable t;
    Object* object = t.Find(hdc);
    if (!object || object->kind != Kind::Dc)
        return FALSE;
    Dc& dc = static_cast<Dc&>(*object);
    t.Release(dc.pen);
    t.Release(dc.brush);
    t.Release(dc.font);
    t.Release(dc.bitmap);
    dc.pen.reset();
    dc.brush.reset();
    dc.font.reset();
    dc.bitmap.reset();
    t.Erase(*object);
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
    Object* dcObject = t.Find(hdc);
    Object* object = t.Find(h);
    if (!dcObject || dcObject->kind != Kind::Dc || !object || object->deletePending)
        return nullptr;
    Dc& dc = static_cast<Dc&>(*dcObject);
    switch (object->kind)
    {
    case Kind::Pen:
        return Swap(t, dc.pen, SharedAs<Pen>(t, *object));
    case Kind::Brush:
        return Swap(t, dc.brush, SharedAs<Brush>(t, *object));
    case Kind::Font:
        return Swap(t, dc.font, SharedAs<Font>(t, *object));
    case Kind::Bitmap:
        // Only a memory DC takes a bitmap, and a bitmap goes into one DC at a time.
        if (!dc.IsMemory())
            return nullptr;
        if (dc.bitmap.get() == object)
            return h;
        if (object->selections > 0 && !object->stock)
            return nullptr;
        return Swap(t, dc.bitmap, SharedAs<Bitmap>(t, *object));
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
        o = dc->pen.get();
        break;
    case OBJ_BRUSH:
        o = dc->brush.get();
        break;
    case OBJ_FONT:
        o = dc->font.get();
        break;
    case OBJ_BITMAP:
        o = dc->bitmap.get();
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
    if (!dc || (c > 0 && !lppt))
        return FALSE;
    const int scale = dc->Scale();
    for (int i = 0; i < c; ++i)
        lppt[i] = POINT{lppt[i].x / scale, lppt[i].y / scale};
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
    const int scale = surface->scale;
    return NewDc(std::move(surface), scale);
}

} // namespace gdi
