#pragma once
// Where an arc starts and ends on its ellipse's outline. Each pixel rule has a file of its own, so
// that each can be checked and replaced alone: the ellipse's is in ellipse_rule.h, StretchBlt's in
// stretch_rule.h.

#include "platform/gdi/int_rect.h"

#include <cstdint>

namespace gdi
{

// An arc's ends on the outline of its ellipse. A radial is the direction from the box's centre,
// rounded down to whole pixels, through a point, y pointing up. The outline runs
// counter-clockwise from the positive x axis in four quarters, each a mirror image of the walk;
// the arc's end at a radial lies in the radial's quarter of the outline: the last pixel of that
// quarter whose corner nearest the centre lies before the radial (at or before it in the lower
// half, where the radial along the positive x axis counts as the whole turn), else the last
// pixel of the quarters before.
struct ArcRadial
{
    std::int64_t x = 0, y = 0;
};

ArcRadial RadialThrough(const IntRect& box, std::int64_t x, std::int64_t y);

// The quarter of the turn the radial lies in: 0 for (0°, 90°], 1 for (90°, 180°], 2 for
// (180°, 270°), 3 for [270°, 360°] (the positive x axis and the centre included).
int RadialQuarter(ArcRadial radial);

// Whether the outline pixel at (X, Y), of the radial's quarter q of the outline, lies before the
// radial: its corner nearest the centre is before it, or on it in the lower half.
bool BeforeRadialInQuarter(std::int64_t X, std::int64_t Y, ArcRadial radial, int q);

} // namespace gdi
