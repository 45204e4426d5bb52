#pragma once
// Bitmap objects: a pixel surface, shared with whatever draws on it.

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_object.h"
#include "platform/gdi/surface.h"

namespace gdi::detail
{

struct Bitmap : Object
{
    static constexpr Kind kKind = Kind::Bitmap;
    Bitmap() : Object(kKind) {}
    DWORD ObjectType() const override { return OBJ_BITMAP; }
    int Describe(int c, void* pv) const override;

    std::shared_ptr<Surface> surface;
    // GDI's 1 by 1 default bitmap is shared by every memory DC: drawing on it is dropped.
    bool readOnly = false;
};

inline std::shared_ptr<Bitmap> LookupBitmap(HGDIOBJ h)
{
    return LookupAs<Bitmap>(h);
}

// A new black bitmap of cx by cy logical pixels at the device scale, in the table; null when it
// would be too large. cx and cy are at least 1.
HBITMAP CreateScaledBitmap(int cx, int cy, DeviceScale scale);
// GDI's 1 by 1 default bitmap, which a memory DC starts with.
std::shared_ptr<Object> MakeDefaultBitmap();

} // namespace gdi::detail
