#pragma once
// A window-like surface of w by h logical pixels at a device scale, with a DC on it, and the
// colours and face the scale tests draw with. The DC deletes the objects it was given to use.

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace scaled_board
{
constexpr COLORREF kPaper = RGB(0x10, 0x20, 0x30);
constexpr COLORREF kPen = RGB(0xCC, 0x00, 0x00);
constexpr COLORREF kBrush = RGB(0xFA, 0xFA, 0xFA);
constexpr COLORREF kInk = RGB(0x0C, 0x00, 0xCC);
constexpr char kFace[] = "ＭＳ ゴシック";

class Board
{
public:
    Board(int w, int h, gdi::DeviceScale scale)
        : m_surface(std::make_shared<gdi::Surface>(static_cast<int>(scale.ToDevice(w)),
                                                   static_cast<int>(scale.ToDevice(h)),
                                                   gdi::ToPixel(kPaper)))
    {
        m_surface->scale = scale;
        m_dc = gdi::CreateSurfaceDC(m_surface);
    }
    ~Board()
    {
        DeleteDC(m_dc);
        for (HGDIOBJ o : m_objects)
            DeleteObject(o);
    }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    HDC dc() const { return m_dc; }
    const gdi::Surface& pixels() const { return *m_surface; }
    std::uint32_t At(std::int64_t x, std::int64_t y) const
    {
        return m_surface->At(static_cast<int>(x), static_cast<int>(y));
    }

    void UsePenBrush(int penWidth)
    {
        Use(CreatePen(PS_SOLID, penWidth, kPen));
        Use(CreateSolidBrush(kBrush));
    }
    void UseFont(int height)
    {
        LOGFONT lf{};
        lf.lfHeight = height;
        lf.lfCharSet = DEFAULT_CHARSET;
        std::strcpy(lf.lfFaceName, kFace);
        Use(CreateFontIndirect(&lf));
        SetTextColor(m_dc, kInk);
        SetBkMode(m_dc, TRANSPARENT);
    }

private:
    void Use(HGDIOBJ o)
    {
        SelectObject(m_dc, o);
        m_objects.push_back(o);
    }

    std::shared_ptr<gdi::Surface> m_surface;
    HDC m_dc = nullptr;
    std::vector<HGDIOBJ> m_objects;
};

// A back buffer of w by h logical pixels made compatible with a DC, as the game's view keeps one,
// with the boards' pen (one pixel wide) and brush selected into its own DC.
class BackBuffer
{
public:
    BackBuffer(HDC window, int w, int h)
        : m_dc(CreateCompatibleDC(window)), m_bitmap(CreateCompatibleBitmap(window, w, h)),
          m_pen(CreatePen(PS_SOLID, 1, kPen)), m_brush(CreateSolidBrush(kBrush))
    {
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
        m_oldPen = SelectObject(m_dc, m_pen);
        m_oldBrush = SelectObject(m_dc, m_brush);
    }
    ~BackBuffer()
    {
        SelectObject(m_dc, m_oldPen);
        SelectObject(m_dc, m_oldBrush);
        SelectObject(m_dc, m_oldBitmap);
        DeleteObject(m_pen);
        DeleteObject(m_brush);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HPEN m_pen;
    HBRUSH m_brush;
    HGDIOBJ m_oldBitmap = nullptr;
    HGDIOBJ m_oldPen = nullptr;
    HGDIOBJ m_oldBrush = nullptr;
};
} // namespace scaled_board
