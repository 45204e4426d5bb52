// The painter's clipped primitives over a surface's rows.

#include "platform/gdi/painter.h"

#include "platform/gdi/dc_state.h"
#include "platform/gdi/gdi.h"

#include <algorithm>

namespace gdi
{
namespace
{

std::uint8_t Blend(std::uint32_t dst, std::uint32_t src, unsigned a, int shift)
{
    int d = (dst >> shift) & 0xFF, s = (src >> shift) & 0xFF;
    return static_cast<std::uint8_t>(d +
                                     ((s - d) * static_cast<int>(a) + (s > d ? 127 : -127)) / 255);
}

} // namespace

Painter::Painter(Surface& surface) : m_surface(surface), m_clip{0, 0, surface.width, surface.height}
{
}

Painter::Painter(Surface& surface, const IntRect& clip)
    : m_surface(surface), m_clip(clip.intersected({0, 0, surface.width, surface.height}))
{
}

void Painter::fill_rect(const IntRect& rect, std::uint32_t color)
{
    const IntRect r = rect.intersected(m_clip);
    if (r.is_empty())
        return;
    for (std::int64_t y = r.top; y < r.bottom; ++y)
    {
        std::uint32_t* row = m_surface.Row(static_cast<int>(y));
        std::fill(row + r.left, row + r.right, color);
    }
}

void Painter::set_pixel(std::int64_t x, std::int64_t y, std::uint32_t color)
{
    if (!m_clip.contains(x, y))
        return;
    m_surface.Row(static_cast<int>(y))[x] = color;
}

void Painter::blend_coverage(std::int64_t x0, std::int64_t y0, int width, int height,
                             const std::uint8_t* coverage, std::uint32_t color)
{
    const IntRect r = IntRect{x0, y0, x0 + width, y0 + height}.intersected(m_clip);
    if (r.is_empty())
        return;
    for (std::int64_t y = r.top; y < r.bottom; ++y)
    {
        const std::uint8_t* cov = coverage + (y - y0) * width;
        std::uint32_t* row = m_surface.Row(static_cast<int>(y));
        for (std::int64_t x = r.left; x < r.right; ++x)
        {
            const unsigned a = cov[x - x0];
            if (a == 0)
                continue;
            if (a == 255)
            {
                row[x] = color;
                continue;
            }
            const std::uint32_t d = row[x];
            row[x] = (std::uint32_t(Blend(d, color, a, 16)) << 16) |
                     (std::uint32_t(Blend(d, color, a, 8)) << 8) | Blend(d, color, a, 0);
        }
    }
}

std::optional<Painter> PainterFor(HDC hdc)
{
    auto dc = detail::LookupDc(hdc);
    return dc ? dc->MakePainter() : std::nullopt;
}

} // namespace gdi
