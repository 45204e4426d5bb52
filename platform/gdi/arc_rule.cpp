// The pixel rules of where arcs start and end.

#include "platform/gdi/arc_rule.h"

namespace gdi
{

// The centre is the box's, rounded down to a whole pixel; a point at the centre is the radial
// along the positive x axis.
ArcRadial RadialThrough(const IntRect& box, std::int64_t x, std::int64_t y)
{
    auto floorHalf = [](std::int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
    return {x - floorHalf(box.left + box.right), floorHalf(box.top + box.bottom) - y};
}

int RadialQuarter(ArcRadial r)
{
    if (r.x >= 0)
        return r.y > 0 ? 0 : 3;
    return r.y >= 0 ? 1 : 2;
}

bool BeforeRadialInQuarter(std::int64_t X, std::int64_t Y, ArcRadial radial, int q)
{
    auto inwards = [](std::int64_t v) { return v % 2 == 0 ? v : v > 0 ? v - 1 : v + 1; };
    const std::int64_t cross = inwards(X) * radial.y - inwards(Y) * radial.x;
    return cross > 0 || (cross == 0 && q >= 2);
}

} // namespace gdi
