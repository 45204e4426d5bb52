// Bitmap objects: making them, and what GetObject says about them.

#include "platform/gdi/bitmap.h"

#include <cstring>

namespace gdi::detail
{

int Bitmap::Describe(int c, void* pv) const
{
    if (!pv)
        return sizeof(BITMAP);
    if (c < static_cast<int>(sizeof(BITMAP)))
        return 0;
    // A device-dependent bitmap, in logical pixels: GDI gives no pointer to its bits.
    const Surface& s = *surface;
    const int w = static_cast<int>(s.scale.ToLogical(s.width));
    const int h = static_cast<int>(s.scale.ToLogical(s.height));
    BITMAP info{0, w, h, w * 4, 1, 32, nullptr};
    std::memcpy(pv, &info, sizeof info);
    return sizeof(BITMAP);
}

// A bitmap at a device scale holds cx by cy logical pixels mapped to the device, so that what is
// drawn on it keeps the device's resolution.
HBITMAP CreateScaledBitmap(int cx, int cy, DeviceScale scale)
{
    constexpr long long kMaxPixels = 1LL << 28;
    const long long w = scale.ToDevice(cx), h = scale.ToDevice(cy);
    if (w > kMaxPixels || h > kMaxPixels || w * h > kMaxPixels)
        return nullptr;
    auto bm = std::make_shared<Bitmap>();
    bm->surface = std::make_shared<Surface>(static_cast<int>(w), static_cast<int>(h), 0);
    bm->surface->scale = scale;
    return static_cast<HBITMAP>(Register(std::move(bm)));
}

std::shared_ptr<Object> MakeDefaultBitmap()
{
    auto bm = std::make_shared<Bitmap>();
    bm->surface = std::make_shared<Surface>(1, 1);
    bm->readOnly = true;
    return bm;
}

} // namespace gdi::detail

std::shared_ptr<gdi::Surface> gdi::GetBitmapSurface(HBITMAP hbm)
{
    auto bm = detail::LookupBitmap(hbm);
    return bm ? bm->surface : nullptr;
}
