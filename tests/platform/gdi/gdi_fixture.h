#pragma once
// A memory DC with a bitmap of its own, filled with a known colour, and ways to read it back.

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class CanvasTest : public ::testing::Test
{
public:
    static constexpr COLORREF kPaper = RGB(0x10, 0x20, 0x30);

protected:
    void SetUp() override { MakeCanvas(40, 30); }
    void TearDown() override { ReleaseCanvas(); }

    void MakeCanvas(int w, int h, COLORREF fill = kPaper)
    {
        ReleaseCanvas();
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateCompatibleBitmap(m_dc, w, h);
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
        Clear(fill);
    }
    void ReleaseCanvas()
    {
        if (!m_dc)
            return;
        SelectObject(m_dc, m_oldBitmap);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
        DeleteObject(m_pen);
        DeleteObject(m_brush);
        m_dc = nullptr;
        m_pen = nullptr;
        m_brush = nullptr;
    }
    void Clear(COLORREF c)
    {
        auto s = gdi::GetSurface(m_dc);
        std::fill(s->pixels.begin(), s->pixels.end(), gdi::ToPixel(c));
    }
    gdi::Surface& Canvas() { return *gdi::GetSurface(m_dc); }
    int Width() { return Canvas().width; }
    int Height() { return Canvas().height; }
    COLORREF At(int x, int y) { return gdi::ToColorRef(Canvas().At(x, y)); }

    // How many pixels have the colour.
    int Count(COLORREF c)
    {
        int n = 0;
        for (auto p : Canvas().pixels)
            n += p == gdi::ToPixel(c);
        return n;
    }
    // The smallest box holding every pixel that is not the paper colour; empty if none.
    RECT Ink(COLORREF paper = kPaper)
    {
        RECT r{Width(), Height(), 0, 0};
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (At(x, y) != paper)
                {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        if (r.right == 0)
            return RECT{0, 0, 0, 0};
        return r;
    }
    // Select a solid pen and brush for the duration of a test.
    void UsePenBrush(COLORREF pen, COLORREF brush, int width = 1)
    {
        m_pen = CreatePen(PS_SOLID, width, pen);
        m_brush = CreateSolidBrush(brush);
        SelectObject(m_dc, m_pen);
        SelectObject(m_dc, m_brush);
    }
    // The canvas as text rows for failure messages: '.' paper, 'P' pen, 'B' brush, '?' other.
    std::string Picture(COLORREF pen, COLORREF brush)
    {
        std::string s;
        for (int y = 0; y < Height(); ++y)
        {
            for (int x = 0; x < Width(); ++x)
            {
                COLORREF c = At(x, y);
                s += c == kPaper ? '.' : c == pen ? 'P' : c == brush ? 'B' : '?';
            }
            s += '\n';
        }
        return s;
    }

    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    HPEN m_pen = nullptr;
    HBRUSH m_brush = nullptr;
};
