// The ellipse's outline as a walk along the curve, each step to the point nearest the ellipse.

#include "platform/gdi/ellipse_rule.h"

#include <algorithm>

namespace gdi
{
namespace
{

// F(X, Y) = X²B² + Y²A² - A²B², negative inside the ellipse through the edge pixels' centres;
// its size in T, which is 64 bits while A and B stay below 2^15.
template <class T> T Error(std::int64_t x, std::int64_t y, std::int64_t a, std::int64_t b)
{
    const T f = T(x) * x * b * b + T(y) * y * a * a - T(a) * a * b * b;
    return f < 0 ? -f : f;
}

// The quarter X, Y >= 0 of A = w - 1, B = h - 1: from the side it climbs in eight-connected
// steps, each to the point of smallest |F|, the diagonal step winning a tie.
template <class T, class Emit> void Walk(std::int64_t a, std::int64_t b, Emit&& emit)
{
    std::int64_t x = a, y = b % 2;
    const std::int64_t x0 = a % 2;
    emit(x, y);
    for (;;)
    {
        if (x == x0)
        {
            // An even width has two middle columns, which climb while they stay inside.
            if (x0 == 1 && y + 2 <= b)
            {
                const T f = T(x) * x * b * b + T(y + 2) * (y + 2) * a * a - T(a) * a * b * b;
                if (f < 0)
                {
                    y += 2;
                    emit(x, y);
                    continue;
                }
            }
            return;
        }
        std::int64_t nx = x - 2, ny = y + 2;
        T best = ny <= b ? Error<T>(nx, ny, a, b) : T(-1);
        if (y + 2 <= b)
        {
            const T e = Error<T>(x, y + 2, a, b);
            if (best < 0 || e < best)
                best = e, nx = x, ny = y + 2;
        }
        const T e = Error<T>(x - 2, y, a, b);
        if (best < 0 || e < best)
            nx = x - 2, ny = y;
        x = nx, y = ny;
        emit(x, y);
    }
}

template <class Emit> void WalkQuarter(std::int64_t w, std::int64_t h, Emit&& emit)
{
    if (w < (1 << 15) && h < (1 << 15))
        Walk<std::int64_t>(w - 1, h - 1, emit);
    else
        Walk<__int128>(w - 1, h - 1, emit);
}

} // namespace

void EllipseRows(std::int64_t w, std::int64_t h, std::int64_t y0, std::int64_t y1,
                 std::vector<EllipseRow>& rows)
{
    rows.assign(static_cast<std::size_t>(std::max<std::int64_t>(y1 - y0, 0)), EllipseRow{});
    if (w <= 0 || h <= 0 || rows.empty())
        return;
    auto row = [&](std::int64_t y) -> EllipseRow* {
        return y >= y0 && y < y1 && y >= 0 && y < h ? &rows[static_cast<std::size_t>(y - y0)]
                                                    : nullptr;
    };
    if (w <= 2 || h <= 2)
    {
        if (w == 1 && h == 1)
            return;
        for (std::int64_t y = std::max<std::int64_t>(y0, 0); y < std::min(y1, h); y++)
        {
            const bool edge = y == 0 || y == h - 1;
            *row(y) = EllipseRow{{0, w}, {1, edge ? 1 : w - 1}};
        }
        return;
    }
    // Each row's outermost and innermost outline column on the left half; the interior's left
    // holds the innermost until the end.
    for (auto& r : rows)
        r = EllipseRow{{w, 0}, {-1, 0}};
    WalkQuarter(w, h, [&](std::int64_t X, std::int64_t Y) {
        const std::int64_t x = (w - 1 - X) / 2;
        for (std::int64_t y : {(h - 1 - Y) / 2, (h - 1 + Y) / 2})
            if (EllipseRow* r = row(y))
            {
                r->shape.left = std::min(r->shape.left, x);
                r->interior.left = std::max(r->interior.left, x);
            }
    });
    for (auto& r : rows)
    {
        if (r.interior.left < 0)
        {
            r = EllipseRow{};
            continue;
        }
        const std::int64_t outer = r.shape.left, inner = r.interior.left;
        r = EllipseRow{{outer, w - outer}, {inner + 1, w - 1 - inner}};
    }
}

void EllipseQuarter(std::int64_t w, std::int64_t h, std::vector<EllipsePoint>& points)
{
    points.clear();
    if (w <= 0 || h <= 0)
        return;
    WalkQuarter(w, h, [&](std::int64_t X, std::int64_t Y) { points.push_back({X, Y}); });
}

} // namespace gdi
