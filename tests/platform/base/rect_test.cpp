/*
 * Checks the rectangle functions, in which the right and bottom edges lie outside the rectangle.
 */
#include "platform/base/rect.h"

#include <gtest/gtest.h>

TEST(Rect, IntersectionOfTouchingRectanglesIsEmptyAndZeroed)
{
    // The result starts with non-zero values, so the test can see it being zeroed when a and b
    // merely touch at x = 10.
    RECT a{0, 0, 10, 10}, b{10, 0, 20, 10}, r{1, 2, 3, 4};
    EXPECT_EQ(IntersectRect(&r, &a, &b), FALSE);
    EXPECT_EQ(r, (RECT{0, 0, 0, 0}));

    RECT c{5, 5, 15, 15};
    EXPECT_EQ(IntersectRect(&r, &a, &c), TRUE);
    EXPECT_EQ(r, (RECT{5, 5, 10, 10}));
}

TEST(Rect, EmptinessAndPointsUseExclusiveRightAndBottom)
{
    RECT r{10, 20, 30, 40};
    EXPECT_EQ(PtInRect(&r, POINT{10, 20}), 1);
    EXPECT_EQ(PtInRect(&r, POINT{29, 39}), 1);
    EXPECT_EQ(PtInRect(&r, POINT{30, 39}), 0);
    EXPECT_EQ(PtInRect(&r, POINT{29, 40}), 0);
    EXPECT_EQ(PtInRect(&r, POINT{9, 20}), 0);

    // No height, and a right edge left of the left one: both count as empty.
    RECT flat{0, 0, 5, 0}, inverted{5, 5, 4, 9};
    EXPECT_EQ(IsRectEmpty(&flat), 1);
    EXPECT_EQ(IsRectEmpty(&inverted), 1);
    EXPECT_EQ(IsRectEmpty(&r), 0);
}

TEST(Rect, InflateGrowsEverySideAndUnionSkipsEmptyRectangles)
{
    RECT r;
    SetRect(&r, 100, 100, 100, 100);
    InflateRect(&r, 15, 15);
    EXPECT_EQ(r, (RECT{85, 85, 115, 115}));

    // The empty rectangle lies at the origin; counting it would stretch the union to (0, 0).
    RECT empty{}, u;
    EXPECT_EQ(UnionRect(&u, &empty, &r), TRUE);
    EXPECT_EQ(u, r);
    RECT other{0, 200, 10, 210};
    UnionRect(&u, &r, &other);
    EXPECT_EQ(u, (RECT{0, 85, 115, 210}));
}
