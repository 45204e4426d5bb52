#pragma once
// The ellipses of the boxes drawn most recently, kept per thread: a frame draws the same few
// boxes again and again (and the quarters of a ring share one box), so each box is walked once.

#include "platform/gdi/ellipse_rule.h"

#include <cstdint>
#include <vector>

namespace gdi
{

// The outline of the ellipse in a box of w by h counter-clockwise from the positive x axis, in
// doubled coordinates about the centre with y up, each pixel once, into points (its memory
// kept). Boxes 2 or fewer pixels across walk the same quarter (it may hold some of their pixels
// twice, and leave others out).
void EllipseOutline(std::int64_t w, std::int64_t h, std::vector<EllipsePoint>& points);

class EllipseCache
{
public:
    static constexpr std::size_t kSlots = 16;
    // Boxes with a side longer than this are not kept.
    static constexpr std::int64_t kLargestKept = 4096;
    static bool Keeps(std::int64_t w, std::int64_t h)
    {
        return w > 0 && h > 0 && w <= kLargestKept && h <= kLargestKept;
    }

    // All h rows of the ellipse of a kept box, as EllipseRows gives them.
    const std::vector<EllipseRow>& Rows(std::int64_t w, std::int64_t h);
    // The outline of the box's ellipse in order, as EllipseOutline gives it; a box not kept is
    // worked out again at each call. Valid until the next call.
    const std::vector<EllipsePoint>& Outline(std::int64_t w, std::int64_t h);
    // The same pixels as box-relative columns and rows, for a kept box.
    struct Pixel
    {
        std::int32_t x, y;
    };
    const std::vector<Pixel>& OutlinePixels(std::int64_t w, std::int64_t h);

    static EllipseCache& ForThread();

private:
    struct Shape
    {
        std::int64_t w = 0, h = 0;
        bool hasRows = false, hasOutline = false, hasPixels = false;
        std::vector<EllipseRow> rows;
        std::vector<EllipsePoint> outline;
        std::vector<Pixel> pixels;
        std::uint64_t used = 0;
    };
    // The slot of the box, the least recently used one taken over when none holds it.
    Shape& Find(std::int64_t w, std::int64_t h);

    Shape m_slots[kSlots];
    Shape m_unkept;
    std::uint64_t m_clock = 0;
};

} // namespace gdi
