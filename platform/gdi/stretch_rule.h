#pragma once
// Which source pixels make each destination pixel of StretchBlt in the default stretch mode,
// along one axis.

#include <cstdint>

namespace gdi
{

// The source indices [first, last] combined (by AND) into one destination pixel.
struct SourceRange
{
    std::int64_t first;
    std::int64_t last;
};

// The source indices, counted from the source's origin pixel, that make destination index d
// (0 <= d < n, counted from the destination's origin pixel) when m source pixels are stretched
// over n (both positive). Growing, each destination pixel takes the source pixel whose cell
// holds its centre; shrinking, each source pixel lands on the destination pixel whose cell holds
// its centre, and a destination pixel combines all that land on it (to one pixel: all but the
// last, or all of them when either extent of the axis is negative, mirrored says which). A
// negative extent mirrors: index i is then the pixel origin - i.
SourceRange StretchSourceRange(std::int64_t d, std::int64_t n, std::int64_t m, bool mirrored);

} // namespace gdi
