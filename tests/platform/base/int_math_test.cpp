/*
 * Checks int arithmetic at the ends of its range, where plain operators would overflow. The
 * saturating functions answer the nearest limit, CheckedToInt answers no value, and TruncToInt
 * gives a defined result for every kind of double tried here, NaN included.
 */
#include "platform/base/int_math.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

struct IntCase
{
    const char* name;
    // A pointer to the function under test, so that one table covers addition, subtraction and
    // midpoint.
    int (*op)(int, int);
    int a, b, expected;
};
using test_support::PrintTo;

class SaturatingOps : public ::testing::TestWithParam<IntCase>
{
};

TEST_P(SaturatingOps, GivesTheExactResultOrTheNearestEndOfTheRange)
{
    const IntCase& c = GetParam();
    EXPECT_EQ(c.op(c.a, c.b), c.expected);
}

// Midpoint drops the fraction towards zero: 11 and 402 give 206, and -7 and 0 give -3. Two maxima
// have a sum too large for an int, yet their midpoint is the maximum itself. The two ends of the
// range sum to -1, whose half truncates to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SaturatingOps,
    ::testing::Values(IntCase{"AddInRange", SaturatingAdd, 200, -5, 195},
                      IntCase{"AddPastMax", SaturatingAdd, INT_MAX - 2, 5, INT_MAX},
                      IntCase{"AddPastMin", SaturatingAdd, INT_MIN + 2, -5, INT_MIN},
                      IntCase{"AddMaxToMin", SaturatingAdd, INT_MAX, INT_MIN, -1},
                      IntCase{"SubInRange", SaturatingSub, 402, 11, 391},
                      IntCase{"SubPastMax", SaturatingSub, INT_MAX, -1, INT_MAX},
                      IntCase{"SubPastMin", SaturatingSub, INT_MIN, 1, INT_MIN},
                      IntCase{"SubWholeRange", SaturatingSub, INT_MAX, INT_MIN, INT_MAX},
                      IntCase{"MidpointPlain", Midpoint, 11, 402, 206},
                      IntCase{"MidpointTowardZero", Midpoint, -7, 0, -3},
                      IntCase{"MidpointOfTheEnds", Midpoint, INT_MAX, INT_MAX, INT_MAX},
                      IntCase{"MidpointWholeRange", Midpoint, INT_MIN, INT_MAX, 0}),
    test_support::ByName());

TEST(IntMath, SaturateAndCheckedNarrowingAgreeInsideTheRangeAndPartAtItsEdges)
{
    // Held in 64 bits so that one past either end can be formed without overflow.
    const std::int64_t kMax = INT_MAX, kMin = INT_MIN;
    EXPECT_EQ(SaturateToInt(kMax), INT_MAX);
    EXPECT_EQ(SaturateToInt(kMax + 1), INT_MAX);
    EXPECT_EQ(SaturateToInt(kMin - 1), INT_MIN);
    EXPECT_EQ(CheckedToInt(kMax), INT_MAX);
    EXPECT_EQ(CheckedToInt(kMin), INT_MIN);
    EXPECT_EQ(CheckedToInt(-1), -1);
    EXPECT_FALSE(CheckedToInt(kMax + 1).has_value());
    EXPECT_FALSE(CheckedToInt(kMin - 1).has_value());
}

TEST(IntMath, TruncToIntTruncatesTowardZeroAndIsDefinedEverywhere)
{
    EXPECT_EQ(TruncToInt(99.9), 99);
    EXPECT_EQ(TruncToInt(-0.5), 0);
    EXPECT_EQ(TruncToInt(-7.9), -7);
    EXPECT_EQ(TruncToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(TruncToInt(std::numeric_limits<double>::infinity()), INT_MAX);
    EXPECT_EQ(TruncToInt(-std::numeric_limits<double>::infinity()), INT_MIN);
    EXPECT_EQ(TruncToInt(1e300), INT_MAX);
    EXPECT_EQ(TruncToInt(-1e300), INT_MIN);
    // Just below the maximum: the fraction is dropped, with no rounding up to 2147483647.
    EXPECT_EQ(TruncToInt(2147483646.9), 2147483646);
}

} // namespace
