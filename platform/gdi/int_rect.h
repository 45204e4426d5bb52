#pragma once
// The value types our drawing code measures with: a rectangle of pixels and a run of pixels in
// one row. Coordinates are 64-bit, so that a box made of any int arguments, grown by any pen
// width, keeps exact edges.

#include "platform/base/types.h"

#include <algorithm>
#include <cstdint>

namespace gdi
{

// The pixels [left, right) x [top, bottom); empty when it holds none.
struct IntRect
{
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    static constexpr IntRect from(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    // GDI takes a box given right to left or bottom to top as the same box.
    static constexpr IntRect normalised(std::int64_t l, std::int64_t t, std::int64_t r,
                                        std::int64_t b)
    {
        return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
    }

    constexpr std::int64_t width() const { return right - left; }
    constexpr std::int64_t height() const { return bottom - top; }
    constexpr bool is_empty() const { return right <= left || bottom <= top; }
    constexpr bool contains(std::int64_t x, std::int64_t y) const
    {
        return x >= left && x < right && y >= top && y < bottom;
    }
    constexpr IntRect intersected(const IntRect& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    constexpr IntRect translated(std::int64_t dx, std::int64_t dy) const
    {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    // Grown by d on every side; a negative d shrinks it.
    constexpr IntRect inflated(std::int64_t d) const
    {
        return {left - d, top - d, right + d, bottom + d};
    }
};

// The pixels x0 to x1 of one row, both included; empty when x0 > x1.
struct Span
{
    std::int64_t x0 = 1;
    std::int64_t x1 = 0;

    constexpr bool is_empty() const { return x0 > x1; }
    constexpr Span intersected(Span o) const { return {std::max(x0, o.x0), std::min(x1, o.x1)}; }
};

} // namespace gdi
