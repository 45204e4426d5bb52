/*
 * Pins down the arithmetic behind the board: degrees to radians, the distance between integer
 * points, and the turning of a point about a centre with its rounding. Results are compared
 * exactly, so even a reordered floating-point expression can make a test fail.
 */
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <climits>

// The exact comparison fixes the last bit of each result. Negative angles keep their sign, which
// turning the other way relies on.
TEST(Geometry, DegToRadMultipliesByPiOver180)
{
    EXPECT_EQ(DegToRad(180.0), 3.141592653589793);
    EXPECT_EQ(DegToRad(5.0), 0.08726646259971647);
    EXPECT_EQ(DegToRad(-90.0), -1.5707963267948966);
    EXPECT_EQ(DegToRad(0.0), 0.0);
}

struct DistanceCase
{
    const char* name;
    int x1, y1, x2, y2;
    double expected;
};

using test_support::PrintTo;

class GeometryDistance : public ::testing::TestWithParam<DistanceCase>
{
};

TEST_P(GeometryDistance, IsEuclideanBothWays)
{
    const DistanceCase& c = GetParam();
    EXPECT_EQ(Distance(c.x1, c.y1, c.x2, c.y2), c.expected);
    // Swapping the points flips the sign of both differences, which squaring must cancel.
    EXPECT_EQ(Distance(c.x2, c.y2, c.x1, c.y1), c.expected);
}

// INT_MAX - INT_MIN is 4294967295, which a double holds exactly but a 32-bit int cannot. The
// differences must be widened before they are subtracted.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryDistance,
    ::testing::Values(DistanceCase{"ThreeFourFive", 0, 0, 3, 4, 5.0},
                      DistanceCase{"SamePoint", 7, -7, 7, -7, 0.0},
                      DistanceCase{"Negative", -10, -20, -10, 5, 25.0},
                      // 32-bit differences would overflow here.
                      DistanceCase{"ExtremeX", INT_MIN, 0, INT_MAX, 0, 4294967295.0},
                      DistanceCase{"ExtremeY", 0, INT_MAX, 0, INT_MIN, 4294967295.0}),
    test_support::ByName());

struct RotateCase
{
    const char* name;
    int cx, cy;
    int x, y;
    double degrees;
    POINT expected;
};

class RotatorTurn : public ::testing::TestWithParam<RotateCase>
{
};

// Each coordinate is rounded by adding 0.5 and converting to int. That rounds to nearest for
// positive results, but the conversion cuts negative ones toward zero.
TEST_P(RotatorTurn, RoundsHalvesUpAndTruncatesNegatives)
{
    const RotateCase& c = GetParam();
    CRotator r;
    r.SetCenter(c.cx, c.cy);
    EXPECT_EQ(r.RotatePoint(c.x, c.y, c.degrees), c.expected);
}

// Y grows downwards, so a positive angle is clockwise on screen: a quarter turn takes the point
// right of the centre to the one below it. In the last case -3 + 0.5 = -2.5 becomes -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RotatorTurn,
    ::testing::Values(RotateCase{"FiveClockwise", 200, 200, 300, 200, 5.0, {300, 209}},
                      RotateCase{"FiveCounterClockwise", 200, 200, 300, 200, -5.0, {300, 191}},
                      RotateCase{"QuarterTurnDown", 200, 200, 300, 200, 90.0, {200, 300}},
                      RotateCase{"HalfTurn", 200, 200, 300, 200, 180.0, {100, 200}},
                      RotateCase{"NoTurn", 3, 4, 10, 20, 0.0, {10, 20}},
                      // -10 + 0.5 truncates toward zero to -9, not down to -10.
                      RotateCase{"NegativeResultTruncatesUp", 0, 0, -10, -3, 0.0, {-9, -2}}),
    test_support::ByName());

// Without SetCenter the turn is about (0, 0), so (100, 0) goes to (0, 100).
TEST(Rotator, CentreStartsAtTheOrigin)
{
    CRotator r;
    EXPECT_EQ(r.RotatePoint(100, 0, 90.0), (POINT{0, 100}));
}
