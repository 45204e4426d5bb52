#pragma once
// The GDI tests' fixture: the shared pixel canvas behind a plain HDC, with a pen and a brush.

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "tests/support/pixel_canvas.h"

#include <gtest/gtest.h>

#include <optional>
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
        m_canvas.emplace(w, h, fill);
        m_dc = m_canvas->Hdc();
    }
    void ReleaseCanvas()
    {
        if (!m_dc)
            return;
        m_canvas.reset();
        DeleteObject(m_pen);
        DeleteObject(m_brush);
        m_dc = nullptr;
        m_pen = nullptr;
        m_brush = nullptr;
    }
    void Clear(COLORREF c) { m_canvas->Fill(c); }
    gdi::Surface& Canvas() { return m_canvas->Surface(); }
    int Width() { return m_canvas->Width(); }
    int Height() { return m_canvas->Height(); }
    COLORREF At(int x, int y) { return m_canvas->At(x, y); }

    // How many pixels have the colour.
    int Count(COLORREF c) { return m_canvas->Count(c); }
    // The smallest box holding every pixel that is not the paper colour; empty if none.
    RECT Ink(COLORREF paper = kPaper) { return m_canvas->BoundsNot(paper).value_or(RECT{}); }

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

    std::optional<test_support::PixelCanvas> m_canvas;
    HDC m_dc = nullptr;
    HPEN m_pen = nullptr;
    HBRUSH m_brush = nullptr;
};
