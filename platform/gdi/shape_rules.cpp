// The pixel rules of rectangles, ellipses, arcs and stretched transfers.

#include "platform/gdi/shape_rules.h"

#include <cmath>

namespace gdi
{
namespace
{

std::int64_t ISqrt(std::int64_t n)
{
    if (n <= 0)
        return 0;
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

} // namespace

Span RectangleRow(const IntRect& box, std::int64_t y)
{
    if (box.is_empty() || y < box.top || y >= box.bottom)
        return {};
    return {box.left, box.right - 1};
}

// Worked in doubled integer coordinates (X = 2x + 1 - (l + r), so the centre is 0), exactly.
Span EllipseRow(const IntRect& box, std::int64_t y)
{
    if (box.is_empty() || y < box.top || y >= box.bottom)
        return {};
    const std::int64_t w = box.width(), h = box.height();
    const std::int64_t yy = 2 * y + 1 - (box.top + box.bottom);
    // X^2 * h^2 + Y^2 * w^2 <= w^2 * h^2; in 64 bits while that fits, else in 128.
    std::int64_t limit;
    if (w < (1 << 15) && h < (1 << 15))
        limit = w * w * (h * h - yy * yy) / (h * h);
    else
    {
        const __int128 w2 = static_cast<__int128>(w) * w, h2 = static_cast<__int128>(h) * h;
        limit = static_cast<std::int64_t>(w2 * (h2 - static_cast<__int128>(yy) * yy) / h2);
    }
    if (limit < 0)
        return {};
    std::int64_t m = ISqrt(limit);
    // X has the parity of w + 1.
    if (((m ^ (w + 1)) & 1) != 0)
        --m;
    if (m < 0)
        return {};
    const std::int64_t c = box.left + box.right - 1;
    return {(c - m) / 2, (c + m) / 2};
}

std::int64_t StretchSource(std::int64_t i, std::int64_t dstLen, std::int64_t srcLen, bool mirror)
{
    const std::int64_t k = (2 * i + 1) * srcLen / (2 * dstLen);
    return mirror ? srcLen - 1 - k : k;
}

} // namespace gdi
