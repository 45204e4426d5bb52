#pragma once
// The pixel surface our device contexts draw on. Pixels are row-major 0x00RRGGBB (XRGB8888),
// the layout the window layer puts on the screen without conversion.

#include "platform/base/types.h"
#include "platform/gdi/device_scale.h"

#include <cstdint>
#include <cwchar>
#include <memory>
#include <utility>
#include <vector>

namespace gdi
{

// n pixels from p become the colour, with the C library's fill, which picks the widest stores the
// processor has (a loop of 32-bit stores takes four times the instructions); wchar_t is 32 bits
// here.
inline void FillLongRun(std::uint32_t* p, std::size_t n, std::uint32_t color)
{
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(color), n);
}

struct Surface
{
    Surface() = default;
    Surface(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill)
    {
    }
    // A copy holds its pixels in memory of its own, wherever the original's are.
    Surface(const Surface& other)
        : width(other.width), height(other.height), scale(other.scale),
          pixels(other.Data(), other.Data() + other.PixelCount())
    {
    }
    Surface& operator=(const Surface& other)
    {
        if (this != &other)
            *this = Surface(other);
        return *this;
    }
    Surface(Surface&& other) noexcept
        : width(other.width), height(other.height), scale(other.scale),
          pixels(std::move(other.pixels)), m_borrowed(std::exchange(other.m_borrowed, nullptr))
    {
    }
    Surface& operator=(Surface&& other) noexcept
    {
        width = other.width;
        height = other.height;
        scale = other.scale;
        pixels = std::move(other.pixels);
        m_borrowed = std::exchange(other.m_borrowed, nullptr);
        return *this;
    }

    std::uint32_t* Data() { return m_borrowed ? m_borrowed : pixels.data(); }
    const std::uint32_t* Data() const { return m_borrowed ? m_borrowed : pixels.data(); }
    std::size_t PixelCount() const { return static_cast<std::size_t>(width) * height; }
    std::uint32_t* Row(int y) { return Data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* Row(int y) const { return Data() + static_cast<std::size_t>(y) * width; }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }
    // Every pixel becomes the colour.
    void Fill(std::uint32_t color) { FillLongRun(Data(), PixelCount(), color); }

    // From now on the pixels are the width * height ones at memory, row after row, which the
    // surface does not own (a window's own framebuffer, drawn straight into); its own go.
    void Borrow(std::uint32_t* memory)
    {
        m_borrowed = memory;
        pixels = {};
    }
    // The pixels move into memory of the surface's own, as they are, before borrowed memory goes.
    void Own()
    {
        if (!m_borrowed)
            return;
        pixels.assign(m_borrowed, m_borrowed + PixelCount());
        m_borrowed = nullptr;
    }
    bool IsBorrowed() const { return m_borrowed != nullptr; }

    int width = 0;
    int height = 0;
    // Device pixels per logical pixel, each way: a DC on this surface maps the coordinates it is
    // given by this factor, as on a high-density screen.
    DeviceScale scale;
    // The pixels the surface owns; empty while it borrows them.
    std::vector<std::uint32_t> pixels;

private:
    std::uint32_t* m_borrowed = nullptr;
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
