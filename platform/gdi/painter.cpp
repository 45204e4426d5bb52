// The painter's clipped primitives over a surface's rows.

#include "platform/gdi/painter.h"

#include "platform/gdi/dc.h"

#include <cstring>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Blend on the channels of two pixels, one 16-bit lane each: |s - d| * a + 127 is below 65535,
// so the 16-bit products and the quotient trick hold.
__m128i BlendTwo(__m128i d, __m128i s, __m128i a)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i delta = _mm_sub_epi16(s, d);
    const __m128i mag = _mm_max_epi16(delta, _mm_sub_epi16(zero, delta));
    const __m128i m = _mm_add_epi16(_mm_mullo_epi16(mag, a), _mm_set1_epi16(127));
    const __m128i step =
        _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, _mm_set1_epi16(1)), _mm_srli_epi16(m, 8)), 8);
    const __m128i below = _mm_cmpgt_epi16(zero, delta);
    return _mm_add_epi16(d, _mm_sub_epi16(_mm_xor_si128(step, below), below));
}

// Blend on four pixels at once; a pixel of no coverage keeps all four of its bytes, a blended
// one has its unused top byte cleared, as the one-pixel blend leaves it.
void BlendFour(std::uint32_t* px, const std::uint8_t* cov, std::uint32_t color)
{
    std::uint32_t covered;
    std::memcpy(&covered, cov, sizeof covered);
    if (covered == 0)
        return;
    const __m128i zero = _mm_setzero_si128();
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
    const __m128i c = _mm_cvtsi32_si128(static_cast<int>(covered));
    const __m128i pairs = _mm_unpacklo_epi8(c, c);
    const __m128i spread = _mm_unpacklo_epi16(pairs, pairs);
    const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
    const __m128i lo =
        BlendTwo(_mm_unpacklo_epi8(pixels, zero), s, _mm_unpacklo_epi8(spread, zero));
    const __m128i hi =
        BlendTwo(_mm_unpackhi_epi8(pixels, zero), s, _mm_unpackhi_epi8(spread, zero));
    const __m128i keep = _mm_or_si128(_mm_cmpeq_epi32(spread, zero), _mm_set1_epi32(0x00FFFFFF));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px), _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
}
#else
void BlendFour(std::uint32_t* px, const std::uint8_t* cov, std::uint32_t color)
{
    for (int i = 0; i < 4; ++i)
        if (cov[i] != 0)
            px[i] = Blend(px[i], color, cov[i], 16) | Blend(px[i], color, cov[i], 8) |
                    Blend(px[i], color, cov[i], 0);
}
#endif

} // namespace

void FillLongRun(std::uint32_t* p, std::size_t n, std::uint32_t color)
{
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

void Painter::BlendCoverage(std::int64_t x0, std::int64_t y0, int width, int height,
                            const std::uint8_t* coverage, std::uint32_t color)
{
    const IntRect r = IntRect{x0, y0, x0 + width, y0 + height}.Intersected(m_clip);
    if (r.IsEmpty())
        return;
    for (std::int64_t y = r.top; y < r.bottom; ++y)
    {
        const std::uint8_t* cov = coverage + (y - y0) * width - x0;
        std::uint32_t* row = m_surface.Row(static_cast<int>(y));
        std::int64_t x = r.left;
        for (; x + 4 <= r.right; x += 4)
            BlendFour(row + x, cov + x, color);
        for (; x < r.right; ++x)
        {
            const unsigned a = cov[x];
            if (a == 0)
                continue;
            const std::uint32_t d = row[x];
            row[x] = Blend(d, color, a, 16) | Blend(d, color, a, 8) | Blend(d, color, a, 0);
        }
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
    auto dc = detail::LookupDc(hdc);
    return dc ? PainterFor(*dc) : std::nullopt;
}

} // namespace gdi
