#pragma once
// A device context: the objects selected into it, its colours and modes, and where it draws.
// A DC is used by one thread at a time and is not locked; its selections change only under the
// handle table's lock. A selected object is held by its count of selections, not by a reference:
// the table keeps every object that a DC holds, so a selection costs no atomic counting.

#include "platform/base/int_math.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/font.h"
#include "platform/gdi/int_rect.h"
#include "platform/gdi/pen_brush.h"

#include <algorithm>
#include <memory>

namespace gdi::detail
{

struct Dc : Object
{
    static constexpr Kind kKind = Kind::Dc;
    Dc() : Object(kKind) {}
    DWORD ObjectType() const override { return IsMemory() ? OBJ_MEMDC : OBJ_DC; }

    // A window DC draws on the surface it was made for; a memory DC on its selected bitmap.
    std::shared_ptr<Surface> windowSurface;
    Pen* pen = nullptr;
    Brush* brush = nullptr;
    Font* font = nullptr;
    Bitmap* bitmap = nullptr;

    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    // The device scale of what the DC was made for (a window's surface, or the DC it was made
    // compatible with); bitmaps made compatible with it take it.
    DeviceScale deviceScale;

    bool IsMemory() const { return !windowSurface; }
    // Where drawing goes; null when nothing can be drawn (the default bitmap).
    Surface* Target() const;
    // Where block transfers read from.
    const Surface* Source() const;

    // Device pixels per logical pixel of what the DC draws on and reads from. Every call maps
    // its logical coordinates with ToDevice at its entry; the painter works in device pixels.
    DeviceScale Scale() const
    {
        const Surface* s = Source();
        return s ? s->scale : deviceScale;
    }
    std::int64_t ToDevice(std::int64_t v) const { return Scale().ToDevice(v); }
    IntRect ToDevice(const IntRect& r) const { return Scale().ToDevice(r); }
    // A pen's width in device pixels: its logical width times the scale, rounded; a one-pixel
    // pen is at least one.
    int PenWidth(int logical) const
    {
        return SaturateToInt(std::max<std::int64_t>(Scale().ToDevice(std::max(logical, 1)), 1));
    }
    // The box a one-pixel pen's outline is drawn on. A pen N device pixels wide is centred on
    // its one-pixel outline, so the device box is drawn in by N/2 at the top left and the rest at
    // the bottom right: the outline then covers the device pixels of the logical edge pixels
    // (at a fractional scale, those of an edge pixel that is narrower than the pen and one more).
    IntRect ToDeviceOutline(const IntRect& r) const
    {
        const IntRect d = ToDevice(r);
        const int w = PenWidth(1);
        const int before = w / 2, after = w - 1 - w / 2;
        return {d.left + before, d.top + before, d.right - after, d.bottom - after};
    }
};

inline std::shared_ptr<Dc> LookupDc(HDC hdc)
{
    return LookupAs<Dc>(hdc);
}

} // namespace gdi::detail
