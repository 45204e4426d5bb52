#pragma once
// Truncation of a double toward zero to an int, defined for every input: C++'s cast is undefined
// for NaN and for values outside int's range. NaN gives 0; values beyond the range saturate.

#include <climits>
#include <cmath>

constexpr int TruncToInt(double v)
{
    if (v != v)
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(v);
}
