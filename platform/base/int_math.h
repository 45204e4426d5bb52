#pragma once
// Integer arithmetic that is defined for every input: sums and differences held to int's range,
// a midpoint that cannot overflow, a checked narrowing, and a double truncated to int. Sprites
// and rectangles far outside the screen still get defined coordinates from these.

#include <climits>
#include <cstdint>
#include <optional>

// v held to int's range.
constexpr int SaturateToInt(std::int64_t v)
{
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// v when it fits an int; nothing otherwise.
constexpr std::optional<int> CheckedToInt(std::int64_t v)
{
    if (v < INT_MIN || v > INT_MAX)
        return std::nullopt;
    return static_cast<int>(v);
}

// a + b and a - b, saturated to int.
constexpr int SaturatingAdd(int a, int b)
{
    return SaturateToInt(std::int64_t{a} + b);
}
constexpr int SaturatingSub(int a, int b)
{
    return SaturateToInt(std::int64_t{a} - b);
}

// (a + b) / 2 truncated toward zero; it always fits.
constexpr int Midpoint(int a, int b)
{
    return static_cast<int>((std::int64_t{a} + b) / 2);
}

// v truncated toward zero. C++'s cast is undefined for NaN and for values outside int's range:
// NaN gives 0, values beyond the range saturate.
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
