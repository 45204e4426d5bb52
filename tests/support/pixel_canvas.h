#pragma once
// A memory DC with a bitmap of its own, filled with a known colour, and ways to read its pixels
// back: the canvas the drawing tests of every layer draw on.

#include "platform/gdi/gdi.h"
#ifndef _WIN32
#include "platform/gdi/surface.h"
#endif

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace test_support
{

class PixelCanvas
{
public:
#ifdef _WIN32
    // A 32-bit top-down DIB section: a compatible bitmap of a fresh memory DC would be
    // monochrome on Windows.
    PixelCanvas(int w, int h, COLORREF fill) : m_width(w), m_height(h)
    {
        m_dc = CreateCompatibleDC(nullptr);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<std::uint32_t*>(bits);
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
        Fill(fill);
    }
#else
    PixelCanvas(int w, int h, COLORREF fill)
    {
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateCompatibleBitmap(m_dc, w, h);
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
        m_surface = gdi::GetBitmapSurface(m_bitmap);
        m_width = m_surface->width;
        m_height = m_surface->height;
        Fill(fill);
    }
    gdi::Surface& Surface() const
    {
        return *m_surface;
    }
#endif
    ~PixelCanvas()
    {
        SelectObject(m_dc, m_oldBitmap);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;

    HDC Hdc() const
    {
        return m_dc;
    }
    HBITMAP Bitmap() const
    {
        return m_bitmap;
    }

    // Pixels are 0x00RRGGBB in memory on both builds.
    void Fill(COLORREF cr)
    {
#ifdef _WIN32
        GdiFlush();
#endif
        std::fill(Bits(), Bits() + std::size_t(m_width) * m_height, ToPixel(cr));
    }

    int Width() const
    {
        return m_width;
    }
    int Height() const
    {
        return m_height;
    }
    RECT All() const
    {
        return RECT{0, 0, Width(), Height()};
    }
    COLORREF At(int x, int y) const
    {
#ifdef _WIN32
        GdiFlush();
#endif
        return ToColorRef(Bits()[std::size_t(y) * m_width + x]);
    }
    std::vector<std::uint32_t> Pixels() const
    {
#ifdef _WIN32
        GdiFlush();
#endif
        return std::vector<std::uint32_t>(Bits(), Bits() + std::size_t(m_width) * m_height);
    }

    static std::uint32_t ToPixel(COLORREF cr)
    {
        return std::uint32_t{GetRValue(cr)} << 16 | std::uint32_t{GetGValue(cr)} << 8 |
               GetBValue(cr);
    }
    static COLORREF ToColorRef(std::uint32_t px)
    {
        return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
    }

    // How many pixels inside rc satisfy the test.
    int Count(RECT rc, const std::function<bool(COLORREF)>& test) const
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }
    int Count(RECT rc, COLORREF cr) const
    {
        return Count(rc, [cr](COLORREF c) { return c == cr; });
    }
    int Count(COLORREF cr) const
    {
        return Count(All(), cr);
    }

    // The smallest box holding every pixel that satisfies the test; none when no pixel does.
    std::optional<RECT> Bounds(const std::function<bool(COLORREF)>& test) const
    {
        std::optional<RECT> box;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
            {
                if (!test(At(x, y)))
                    continue;
                if (!box)
                    box = RECT{x, y, x + 1, y + 1};
                box->left = std::min<LONG>(box->left, x);
                box->top = std::min<LONG>(box->top, y);
                box->right = std::max<LONG>(box->right, x + 1);
                box->bottom = std::max<LONG>(box->bottom, y + 1);
            }
        return box;
    }
    std::optional<RECT> BoundsNot(COLORREF cr) const
    {
        return Bounds([cr](COLORREF c) { return c != cr; });
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
#ifdef _WIN32
    std::uint32_t* Bits() const
    {
        return m_bits;
    }
    std::uint32_t* m_bits = nullptr; // the DIB section's own pixels, row by row from the top
#else
    std::uint32_t* Bits() const
    {
        return m_surface->pixels.data();
    }
    std::shared_ptr<gdi::Surface> m_surface;
#endif
    int m_width = 0;
    int m_height = 0;
};

} // namespace test_support
