#pragma once
// A memory DC over a bitmap of known size and colour, and ways to look at its pixels.

#include "platform/base/types.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Canvas
{
public:
    Canvas(int w, int h, COLORREF crFill)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, w, h);
        dc.SelectObject(&bitmap);
        m_surface = gdi::GetBitmapSurface(bitmap);
        Fill(crFill);
    }

    void Fill(COLORREF cr)
    {
        for (auto& px : m_surface->pixels)
            px = gdi::ToPixel(cr);
    }

    int Width() const { return m_surface->width; }
    int Height() const { return m_surface->height; }
    COLORREF At(int x, int y) const { return gdi::ToColorRef(m_surface->At(x, y)); }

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
    RECT All() const { return RECT{0, 0, Width(), Height()}; }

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

    const std::vector<std::uint32_t>& Pixels() const { return m_surface->pixels; }

    CDC dc;
    CBitmap bitmap;

private:
    std::shared_ptr<gdi::Surface> m_surface;
};
