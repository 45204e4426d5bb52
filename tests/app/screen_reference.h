#pragma once
// What a box of the screens with its centred text should look like, drawn by plain GDI calls
// (no painter, no board) into a memory DC of the client's size, to hold against the window's
// pixels. The font is made from the point size by hand: pixels = size * 96 / 720.

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apptest
{
// The playfield's text face, and the dialog's, which must not stand in for it.
inline const std::string kGothic = "ＭＳ ゴシック";
inline const std::string kPGothic = "ＭＳ Ｐゴシック";

// A text as one of the screens draws it: the string, its size in tenths of a point, its face.
struct TextLook
{
    std::string text;
    int size;
    std::string face;
};

inline std::string Describe(const TextLook& t)
{
    return "\"" + t.text + "\" at " + std::to_string(t.size / 10) + " points in " + t.face;
}

inline std::string Hex(std::uint32_t rgb)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", rgb & 0xFFFFFFu);
    return buf;
}

class Reference
{
public:
    Reference(int w, int h) : m_w(w)
    {
        m_hdc = ::CreateCompatibleDC(nullptr);
        m_hbm = ::CreateCompatibleBitmap(m_hdc, w, h);
        m_hOld = ::SelectObject(m_hdc, m_hbm);
        m_surface = gdi::GetBitmapSurface(m_hbm);
    }
    ~Reference()
    {
        ::SelectObject(m_hdc, m_hOld);
        ::DeleteObject(m_hbm);
        ::DeleteDC(m_hdc);
    }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    // A box with a 1-pixel outline on its edge pixels and its fill inside, set pixel by pixel.
    void Box(const RECT& r, std::uint32_t outline, std::uint32_t fill)
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
            {
                bool edge = x == r.left || y == r.top || x == r.right - 1 || y == r.bottom - 1;
                m_surface->pixels[static_cast<std::size_t>(y) * m_w + x] = edge ? outline : fill;
            }
    }

    // The ellipse inscribed in r, outline and fill in one colour, as GDI's Ellipse draws it.
    void Disc(const RECT& r, std::uint32_t rgb)
    {
        HPEN hPen = ::CreatePen(PS_SOLID, 1, gdi::ToColorRef(rgb));
        HBRUSH hBrush = ::CreateSolidBrush(gdi::ToColorRef(rgb));
        HGDIOBJ hOldPen = ::SelectObject(m_hdc, hPen);
        HGDIOBJ hOldBrush = ::SelectObject(m_hdc, hBrush);
        ::Ellipse(m_hdc, r.left, r.top, r.right, r.bottom);
        ::SelectObject(m_hdc, hOldPen);
        ::SelectObject(m_hdc, hOldBrush);
        ::DeleteObject(hPen);
        ::DeleteObject(hBrush);
    }

    // One line centred in r, transparent, clipped to r.
    void Text(const RECT& r, const TextLook& look, std::uint32_t rgb)
    {
        LOGFONT lf{};
        lf.lfHeight = -(look.size * 96 / 720);
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", look.face.c_str());
        HFONT hFont = ::CreateFontIndirect(&lf);
        HGDIOBJ hOldFont = ::SelectObject(m_hdc, hFont);
        ::SetTextColor(m_hdc, gdi::ToColorRef(rgb));
        ::SetBkMode(m_hdc, TRANSPARENT);
        RECT rc = r;
        ::DrawText(m_hdc, look.text.c_str(), static_cast<int>(look.text.size()), &rc,
                   DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(m_hdc, hOldFont);
        ::DeleteObject(hFont);
    }

    std::uint32_t At(int x, int y) const
    {
        return m_surface->pixels[static_cast<std::size_t>(y) * m_w + x] & 0xFFFFFFu;
    }

private:
    int m_w;
    HDC m_hdc = nullptr;
    HBITMAP m_hbm = nullptr;
    HGDIOBJ m_hOld = nullptr;
    std::shared_ptr<gdi::Surface> m_surface;
};

// The window's client pixels, as ui::test::ClientPixels gives them.
struct Shot
{
    std::vector<std::uint32_t> px;
    int w = 0;
    int h = 0;

    std::uint32_t At(int x, int y) const
    {
        return px[static_cast<std::size_t>(y) * w + x] & 0xFFFFFFu;
    }
};

// Pixels of r that differ between the window and the reference.
inline int Differ(const Shot& shot, const Reference& ref, const RECT& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += shot.At(x, y) != ref.At(x, y);
    return n;
}

// A box of the screens: its rectangle and colours, and the rectangle its text is centred in
// (the box itself, or for the banner the whole playfield). A box that is not plain draws what
// lies under its text itself.
struct BoxLook
{
    RECT box;
    std::uint32_t outline;
    std::uint32_t fill;
    RECT textRect;
    std::uint32_t ink;
    std::function<void(Reference&)> under;
};

// Which of the looks the window's box shows exactly, or what comes closest; empty when the
// expected one (the first) matches.
inline std::string Mismatch(const Shot& shot, const BoxLook& box,
                            const std::vector<TextLook>& looks)
{
    std::string closest, firstDifference;
    int fewest = -1;
    for (const TextLook& look : looks)
    {
        Reference ref(shot.w, shot.h);
        if (box.under)
            box.under(ref);
        else
            ref.Box(box.box, box.outline, box.fill);
        ref.Text(box.textRect, look, box.ink);
        int n = Differ(shot, ref, box.box);
        if (n == 0)
            return &look == &looks.front() ? std::string() : "the window shows " + Describe(look);
        if (fewest < 0 || n < fewest)
        {
            fewest = n;
            closest = Describe(look);
            for (int y = box.box.top; y < box.box.bottom && &look == &looks.front(); ++y)
                for (int x = box.box.left; x < box.box.right; ++x)
                    if (shot.At(x, y) != ref.At(x, y))
                    {
                        firstDifference = "; first difference at (" + std::to_string(x) + ", " +
                                          std::to_string(y) + "): " + Hex(shot.At(x, y)) +
                                          " where " + Hex(ref.At(x, y)) + " is expected";
                        y = box.box.bottom;
                        break;
                    }
        }
    }
    std::string why = "the window shows none of the candidates; closest is " + closest + " with " +
                      std::to_string(fewest) + " pixels different" + firstDifference;
    if (box.under)
        return why;
    // On a plain box, the pixel that differs most from its fill is the text's ink.
    std::uint32_t farthest = box.fill;
    int distance = -1;
    for (int y = box.box.top + 1; y < box.box.bottom - 1; ++y)
        for (int x = box.box.left + 1; x < box.box.right - 1; ++x)
        {
            int d = 0;
            for (int shift : {16, 8, 0})
                d += std::abs(static_cast<int>((shot.At(x, y) >> shift) & 0xFF) -
                              static_cast<int>((box.fill >> shift) & 0xFF));
            if (d > distance)
            {
                distance = d;
                farthest = shot.At(x, y);
            }
        }
    return why + "; the strongest ink is " + Hex(farthest) + " where " + Hex(box.ink) +
           " is expected, on " + Hex(shot.At(box.box.left + 2, box.box.top + 2)) +
           " where the fill is " + Hex(box.fill);
}

// The smallest box around the pixels of r that are not the given colour.
inline std::optional<RECT> InkBox(const Shot& shot, const RECT& r, std::uint32_t background)
{
    std::optional<RECT> box;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
        {
            if (shot.At(x, y) == background)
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
} // namespace apptest
