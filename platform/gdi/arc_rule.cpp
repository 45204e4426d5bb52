// The pixel rules of where arcs start and end.

#include "platform/gdi/arc_rule.h"

namespace gdi
{

namespace
{

// The half turn a direction lies in, [0, 180) or [180, 360), and 2 for the whole turn.
int Half(std::int64_t x, std::int64_t y)
{
    return y > 0 || (y == 0 && x >= 0) ? 0 : 1;
}

} // namespace

// The centre is the box's, rounded down to a whole pixel; a point at the centre is the radial
// along the positive x axis.
ArcRadial RadialThrough(const IntRect& box, std::int64_t x, std::int64_t y)
{
    auto floorHalf = [](std::int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
    return {x - floorHalf(box.left + box.right), floorHalf(box.top + box.bottom) - y};
}

bool BeforeRadial(std::int64_t X, std::int64_t Y, ArcRadial radial)
{
    // The pixel's corner nearest the centre: odd coordinates move one half pixel inwards.
    auto inwards = [](std::int64_t v) { return v % 2 == 0 ? v : v > 0 ? v - 1 : v + 1; };
    const std::int64_t vx = inwards(X), vy = inwards(Y);
    // Corners on the positive x axis end the turn when their pixel lies below it; so does a
    // radial along that axis. The centre itself (the corner of every pixel of a 2 by 2 box)
    // starts the turn.
    const int hv = vy == 0 && vx > 0 && Y < 0 ? 2 : Half(vx, vy);
    const int hr = radial.y == 0 && radial.x >= 0 ? 2 : Half(radial.x, radial.y);
    if (hv != hr)
        return hv < hr;
    if (hv == 2)
        return true;
    const std::int64_t cross = vx * radial.y - vy * radial.x;
    // In the lower half a corner on the radial counts as before it.
    return cross > 0 || (cross == 0 && hr == 1 && radial.y != 0);
}

} // namespace gdi
