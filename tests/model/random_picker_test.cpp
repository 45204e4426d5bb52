/*
 * Checks that CRandomPicker draws distinct values between 0 and an inclusive upper bound from the
 * CrtRand sequence. The tests that expect exact values seed the generator just before picking,
 * since the sequence depends on every draw made earlier on the thread. The others leave the seed
 * alone and check what must hold for any sequence: the count, the bounds and the absence of
 * repeats.
 */
#include "model/random_picker.h"

#include "platform/base/crt_rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>
#include <vector>

namespace
{

// Copies the picks in index order, so a comparison with the result also checks the order in which
// they were drawn.
std::vector<int> Values(const CRandomPicker& p)
{
    std::vector<int> out;
    for (int i = 0; i < p.GetCount(); ++i)
        out.push_back(p.GetAt(i));
    return out;
}

} // namespace

TEST(RandomPicker, HoldsNothingBeforeTheFirstPick)
{
    CRandomPicker p;
    EXPECT_EQ(p.GetCount(), 0);
    EXPECT_EQ(p.GetAt(0), -1);
    EXPECT_EQ(p.GetAt(-1), -1);
}

TEST(RandomPicker, DrawsTheGeneratorsValuesModuloTheRangeInDrawnOrder)
{
    // Seed 1 gives 41, 18467, 6334, 26500, 19169: modulo 401 those are 41, 21, 319, 34, 322.
    CrtSrand(1);
    CRandomPicker p;
    // The first argument is the largest value allowed, not the number of values, which is why 400
    // gives the modulus 401.
    p.Pick(400, 5);
    EXPECT_EQ(Values(p), (std::vector<int>{41, 21, 319, 34, 322}));
    EXPECT_EQ(p.GetAt(5), -1);
}

TEST(RandomPicker, RejectsARepeatAndDrawsAgainForTheSameSlot)
{
    // Seed 1 gives 41, 18467, 6334: modulo 2 that is 1, 1 (a repeat), 0.
    CrtSrand(1);
    CRandomPicker p;
    p.Pick(1, 2);
    EXPECT_EQ(Values(p), (std::vector<int>{1, 0}));
}

TEST(RandomPicker, ZeroCountLeavesNoValues)
{
    CRandomPicker p;
    p.Pick(100, 0);
    EXPECT_EQ(p.GetCount(), 0);
    EXPECT_EQ(p.GetAt(0), -1);
}

TEST(RandomPicker, ASecondPickReplacesTheFirst)
{
    CRandomPicker p;
    // Larger than the second pick in both range and count, so anything left over would show as a
    // third value or as one above 3.
    p.Pick(30000, 10);
    p.Pick(3, 2);
    EXPECT_EQ(p.GetCount(), 2);
    EXPECT_EQ(p.GetAt(2), -1);
    for (int v : Values(p))
        EXPECT_LE(v, 3);
}

class RandomPickerPermutation : public ::testing::TestWithParam<int>
{
};

TEST_P(RandomPickerPermutation, FullRangeYieldsEachValueOnce)
{
    int n = GetParam();
    CRandomPicker p;
    // Asking for all n values of 0 to n - 1 forces redraws until the last missing one turns up.
    p.Pick(n - 1, n);
    std::vector<int> v = Values(p);
    ASSERT_EQ(static_cast<int>(v.size()), n);
    std::sort(v.begin(), v.end());
    std::vector<int> expected(n);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(v, expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RandomPickerPermutation, ::testing::Values(1, 2, 50, 401, 32768),
                         test_support::ByValue());

// More values asked for than exist would redraw forever; the picker draws what exists.
struct ShortRangeCase
{
    const char* name;
    int range;
    int count;
    // The smallest of count, range + 1 and 32768, or 0 when the range or count is negative. A
    // range of 48 holds 49 values, so asking for 50 gives 49.
    int drawn;
};

using test_support::PrintTo;

class RandomPickerShortRange : public ::testing::TestWithParam<ShortRangeCase>
{
};

TEST_P(RandomPickerShortRange, DrawsOnlyTheValuesThatExist)
{
    const ShortRangeCase& c = GetParam();
    CRandomPicker p;
    p.Pick(c.range, c.count);
    ASSERT_EQ(p.GetCount(), c.drawn);
    std::vector<int> v = Values(p);
    // A set drops duplicates, so equal sizes mean that no value was drawn twice.
    EXPECT_EQ(std::set<int>(v.begin(), v.end()).size(), v.size());
    for (int x : v)
    {
        EXPECT_GE(x, 0);
        EXPECT_LE(x, c.range);
    }
    EXPECT_EQ(p.GetAt(c.drawn), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RandomPickerShortRange,
    ::testing::Values(ShortRangeCase{"NegativeRange", -1, 5, 0},
                      ShortRangeCase{"VeryNegativeRange", INT_MIN, 50, 0},
                      ShortRangeCase{"NegativeCount", 10, -3, 0},
                      ShortRangeCase{"SingleValue", 0, 50, 1},
                      ShortRangeCase{"FourValues", 3, 10, 4},
                      ShortRangeCase{"OneShortOfFifty", 48, 50, 49},
                      ShortRangeCase{"LargestRange", INT_MAX, 3, 3},
                      // rand() stops at 32767, so no more distinct values can come out.
                      ShortRangeCase{"BeyondTheGenerator", 40000, 40000, 32768}),
    test_support::ByName());
