// The source cells of a stretched transfer, in exact integer arithmetic.

#include "platform/gdi/stretch_rule.h"

namespace gdi
{
namespace
{

// ceil((2i + 1) * num / (2 * den)) - 1: the cell of den cells over num that holds the centre of
// cell i of num, a centre on a boundary going to the lower cell.
std::int64_t CentreCell(std::int64_t i, std::int64_t num, std::int64_t den)
{
    const __int128 a = (2 * __int128{i} + 1) * num, b = 2 * __int128{den};
    return static_cast<std::int64_t>((a + b - 1) / b - 1);
}

// The first source index s (of m) that lands on destination index d (of n < m) or later: the
// smallest s with (2s + 1) n > 2 m d.
std::int64_t FirstLanding(std::int64_t d, std::int64_t n, std::int64_t m)
{
    const __int128 t = 2 * __int128{m} * d - n;
    return t < 0 ? 0 : static_cast<std::int64_t>(t / (2 * __int128{n})) + 1;
}

} // namespace

SourceRange StretchSourceRange(std::int64_t d, std::int64_t n, std::int64_t m, bool mirrored)
{
    if (n >= m)
    {
        const std::int64_t s = CentreCell(d, m, n);
        return {s, s};
    }
    if (n == 1)
        return {0, mirrored ? m - 1 : m - 2};
    return {FirstLanding(d, n, m), FirstLanding(d + 1, n, m) - 1};
}

} // namespace gdi
