#pragma once
// A painter draws onto a surface it does not own, only inside its clip rectangle (which never
// reaches outside the surface). Every primitive clips first and returns early when nothing of
// it is left. The GDI calls draw through it; so can the window layer, on its own surfaces.

#include "platform/gdi/gdi.h"
#include "platform/gdi/int_rect.h"
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace gdi
{

// One of the sixteen binary mixes of pen and destination (R2_BLACK to R2_WHITE): the mode's
// number minus one is the truth table, bit (2 * pen + dest).
inline std::uint32_t MixPen(int rop2, std::uint32_t pen, std::uint32_t dst)
{
    const unsigned t = static_cast<unsigned>(rop2 - 1);
    std::uint32_t out = 0;
    if (t & 1)
        out |= ~pen & ~dst;
    if (t & 2)
        out |= ~pen & dst;
    if (t & 4)
        out |= pen & ~dst;
    if (t & 8)
        out |= pen & dst;
    return out & 0x00FFFFFF;
}

// A mix with one pen colour, as (dst & keep) ^ flip: with the pen fixed, each bit of the result
// is 0, 1, the destination's bit or its inverse, whatever the mode.
struct PenMix
{
    PenMix(int rop2, std::uint32_t pen)
        : flip(MixPen(rop2, pen, 0)), keep(MixPen(rop2, pen, 0x00FFFFFF) ^ flip)
    {
    }
    std::uint32_t operator()(std::uint32_t dst) const { return (dst & keep) ^ flip; }

    std::uint32_t flip;
    std::uint32_t keep;
};

inline void FillPixels(std::uint32_t* p, std::size_t n, std::uint32_t color)
{
    // An outline's few pixels cost less as a loop in the caller than as a call.
    if (n >= 16)
        return FillLongRun(p, n, color);
    for (std::size_t i = 0; i < n; ++i)
        p[i] = color;
}
// n pixels from p mix with the pen.
void MixPixels(std::uint32_t* p, std::size_t n, const PenMix& mix);

class Painter
{
public:
    explicit Painter(Surface& surface);
    Painter(Surface& surface, const IntRect& clip);

    Surface& Target() const { return m_surface; }
    const IntRect& Clip() const { return m_clip; }

    // The pixels of the rectangle become the colour.
    void FillRect(const IntRect& rect, std::uint32_t color);
    // The pixels of row y in the span mix with the colour by the binary raster operation (R2_*).
    void MixSpan(std::int64_t y, Span span, std::uint32_t color, int rop2)
    {
        span = span.Intersected({m_clip.left, m_clip.right});
        if (span.IsEmpty() || y < m_clip.top || y >= m_clip.bottom)
            return;
        std::uint32_t* run = m_surface.Row(static_cast<int>(y)) + span.left;
        const auto n = static_cast<std::size_t>(span.Width());
        if (rop2 == R2_COPYPEN)
            FillPixels(run, n, color);
        else
            MixPixels(run, n, PenMix(rop2, color));
    }
    void SetPixel(std::int64_t x, std::int64_t y, std::uint32_t color);
    // Text coverage in GDI's levels, 0 to 16 (width * height, row-major), blended in the colour
    // over what is there as GDI blends text, its top left corner at (x, y).
    void BlendTextLevels(std::int64_t x, std::int64_t y, int width, int height,
                         const std::uint8_t* levels, std::uint32_t color);

private:
    Surface& m_surface;
    IntRect m_clip;
};

namespace detail
{
struct Dc;
}

// A painter over what the DC draws on, clipped to it; none when the DC draws nowhere (the
// default bitmap).
std::optional<Painter> PainterFor(const detail::Dc& dc);
// The same by handle, for drawing code outside the GDI calls (the window layer's controls); none
// for a bad handle too. It stays valid while the DC and its selected bitmap do.
std::optional<Painter> PainterFor(HDC hdc);

} // namespace gdi
