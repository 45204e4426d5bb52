#pragma once
// A memory DC with a bitmap of its own, filled with a known colour, and ways to read its pixels
// back: the canvas the drawing tests of every layer draw on.

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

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
    PixelCanvas(int w, int h, COLORREF fill)
    {
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateCompatibleBitmap(m_dc, w, h);
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
        m_surface = gdi::GetBitmapSurface(m_bitmap);
        Fill(fill);
    }
    ~PixelCanvas()
    {
        SelectObject(m_dc, m_oldBitmap);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;

    HDC Hdc() const { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }
    gdi::Surface& Surface() const { return *m_surface; }

    void Fill(COLORREF cr)
    {
        std::fill(m_surface->pixels.begin(), m_surface->pixels.end(), gdi::ToPixel(cr));
    }

    int Width() const { return m_surface->width; }
    int Height() const { return m_surface->height; }
    RECT All() const { return RECT{0, 0, Width(), Height()}; }
    COLORREF At(int x, int y) const { return gdi::ToColorRef(m_surface->At(x, y)); }
    const std::vector<std::uint32_t>& Pixels() const { return m_surface->pixels; }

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
    int Count(COLORREF cr) const { return Count(All(), cr); }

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
    std::shared_ptr<gdi::Surface> m_surface;
};

} // namespace test_support
