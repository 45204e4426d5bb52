#pragma once
// Which pixels a shape covers: one function per rule, so that each can be checked and replaced
// on its own. The shapes and transfers draw whatever these answer.

#include "platform/gdi/int_rect.h"

#include <cstdint>

namespace gdi
{

// The pixels of row y inside the box; empty outside it.
Span RectangleRow(const IntRect& box, std::int64_t y);

// The pixels of row y inside the ellipse inscribed in the box: those whose centre lies inside
// the ellipse through the box's outer edges, mirror-symmetric both ways.
Span EllipseRow(const IntRect& box, std::int64_t y);

// An arc's angular extent about the centre of its box: counter-clockwise from the radial through
// the start point up to, not including, the radial through the end point; equal radials make
// the whole turn. Points are in doubled coordinates (2x + 1 is a pixel's centre).
class ArcSweep
{
public:
    ArcSweep(const IntRect& box, std::int64_t x2Start, std::int64_t y2Start, std::int64_t x2End,
             std::int64_t y2End);
    bool Contains(std::int64_t x2, std::int64_t y2) const;

private:
    struct Vec
    {
        std::int64_t x, y;
    };
    Vec Direction(std::int64_t x2, std::int64_t y2) const;
    bool FirstHalf(Vec v) const;

    std::int64_t m_cx2, m_cy2;
    Vec m_s, m_e;
    bool m_full;
    bool m_eFirstHalf;
};

// Which source index destination index i reads when srcLen pixels are stretched over dstLen
// (both positive): the one nearest the destination pixel's centre, counted from the far end
// when mirrored.
std::int64_t StretchSource(std::int64_t i, std::int64_t dstLen, std::int64_t srcLen, bool mirror);

} // namespace gdi
