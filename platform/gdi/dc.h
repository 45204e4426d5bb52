#pragma once
// A device context: the objects selected into it, its colours and modes, and where it draws.
// A DC is used by one thread at a time and is not locked; its selections change only under the
// handle table's lock. A selected object is held by its count of selections, not by a reference:
// the table keeps every object that a DC holds, so a selection costs no atomic counting.

#include "platform/gdi/bitmap.h"
#include "platform/gdi/font.h"
#include "platform/gdi/int_rect.h"
#include "platform/gdi/pen_brush.h"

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
    int deviceScale = 1;

    bool IsMemory() const { return !windowSurface; }
    // Where drawing goes; null when nothing can be drawn (the default bitmap).
    Surface* Target() const;
    // Where block transfers read from.
    const Surface* Source() const;

    // Device pixels per logical pixel of what the DC draws on and reads from. Every call maps
    // its logical coordinates with ToDevice at its entry; the painter works in device pixels.
    int Scale() const
    {
        const Surface* s = Source();
        return s ? s->scale : deviceScale;
    }
    std::int64_t ToDevice(std::int64_t v) const { return v * Scale(); }
    IntRect ToDevice(const IntRect& r) const
    {
        const int s = Scale();
        return {r.left * s, r.top * s, r.right * s, r.bottom * s};
    }
    // The box a pen's outline is drawn on. A pen N times as wide is centred on its one-pixel
    // outline, so the device box is drawn in by N/2 at the top left and the rest at the bottom
    // right: the outline then covers exactly the device pixels of the logical edge pixels.
    IntRect ToDeviceOutline(const IntRect& r) const
    {
        const int s = Scale();
        const int before = s / 2, after = s - 1 - s / 2;
        return {r.left * s + before, r.top * s + before, r.right * s - after, r.bottom * s - after};
    }
};

inline std::shared_ptr<Dc> LookupDc(HDC hdc)
{
    return LookupAs<Dc>(hdc);
}

} // namespace gdi::detail
