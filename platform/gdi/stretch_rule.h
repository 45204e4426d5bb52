#pragma once
// Which source pixels make each destination pixel of StretchBlt in the default stretch mode,
// along one axis.

#include <vector>

namespace gdi
{

// The source indices [first, last] combined (by AND) into one destination pixel.
struct SourceRange
{
    int first;
    int last;
};

// For each of the n destination indices, counted from the destination's origin pixel, the
// range of the m source indices, counted from the source's origin pixel, that land on it.
// A negative extent mirrors: index i is then the pixel origin - i.
std::vector<SourceRange> StretchSourceRanges(int n, int m);

} // namespace gdi
