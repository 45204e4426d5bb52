#pragma once
// Where an arc starts and ends on its ellipse's outline. Each pixel rule has a file of its own, so
// that each can be checked and replaced alone: the ellipse's is in ellipse_rule.h, StretchBlt's in
// stretch_rule.h.

#include "platform/gdi/int_rect.h"

#include <cstdint>

namespace gdi
{

// An arc's ends on the outline of its ellipse. A radial is the direction from the box's centre,
// rounded down to whole pixels, through a point, y pointing up. An outline pixel stands for its
// corner nearest the centre; the arc's end at a radial is the last pixel, counter-clockwise from
// the positive x axis, whose corner lies before the radial (at or before it in the lower half,
// where the radial along the positive x axis counts as the whole turn).
struct ArcRadial
{
    std::int64_t x = 0, y = 0;
};

ArcRadial RadialThrough(const IntRect& box, std::int64_t x, std::int64_t y);

// Whether the outline pixel at (X, Y), doubled coordinates about the box's centre with y up,
// lies before the radial in the sense above.
bool BeforeRadial(std::int64_t X, std::int64_t Y, ArcRadial radial);

} // namespace gdi
