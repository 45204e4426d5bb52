#pragma once
// GDI's ellipse with a one-pixel pen: the thin, eight-connected curve whose axes run through the
// centres of the box's edge pixels. Worked in doubled coordinates about the box's centre: a
// pixel x of a box w wide is X = 2x - (w - 1), so X has the parity of w - 1 and the edge pixels
// are X = ±(w - 1); the same for y.

#include "platform/gdi/int_rect.h"

#include <cstdint>
#include <vector>

namespace gdi
{

// One row of the shape, in box-relative columns: the pixels it covers and, inside them, its
// interior (either may be empty); the rest of the shape is the outline.
struct EllipseRow
{
    Span shape;
    Span interior;
    constexpr bool operator==(const EllipseRow&) const = default;
};

// Rows y0 to y1 - 1 (box-relative) of the ellipse in a box of w by h, into rows (resized, its
// memory kept). A box 2 or fewer pixels wide or high is the rectangle of its box; rows outside
// the box are empty.
void EllipseRows(std::int64_t w, std::int64_t h, std::int64_t y0, std::int64_t y1,
                 std::vector<EllipseRow>& rows);

// A point of the outline in doubled coordinates.
struct EllipsePoint
{
    std::int64_t x, y;
};

// The outline's quarter with X >= 0 and Y >= 0 in the order of the curve: from the side
// (X = w - 1) to the top or bottom (Y = h - 1). The other quarters are its mirror images. Arcs
// walk it in boxes of every size; Ellipse draws boxes 2 or less across as rectangles.
void EllipseQuarter(std::int64_t w, std::int64_t h, std::vector<EllipsePoint>& points);

} // namespace gdi
