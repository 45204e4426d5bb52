/*
 * Checks the geometry and movement of CSprite and of the kinds derived from it. A sprite keeps its
 * centre as doubles and its size as ints; GetRect and GetCenter turn these into whole pixels,
 * while the edge getters keep the fractions. Overlaps works on the pixel rectangles and DistanceTo
 * on the exact positions, both asking the other sprite through virtual getters. The movement tests
 * compare doubles for equality, which works because their values are exact in binary.
 */
#include "model/sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

namespace
{

// Reaches the fields that only the sprite's own operations write.
class ProbeSprite : public CSprite
{
public:
    // Acceleration and step sizes have no public setter in CSprite, so the tests of Advance and of
    // the steps set them here.
    void SetAcceleration(double ax, double ay)
    {
        m_dAX = ax;
        m_dAY = ay;
    }
    void SetSteps(double sx, double sy)
    {
        m_dStepX = sx;
        m_dStepY = sy;
    }
    double AX() const { return m_dAX; }
    double AY() const { return m_dAY; }
    double StepX() const { return m_dStepX; }
    double StepY() const { return m_dStepY; }
};

// A sprite whose rectangle and position are whatever the test says, to show that other
// sprites reach them through the virtual getters.
class FixedSprite : public CSprite
{
public:
    RECT rc{0, 0, 0, 0};
    double x = 0.0;
    double y = 0.0;
    RECT GetRect() const override { return rc; }
    double GetX() const override { return x; }
    double GetY() const override { return y; }
};

// Takes the base class, so one set of checks serves every kind. The rectangle follows from the
// size: half of 10 is 5 on each side of the origin.
void ExpectDefaults(const CSprite& s)
{
    EXPECT_EQ(s.GetX(), 0.0);
    EXPECT_EQ(s.GetY(), 0.0);
    EXPECT_EQ(s.GetWidth(), 10);
    EXPECT_EQ(s.GetHeight(), 10);
    EXPECT_EQ(s.m_dVX, 0.0);
    EXPECT_EQ(s.m_dVY, 0.0);
    EXPECT_EQ(s.GetRect(), (RECT{-5, -5, 5, 5}));
    EXPECT_EQ(s.GetCenter(), (POINT{0, 0}));
}

} // namespace

TEST(Sprite, EveryKindStartsAtTheOriginTenByTenAndStill)
{
    ExpectDefaults(CSprite());
    ExpectDefaults(CBall());
    ExpectDefaults(CTarget());
    ExpectDefaults(CRipple());

    ProbeSprite p;
    EXPECT_EQ(p.AX(), 0.0);
    EXPECT_EQ(p.AY(), 0.0);
    EXPECT_EQ(p.StepX(), 1.0);
    EXPECT_EQ(p.StepY(), 1.0);
}

TEST(Sprite, KindsAreDeletedThroughTheBase)
{
    // The lists own their sprites through base pointers: the derived part must be destroyed too.
    static int s_nDerivedGone = 0;
    struct CountedRipple : CRipple
    {
        ~CountedRipple() override
        {
            ++s_nDerivedGone;
        } // no override: a fault must fail, not break the build
    };
    // The counter is static because a local class cannot use the function's automatic variables.
    // It therefore keeps its value when the test is repeated in one process, and must be cleared
    // first.
    s_nDerivedGone = 0;
    std::unique_ptr<CSprite> p = std::make_unique<CountedRipple>();
    p.reset();
    EXPECT_EQ(s_nDerivedGone, 1);
    EXPECT_TRUE(std::has_virtual_destructor_v<CSprite>);
}

struct RectCase
{
    const char* name;
    double x, y;
    int w, h;
    RECT rect;
    POINT center;
};

using test_support::PrintTo;

class SpriteRect : public ::testing::TestWithParam<RectCase>
{
};

// The position is truncated first, then half the size, rounded down, is taken off and added. At
// 99.9 with width 20 the centre is 99 and the rectangle runs from 89 to 109.
TEST_P(SpriteRect, TruncatesTowardZeroAndHalvesTheSize)
{
    const RectCase& c = GetParam();
    CSprite s;
    s.SetPosition(c.x, c.y);
    s.SetSize(c.w, c.h);
    EXPECT_EQ(s.GetRect(), c.rect);
    EXPECT_EQ(s.GetCenter(), c.center);
}

