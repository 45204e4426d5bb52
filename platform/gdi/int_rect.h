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

    static constexpr IntRect From(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    // GDI takes a box given right to left or bottom to top as the same box.
    static constexpr IntRect Normalised(std::int64_t l, std::int64_t t, std::int64_t r,
                                        std::int64_t b)
    {
        return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
    }

    constexpr std::int64_t Width() const { return right - left; }
    constexpr std::int64_t Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(std::int64_t x, std::int64_t y) const
    {
        return x >= left && x < right && y >= top && y < bottom;
    }
    constexpr IntRect Intersected(const IntRect& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    constexpr IntRect Translated(std::int64_t dx, std::int64_t dy) const
    {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    // Grown by d on every side; a negative d shrinks it.
    constexpr IntRect Inflated(std::int64_t d) const
    {
        return {left - d, top - d, right + d, bottom + d};
    }
};

// The pixels [left, right) of one row, as an IntRect's columns; empty when it holds none.
struct Span
{
    std::int64_t left = 0;
    std::int64_t right = 0;

    constexpr std::int64_t Width() const { return right - left; }
    constexpr bool IsEmpty() const { return right <= left; }
    constexpr Span Intersected(Span o) const
    {
        return {std::max(left, o.left), std::min(right, o.right)};
    }
    constexpr Span Translated(std::int64_t dx) const { return {left + dx, right + dx}; }
    constexpr bool operator==(const Span&) const = default;
};

} // namespace gdi
