/*
 * Checks that TruncToInt drops the fraction, turns NaN into 0 and holds values beyond the int
 * range at its nearest end, where a plain cast would be undefined.
 */
#include "platform/base/truncate.h"

#include <gtest/gtest.h>
#include <limits>

TEST(TruncToInt, TruncatesTowardZeroAndIsDefinedEverywhere)
{
    EXPECT_EQ(TruncToInt(99.9), 99);
    EXPECT_EQ(TruncToInt(-0.5), 0);
    EXPECT_EQ(TruncToInt(-7.9), -7);
    EXPECT_EQ(TruncToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(TruncToInt(std::numeric_limits<double>::infinity()), INT_MAX);
    EXPECT_EQ(TruncToInt(-std::numeric_limits<double>::infinity()), INT_MIN);
    EXPECT_EQ(TruncToInt(1e300), INT_MAX);
    EXPECT_EQ(TruncToInt(-1e300), INT_MIN);
    EXPECT_EQ(TruncToInt(2147483646.9), 2147483646);
}
