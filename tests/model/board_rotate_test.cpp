// The wheel's turn of the targets about the playfield's centre.
#include "model/board.h"

#include "platform/base/rect.h"

#include <gtest/gtest.h>

struct TurnCase
{
    const char* name;
    RECT view;
    double x, y;
    BOOL clockwise;
    double expectX, expectY;
};

using test_support::PrintTo;

class BoardRotate : public ::testing::TestWithParam<TurnCase>
{
};

TEST_P(BoardRotate, TurnsTheTruncatedCentreFiveDegrees)
{
    const TurnCase& c = GetParam();
    CTargetBoard board; // not playing: leftover targets turn all the same
    board.SetViewRect(c.view);
    CTarget* t = new CTarget;
    t->SetPosition(c.x, c.y);
    board.m_targets.Add(t);
    board.Rotate(c.clockwise);
    EXPECT_EQ(board.m_targets.GetAt(0)->GetX(), c.expectX);
    EXPECT_EQ(board.m_targets.GetAt(0)->GetY(), c.expectY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardRotate,
    ::testing::Values(
        TurnCase{"Clockwise", {0, 0, 400, 400}, 300.0, 200.0, TRUE, 300.0, 209.0},
        TurnCase{"CounterClockwise", {0, 0, 400, 400}, 300.0, 200.0, FALSE, 300.0, 191.0},
        TurnCase{"FractionsDropFirst", {0, 0, 400, 400}, 300.9, 200.7, TRUE, 300.0, 209.0},
        TurnCase{"CentreTruncates", {0, 0, 401, 401}, 300.0, 200.0, TRUE, 300.0, 209.0},
        TurnCase{"AtTheCentre", {0, 0, 400, 400}, 200.0, 200.0, TRUE, 200.0, 200.0}),
    test_support::ByName());

TEST(BoardRotate, WithNoTargetsDoesNothing)
{
    CTargetBoard board;
    board.SetViewRect(RECT{0, 0, 400, 400});
    board.Rotate(TRUE);
    EXPECT_EQ(board.m_targets.GetCount(), 0);
}

TEST(BoardRotate, TurnsEveryTarget)
{
    CTargetBoard board;
    board.SetViewRect(RECT{0, 0, 400, 400});
    for (int y : {200, 100})
    {
        CTarget* t = new CTarget;
        t->SetPosition(y == 200 ? 300 : 200, y);
        board.m_targets.Add(t);
    }
    board.Rotate(TRUE);
    EXPECT_EQ(board.m_targets.GetAt(0)->GetCenter(), (POINT{300, 209}));
    // (200, 100): 100 above the centre turns right: x = 200 + sin 5° * 100 = 208.7 -> 209.
    EXPECT_EQ(board.m_targets.GetAt(1)->GetCenter(), (POINT{209, 100}));
}

// The centre is ((left + right) / 2, (top + bottom) / 2) in ints, truncated toward zero; each
// coordinate is cos a * d - sin a * d' + 0.5 + centre, truncated toward zero. Worked by hand with
// cos 5° = 0.9961947 and sin 5° = 0.0871557.
struct HandTurnCase
{
    const char* name;
    RECT view;
    POINT target;
    BOOL clockwise;
    POINT expected;
};

class BoardRotateByHand : public ::testing::TestWithParam<HandTurnCase>
{
};

TEST_P(BoardRotateByHand, LandsOnTheWorkedPixel)
{
    const HandTurnCase& c = GetParam();
    CTargetBoard board;
    board.SetViewRect(c.view);
    CTarget* t = new CTarget;
    t->SetPosition(static_cast<int>(c.target.x), static_cast<int>(c.target.y));
    board.m_targets.Add(t);
    board.Rotate(c.clockwise);
    const POINT p = board.m_targets.GetAt(0)->GetCenter();
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(board.m_targets.GetAt(0)->GetX(), double(c.expected.x)) << "whole pixels";
}

INSTANTIATE_TEST_SUITE_P(
    Views, BoardRotateByHand,
    ::testing::Values(
        // Centre (240, 220). dx 60: x = 59.772 + 0.5 + 240 = 300.27 -> 300 (299 without the
        // half), y = 5.229 + 0.5 + 220 = 225.73 -> 225.
        HandTurnCase{"EvenWidthEvenHeight", {12, 11, 468, 429}, {300, 220}, TRUE, {300, 225}},
        // dy -60, -5°: x = -5.229 + 0.5 + 240 = 235.27 -> 235, y = -59.772 + 0.5 + 220 -> 160.
        HandTurnCase{"EvenEvenCounterClockwise", {12, 11, 468, 429}, {240, 160}, FALSE, {235, 160}},
        // Centre 240.5 truncates to 240: dx -60, dy 60 give x = -59.772 - 5.229 + 0.5 + 240 =
        // 175.499 -> 175 and y = 59.772 - 5.229 + 0.5 + 220 = 275.04 -> 275.
        HandTurnCase{"Playfield", {12, 11, 469, 429}, {180, 280}, TRUE, {175, 275}},
        // Centre (240, 220) from 240.5 and 220.5: dx -140, dy 80, -5°: x = -139.467 + 6.972 +
        // 0.5 + 240 = 108.006 -> 108, y = 79.696 + 12.202 + 0.5 + 220 = 312.40 -> 312.
        HandTurnCase{"OddWidthOddHeight", {12, 11, 469, 430}, {100, 300}, FALSE, {108, 312}},
        // Centre (-403 / 2, -303 / 2) = (-201, -151), not floored to (-202, -152). dx -189,
        // dy -55: x = -188.281 + 4.794 + 0.5 - 201 = -383.99 -> -383 toward zero, y = -54.791
        // - 16.472 + 0.5 - 151 = -221.76 -> -221.
        HandTurnCase{"NegativeOddSums", {-401, -301, -2, -2}, {-390, -206}, TRUE, {-383, -221}}),
    test_support::ByName());
