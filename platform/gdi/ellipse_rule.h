#pragma once
// The pixels of GDI's ellipse with a one-pixel pen, row by row, for a box of w by h.

#include <vector>

namespace gdi
{

// One row of the shape, in box-relative columns, ends inclusive. The shape spans
// [left, right] (empty when left > right); its interior is [innerLeft, innerRight] (empty when
// innerLeft > innerRight); the rest of the span is the outline.
struct EllipseRow
{
    int left;
    int right;
    int innerLeft;
    int innerRight;
};

// h rows for a box of w by h. A box 2 or fewer pixels wide or high is the rectangle of its box
// (nothing for 1 by 1); the rest is the thin curve through the centres of the edge pixels.
std::vector<EllipseRow> EllipseRows(int w, int h);

} // namespace gdi