// An odd size loses a pixel because 15 / 2 is 7, giving 93 to 107, only 14 wide. Size 1 halves to
// 0 and leaves an empty rectangle. For the huge positions the centre is held at the end of the int
// range and the edge beyond it is held there too, instead of wrapping round. The lowest int is
// written as -2147483647 - 1 because 2147483648 does not fit in an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteRect,
    ::testing::Values(
        RectCase{"Fractions", 99.9, -0.5, 20, 20, {89, -10, 109, 10}, {99, 0}},
        RectCase{"OddSizeLosesAPixel", 100.0, 100.0, 15, 15, {93, 93, 107, 107}, {100, 100}},
        RectCase{"NegativeTruncatesUp", -7.9, -3.2, 11, 4, {-12, -5, -2, -1}, {-7, -3}},
        RectCase{"SizeOneIsEmpty", 4.0, 4.0, 1, 1, {4, 4, 4, 4}, {4, 4}},
        RectCase{"NaNPositionIsZero", std::nan(""), std::nan(""), 10, 10, {-5, -5, 5, 5}, {0, 0}},
        RectCase{"HugePositionSaturates",
                 1e300,
                 -1e300,
                 10,
                 10,
                 {2147483647 - 5, -2147483647 - 1, 2147483647, -2147483647 - 1 + 5},
                 {2147483647, -2147483647 - 1}}),
    test_support::ByName());

TEST(Sprite, EdgesAreExactHalves)
{
    CSprite s;
    s.SetPosition(100.0, 50.0);
    s.SetSize(15, 7);
    // The edges are computed in doubles: 100 - 7.5 is 92.5, where GetRect would answer 93.
    EXPECT_EQ(s.GetLeft(), 92.5);
    EXPECT_EQ(s.GetRight(), 107.5);
    EXPECT_EQ(s.GetTop(), 46.5);
    EXPECT_EQ(s.GetBottom(), 53.5);
}

struct OverlapCase
{
    const char* name;
    double dx;
    int size;
    bool overlaps;
};

class SpriteOverlap : public ::testing::TestWithParam<OverlapCase>
{
};

TEST_P(SpriteOverlap, NeedsASharedPixel)
{
    const OverlapCase& c = GetParam();
    CSprite a, b;
    a.SetPosition(50.0, 20.0);
    // Only x differs, so the two rectangles share their whole height and the width alone decides.
    b.SetPosition(50.0 + c.dx, 20.0);
    a.SetSize(c.size, c.size);
    b.SetSize(c.size, c.size);
    EXPECT_EQ(a.Overlaps(&b), c.overlaps ? TRUE : FALSE);
    EXPECT_EQ(b.Overlaps(&a), c.overlaps ? TRUE : FALSE);
}

// At size 10 the first sprite covers 45 to 55, the right edge excluded. An offset of 10 starts the
// second at 55, so they only touch; an offset of 9 starts it at 54, which is shared. Sizes 1 and 0
// both give empty rectangles, which overlap nothing, even in the same place.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteOverlap,
                         ::testing::Values(OverlapCase{"TouchingEdges", 10.0, 10, false},
                                           OverlapCase{"OnePixelShared", 9.0, 10, true},
                                           OverlapCase{"SamePlace", 0.0, 10, true},
                                           OverlapCase{"WidthOneSamePlace", 0.0, 1, false},
                                           OverlapCase{"WidthZeroSamePlace", 0.0, 0, false}),
                         test_support::ByName());

TEST(Sprite, OverlapsAndDistanceAskTheOtherThroughItsVirtualGetters)
{
    CSprite s; // (-5, -5, 5, 5) at the origin
    FixedSprite f;
    f.SetPosition(1000.0, 1000.0); // fields far away; the overrides say otherwise
    f.rc = RECT{4, 4, 20, 20};
    f.x = 3.0;
    f.y = 4.0;
    // The overriding rectangle starts at 4 and this sprite's ends at 5, so pixel 4 is shared. The
    // overriding position (3, 4) is 5 away from the origin.
    EXPECT_EQ(s.Overlaps(&f), TRUE);
    EXPECT_EQ(s.DistanceTo(&f), 5.0);
}

