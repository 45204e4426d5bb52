#pragma once
// The pixel surface our device contexts draw on. Pixels are row-major 0x00RRGGBB (XRGB8888),
// the layout the window layer puts on the screen without conversion.

#include "platform/base/types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gdi
{

struct Surface
{
    Surface() = default;
    Surface(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill)
    {
    }

    std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* Row(int y) const
    {
        return pixels.data() + static_cast<std::size_t>(y) * width;
    }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }

    int width = 0;
    int height = 0;
    // Device pixels per logical pixel, each way: a DC on this surface maps the coordinates it is
    // given by this factor, as on a high-density screen.
    int scale = 1;
    std::vector<std::uint32_t> pixels;
};

// COLORREF is 0x00BBGGRR, a surface pixel 0x00RRGGBB.
constexpr std::uint32_t ToPixel(COLORREF c)
{
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ToColorRef(std::uint32_t px)
{
    return ((px & 0xFF) << 16) | (px & 0xFF00) | ((px >> 16) & 0xFF);
}

// A DC drawing onto a surface the caller owns (a window's client area); released with DeleteDC.
// No bitmap can be selected into it.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface);
// The pixels behind a bitmap, as GetDIBits would read them; null for a bad handle.
std::shared_ptr<Surface> GetBitmapSurface(HBITMAP hbm);

} // namespace gdi
