#include "platform/gdi/ellipse_rule.h"

#include <algorithm>
#include <cstdint>

namespace gdi
{
namespace
{

// The first quadrant in doubled coordinates about the centre: X = 2x - (w - 1) has the parity
// of A = w - 1, Y that of B = h - 1. The walk starts at the side and climbs in eight-connected
// steps, each to the point nearest the ellipse by |F|.
template <typename Emit> void WalkQuadrant(std::int64_t A, std::int64_t B, Emit emit)
{
    auto F = [&](std::int64_t x, std::int64_t y) {
        return x * x * B * B + y * y * A * A - A * A * B * B;
    };
    std::int64_t x = A, y = B % 2;
    const std::int64_t x0 = A % 2;
    emit(x, y);
    for (;;)
    {
        if (x == x0)
        {
            // An even width has two middle columns, which climb while they stay inside.
            if (x0 == 1 && y + 2 <= B && F(x, y + 2) < 0)
            {
                y += 2;
                emit(x, y);
                continue;
            }
            return;
        }
        // The diagonal step first, so that it wins a tie.
        static constexpr int kSteps[3][2] = {{-2, 2}, {0, 2}, {-2, 0}};
        std::int64_t bestX = 0, bestY = 0, bestErr = -1;
        for (const auto& s : kSteps)
        {
            std::int64_t nx = x + s[0], ny = y + s[1];
            if (ny > B)
                continue;
            std::int64_t f = F(nx, ny);
            std::int64_t err = f < 0 ? -f : f;
            if (bestErr < 0 || err < bestErr)
                bestX = nx, bestY = ny, bestErr = err;
        }
        x = bestX, y = bestY;
        emit(x, y);
    }
}

} // namespace

std::vector<EllipseRow> EllipseRows(int w, int h)
{
    if (w <= 0 || h <= 0)
        return {};
    std::vector<EllipseRow> rows(h, EllipseRow{0, -1, 0, -1});
    if (w <= 2 || h <= 2)
    {
        if (w == 1 && h == 1)
            return rows;
        for (int y = 0; y < h; y++)
        {
            bool edge = y == 0 || y == h - 1;
            rows[y] = EllipseRow{0, w - 1, 1, edge ? 0 : w - 2};
        }
        return rows;
    }
    // Per row, the outline's outermost and innermost column on the left half.
    std::vector<int> outer(h, w), inner(h, -1);
    WalkQuadrant(w - 1, h - 1, [&](std::int64_t X, std::int64_t Y) {
        int x = static_cast<int>((w - 1 - X) / 2);
        for (int y : {static_cast<int>((h - 1 - Y) / 2), static_cast<int>((h - 1 + Y) / 2)})
        {
            outer[y] = std::min(outer[y], x);
            inner[y] = std::max(inner[y], x);
        }
    });
    for (int y = 0; y < h; y++)
        if (inner[y] >= 0)
            rows[y] = EllipseRow{outer[y], w - 1 - outer[y], inner[y] + 1, w - 2 - inner[y]};
    return rows;
}

} // namespace gdi
