// The painter's clipped primitives over a surface's rows.

#include "platform/gdi/painter.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/text_blend.h"

#include <cstring>

namespace gdi
{
namespace
{

// Four pixels at a time; loads and stores through memcpy, as runs start anywhere in a row.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

} // namespace

// Applies the mix's keep and flip masks four pixels at a time, then finishes the last zero to
// three singly. Both masks have a zero top byte, so a mixed pixel's top byte comes out 0. For
// R2_XORPEN, keep is 0x00FFFFFF and flip is the pen colour.
void MixPixels(std::uint32_t* p, std::size_t n, const PenMix& mix)
{
    const Pixels4 keep = {mix.keep, mix.keep, mix.keep, mix.keep};
    const Pixels4 flip = {mix.flip, mix.flip, mix.flip, mix.flip};
    std::size_t i = 0;
    // Written as i + 4 <= n because n - 4 would wrap round for an unsigned n below 4.
    for (; i + 4 <= n; i += 4)
    {
        Pixels4 v;
        std::memcpy(&v, p + i, sizeof v);
        v = (v & keep) ^ flip;
        std::memcpy(p + i, &v, sizeof v);
    }
    for (; i < n; ++i)
        p[i] = mix(p[i]);
}

Painter::Painter(Surface& surface) : m_surface(surface), m_clip{0, 0, surface.width, surface.height}
{
}

// The intersection keeps the row numbers and columns used below within the surface. A clip wholly
// outside it comes out empty, and then nothing is drawn.
Painter::Painter(Surface& surface, const IntRect& clip)
    : m_surface(surface), m_clip(clip.Intersected({0, 0, surface.width, surface.height}))
{
}

void Painter::FillRect(const IntRect& rect, std::uint32_t color)
{
    const IntRect r = rect.Intersected(m_clip);
    if (r.IsEmpty())
        return;
    for (std::int64_t y = r.top; y < r.bottom; ++y)
    {
        FillPixels(m_surface.Row(static_cast<int>(y)) + r.left,
                   static_cast<std::size_t>(r.right - r.left), color);
    }
}

void Painter::SetPixel(std::int64_t x, std::int64_t y, std::uint32_t color)
{
    if (!m_clip.Contains(x, y))
        return;
    m_surface.Row(static_cast<int>(y))[x] = color;
}

void Painter::BlendTextLevels(std::int64_t x0, std::int64_t y0, int width, int height,
                              const std::uint8_t* levels, std::uint32_t color)
{
    const IntRect r = IntRect{x0, y0, x0 + width, y0 + height}.Intersected(m_clip);
    if (r.IsEmpty())
        return;
    const TextBlend& blend = TextBlendFor(color);
    // Levels blended below the top one use the table fetched for the colour as passed; only the
    // plain store needs the top byte cleared.
    color &= 0x00FFFFFF;
    auto put = [&](std::uint32_t& px, int l) {
        if (l == kTextLevels - 1)
            px = color;
        else if (l > 1)
            px = blend(px, l);
    };
    for (std::int64_t y = r.top; y < r.bottom; ++y)
    {
        // Biased by x0 so that level and row share the surface's x. With x0 = 10, y0 = 5 and width
        // 8, pixel (12, 6) reads levels[8 - 10 + 12], which is row 1, column 2.
        const std::uint8_t* level = levels + (y - y0) * width - x0;
        std::uint32_t* row = m_surface.Row(static_cast<int>(y));
        std::int64_t x = r.left;
        // Eight levels at a time: a glyph's box is mostly pixels of level 0 or 1, left alone.
        for (; x + 8 <= r.right; x += 8)
        {
            std::uint64_t eight;
            std::memcpy(&eight, level + x, sizeof eight);
            // The mask drops each byte's lowest bit, so the result is zero just when all eight
            // levels are 0 or 1, whatever the byte order.
            if ((eight & 0xFEFEFEFEFEFEFEFEull) == 0)
                continue;
            for (int i = 0; i < 8; ++i)
                put(row[x + i], level[x + i]);
        }
        for (; x < r.right; ++x)
            put(row[x], level[x]);
    }
}

std::optional<Painter> PainterFor(const detail::Dc& dc)
{
    Surface* s = dc.Target();
    if (!s)
        return std::nullopt;
    return Painter(*s);
}

std::optional<Painter> PainterFor(HDC hdc)
{
    // This reference to the DC ends on return, and the painter holds only a plain reference to the
    // surface, so it keeps neither alive.
    auto dc = detail::LookupDc(hdc);
    return dc ? PainterFor(*dc) : std::nullopt;
}

} // namespace gdi
