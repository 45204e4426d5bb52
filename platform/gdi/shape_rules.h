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
    // Whether the sweep holds the point. Products of directions are taken in T: 64 bits are
    // exact when FitsInt64() and the point lies within 2^30 of the origin, 128 bits always.
    template <class T = __int128> bool Contains(std::int64_t x2, std::int64_t y2) const
    {
        return m_full || ContainsAs<T>(Direction(x2, y2));
    }
    bool FitsInt64() const { return m_narrow; }

private:
    struct Vec
    {
        std::int64_t x, y;
    };
    Vec Direction(std::int64_t x2, std::int64_t y2) const
    {
        Vec v{x2 - m_cx2, m_cy2 - y2};
        return v.x == 0 && v.y == 0 ? Vec{1, 0} : v;
    }
    template <class T> static T Cross(Vec a, Vec b) { return T(a.x) * b.y - T(a.y) * b.x; }
    template <class T> static T Dot(Vec a, Vec b) { return T(a.x) * b.x + T(a.y) * b.y; }
    // Within [s, s + 180 degrees).
    template <class T> bool FirstHalf(Vec v) const
    {
        const T c = Cross<T>(m_s, v);
        return c > 0 || (c == 0 && Dot<T>(m_s, v) > 0);
    }
    template <class T> bool ContainsAs(Vec v) const
    {
        const bool h = FirstHalf<T>(v);
        return (h && !m_eFirstHalf) || (h == m_eFirstHalf && Cross<T>(v, m_e) > 0);
    }

    std::int64_t m_cx2, m_cy2;
    Vec m_s, m_e;
    bool m_full;
    bool m_eFirstHalf;
    bool m_narrow; // the centre and both radials lie within 2^30 of the origin
};

// Directions are taken about the box's centre with y pointing up. Their cross and dot products
// are taken in 128 bits unless everything is near enough the origin for 64: a box near the ends
// of the coordinates and a start point at the other end do not fit a 64-bit product.
inline ArcSweep::ArcSweep(const IntRect& box, std::int64_t x2Start, std::int64_t y2Start,
                          std::int64_t x2End, std::int64_t y2End)
    : m_cx2(box.left + box.right), m_cy2(box.top + box.bottom)
{
    m_s = Direction(x2Start, y2Start);
    m_e = Direction(x2End, y2End);
    m_full = Cross<__int128>(m_s, m_e) == 0 && Dot<__int128>(m_s, m_e) > 0;
    m_eFirstHalf = FirstHalf<__int128>(m_e);
    constexpr std::int64_t kNarrow = std::int64_t{1} << 30;
    auto near = [](std::int64_t v) { return v > -kNarrow && v < kNarrow; };
    m_narrow =
        near(m_cx2) && near(m_cy2) && near(m_s.x) && near(m_s.y) && near(m_e.x) && near(m_e.y);
}

// Which source index destination index i reads when srcLen pixels are stretched over dstLen
// (both positive): the one nearest the destination pixel's centre, counted from the far end
// when mirrored.
std::int64_t StretchSource(std::int64_t i, std::int64_t dstLen, std::int64_t srcLen, bool mirror);

} // namespace gdi