TEST(Sprite, AdvanceMovesBeforeAccelerating)
{
    ProbeSprite s;
    s.m_dVX = 3.0;
    s.m_dVY = 4.0;
    s.SetAcceleration(0.0, 1.0);
    // The position takes the old velocity, then the velocity takes the acceleration: y becomes 4
    // and the speed 5. In the other order y would already be 5 here.
    s.Advance();
    EXPECT_EQ(s.GetX(), 3.0);
    EXPECT_EQ(s.GetY(), 4.0);
    EXPECT_EQ(s.m_dVX, 3.0);
    EXPECT_EQ(s.m_dVY, 5.0);
    s.Advance();
    EXPECT_EQ(s.GetX(), 6.0);
    EXPECT_EQ(s.GetY(), 9.0);
    EXPECT_EQ(s.m_dVX, 3.0);
    EXPECT_EQ(s.m_dVY, 6.0);
}

TEST(Sprite, DistanceIsSymmetricAndZeroInPlace)
{
    CSprite a, b, c;
    b.SetPosition(3.0, 4.0);
    EXPECT_EQ(a.DistanceTo(&b), 5.0);
    EXPECT_EQ(b.DistanceTo(&a), 5.0);
    EXPECT_EQ(a.DistanceTo(&c), 0.0);
}

TEST(Sprite, StepsUseTheirOwnAxisSizes)
{
    ProbeSprite s;
    s.SetPosition(10.0, 10.0);
    // Moves one step right and one step down, since y grows downwards.
    s.StepBoth();
    EXPECT_EQ(s.GetX(), 11.0);
    EXPECT_EQ(s.GetY(), 11.0);
    s.StepLeft();
    s.StepUp();
    EXPECT_EQ(s.GetX(), 10.0);
    EXPECT_EQ(s.GetY(), 10.0);

    // Different sizes for the two axes, so a step that used the wrong one would show: 10 becomes
    // 12 across and 13 down.
    s.SetSteps(2.0, 3.0);
    s.StepRight();
    EXPECT_EQ(s.GetX(), 12.0);
    s.StepDown();
    EXPECT_EQ(s.GetY(), 13.0);
    s.StepLeft();
    s.StepUp();
    EXPECT_EQ(s.GetX(), 10.0);
    EXPECT_EQ(s.GetY(), 10.0);
    s.StepBoth();
    EXPECT_EQ(s.GetX(), 12.0);
    EXPECT_EQ(s.GetY(), 13.0);
}

TEST(Sprite, SettersWriteTheirOwnField)
{
    CSprite s;
    s.SetPosition(7, -3);
    EXPECT_EQ(s.GetX(), 7.0);
    EXPECT_EQ(s.GetY(), -3.0);
    s.SetX(1.25);
    EXPECT_EQ(s.GetX(), 1.25);
    EXPECT_EQ(s.GetY(), -3.0);
    s.SetY(2.5);
    EXPECT_EQ(s.GetY(), 2.5);
    // Adds to the position instead of replacing it: 1.25 + 0.75 and 2.5 - 0.5 both give 2.
    s.Offset(0.75, -0.5);
    EXPECT_EQ(s.GetX(), 2.0);
    EXPECT_EQ(s.GetY(), 2.0);
    s.SetWidth(30);
    EXPECT_EQ(s.GetWidth(), 30);
    EXPECT_EQ(s.GetHeight(), 10);
    s.SetHeight(40);
    EXPECT_EQ(s.GetHeight(), 40);
    EXPECT_EQ(s.GetWidth(), 30);
}

TEST(Ripple, GrowsFivePixelsEachWay)
{
    CRipple r;
    r.Grow();
    r.Grow();
    r.Grow();
    EXPECT_EQ(r.GetWidth(), 25);
    EXPECT_EQ(r.GetHeight(), 25);
    RECT rc = r.GetRect();
    // The width is 10 + 3 * 5 = 25, but its half is 12 on each side, so the rectangle is 24 wide.
    EXPECT_EQ(rc.right - rc.left, 24);
}

TEST(Ripple, GrowthStopsAtTheLargestSize)
{
    CRipple r;
    // Two below the maximum, so adding 5 would overflow a plain int; the size must stop at the
    // maximum.
    r.SetSize(std::numeric_limits<int>::max() - 2, std::numeric_limits<int>::max() - 2);
    r.Grow();
    EXPECT_EQ(r.GetWidth(), std::numeric_limits<int>::max());
    EXPECT_EQ(r.GetHeight(), std::numeric_limits<int>::max());
}
