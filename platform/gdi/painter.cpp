// The painter's clipped primitives over a surface's rows.

#include "platform/gdi/painter.h"

#include "platform/gdi/gdi.h"

#include <cstring>
#include <cwchar>

namespace gdi
{
namespace
{

// Four pixels at a time; loads and stores through memcpy, as runs start anywhere in a row.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

// One channel of the destination moved a / 255 of the way to the source's, to the nearest
// step. The quotient of a product m <= 255 * 254 + 127 by 255 is worked out
// as (m + 1 + m / 256) / 256, which is exact below 65535.
std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, unsigned a, int shift)
{
    const int d = (dst >> shift) & 0xFF, s = (src >> shift) & 0xFF;
    const int delta = s - d;
    const unsigned m = static_cast<unsigned>(delta < 0 ? -delta : delta) * a + 127;
    const int step = static_cast<int>((m + 1 + (m >> 8)) >> 8);
    return static_cast<std::uint32_t>(d + (delta < 0 ? -step : step)) << shift;
}

} // namespace

void FillPixels(std::uint32_t* p, std::size_t n, std::uint32_t color)
{
    // An outline's few pixels cost less as a loop than as a call.
    if (n < 16)
    {
        for (std::size_t i = 0; i < n; ++i)
            p[i] = color;
        return;
    }
    // The C library's fill picks the widest stores the processor has; wchar_t is 32 bits here.
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(color), n);
}

void MixPixels(std::uint32_t* p, std::size_t n, const PenMix& mix)
{
    const Pixels4 keep = {mix.keep, mix.keep, mix.keep, mix.keep};
    const Pixels4 flip = {mix.flip, mix.flip, mix.flip, mix.flip};
    std::size_t i = 0;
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
        FillPixels(m_surface.Row(static_cast<int>(y)) + r.left,
                   static_cast<std::size_t>(r.right - r.left), color);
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
            row[x] = Blend(d, color, a, 16) | Blend(d, color, a, 8) | Blend(d, color, a, 0);
        }
    }
}

} // namespace gdi
