#include "platform/gdi/stretch_rule.h"

#include <cstdint>

namespace gdi
{
namespace
{

// ceil((2i + 1) * num / (2 * den)) - 1: the index whose cell holds the centre of cell i, a
// centre on a boundary going to the lower cell.
int CentreCell(int i, int num, int den)
{
    std::int64_t a = (2 * std::int64_t{i} + 1) * num, b = 2 * std::int64_t{den};
    return static_cast<int>((a + b - 1) / b - 1);
}

} // namespace

std::vector<SourceRange> StretchSourceRanges(int n, int m)
{
    std::vector<SourceRange> ranges;
    if (n <= 0 || m <= 0)
        return ranges;
    if (n >= m)
    {
        for (int d = 0; d < n; d++)
        {
            int s = CentreCell(d, m, n);
            ranges.push_back({s, s});
        }
        return ranges;
    }
    // Shrinking to one pixel leaves the last source pixel out.
    if (n == 1)
        return {{0, m - 2}};
    ranges.assign(n, SourceRange{m, -1});
    for (int s = 0; s < m; s++)
    {
        auto& r = ranges[CentreCell(s, n, m)];
        r.first = r.first < s ? r.first : s;
        r.last = s;
    }
    return ranges;
}

} // namespace gdi
