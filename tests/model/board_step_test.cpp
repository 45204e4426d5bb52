// One tick of a stage: the ball's move, hits, bounces and rings, and when a stage is lost.
#include "board_probe.h"

#include "platform/base/rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A board with a 400-pixel playfield at the origin and the ball ready to be placed by hand.
class StepTest : public ::testing::Test
{
protected:
    // The sizes set the hit distance used throughout: half the ball's 20 plus half a target's 50
    // is 10 + 25 = 35. A test that changes either size must work out its positions again.
    void SetUp() override
    {
        board.SetViewRect(RECT{0, 0, 400, 400});
        board.m_ball.SetSize(20, 20);
    }
    // Coordinates are the ball's centre. Leaving out the velocity sets it to zero, so a test that
    // places the ball a second time also drops whatever speed a bounce left behind.
    void PlaceBall(double x, double y, double vx = 0.0, double vy = 0.0)
    {
        board.m_ball.SetPosition(x, y);
        board.m_ball.m_dVX = vx;
        board.m_ball.m_dVY = vy;
    }
    // The target is handed to the board's list, which deletes it on a hit or when the board goes
    // away, so tests must not keep or delete the pointer. Insertion order is also the order in
    // which targets are tested.
    void AddTarget(double x, double y)
    {
        CTarget* t = new CTarget;
        t->SetPosition(x, y);
        t->SetSize(50, 50);
        board.m_targets.Add(t);
    }

    CTargetBoard board;
};
} // namespace

// The ball moves first, then is tested: centre distances below 35.0 hit a 50-pixel target.
struct ThresholdCase
{
    const char* name;
    double ballX, ballY, vy;
    bool hits;
};

using test_support::PrintTo;

class StepThreshold : public StepTest, public ::testing::WithParamInterface<ThresholdCase>
{
};

TEST_P(StepThreshold, HitsOnlyCloserThanHalfTheWidths)
{
    const ThresholdCase& c = GetParam();
    PlaceBall(c.ballX, c.ballY, 0.0, c.vy);
    AddTarget(100.0, 100.0);
    board.Step();
    // One hit shows in both lists: the target leaves and a ring appears. Checking both catches a
    // step that does only half of the exchange.
    EXPECT_EQ(board.m_targets.GetCount(), c.hits ? 0 : 1);
    EXPECT_EQ(board.m_ripples.GetCount(), c.hits ? 1 : 0);
}

// ExactlyDiagonal is 21 across and 28 down, a distance of exactly 35, so it misses. The moving
// cases end at y = 65 (distance 35, a miss) and y = 66 (distance 34, a hit), although both start
// outside.
INSTANTIATE_TEST_SUITE_P(Cases, StepThreshold,
                         ::testing::Values(ThresholdCase{"ExactlyAbove", 100.0, 65.0, 0.0, false},
                                           ThresholdCase{"JustInside", 100.0, 65.0001, 0.0, true},
                                           ThresholdCase{"ExactlyDiagonal", 79.0, 72.0, 0.0, false},
                                           ThresholdCase{"MovesOntoTheEdge", 100.0, 55.0, 10.0,
                                                         false},
                                           ThresholdCase{"MovesInside", 100.0, 56.0, 10.0, true}),
                         test_support::ByName());

TEST_F(StepTest, HitBouncesStraightAwayAndLeavesAGrowingRing)
{
    PlaceBall(82.0, 76.0, 3.0, 0.0); // moves to (85, 76): 15 left of, 20 above (100.7, 96.2)
    AddTarget(100.7, 96.2);
    board.Step();

    EXPECT_EQ(board.m_ball.GetX(), 85.0); // the hit does not move the ball
    EXPECT_EQ(board.m_ball.GetY(), 76.0);
    // The bounce uses the target's fractional centre. From the truncated (100, 96) the offset
    // would be (-15, -20) and the velocity (-6, -8), which differs from the value expected here.
    double dx = 85.0 - 100.7, dy = 76.0 - 96.2, len = std::sqrt(dx * dx + dy * dy);
    EXPECT_EQ(board.m_ball.m_dVX, dx / len * 10.0);
    EXPECT_EQ(board.m_ball.m_dVY, dy / len * 10.0);
    EXPECT_EQ(board.m_targets.GetCount(), 0);
    // Centred on the target's truncated centre, grown in the step that made it.
    EXPECT_EQ(RipplesOf(board), (std::vector<Placed>{{100.0, 96.0, 15, 15}}));

    // Placing the ball far off and at rest leaves the second step with nothing to hit, so the
    // ring's growth from 15 to 20 is its only effect.
    PlaceBall(300.0, 300.0);
    board.Step();
    EXPECT_EQ(RipplesOf(board), (std::vector<Placed>{{100.0, 96.0, 20, 20}}));
}

TEST_F(StepTest, TwoHitsInOneStepLeaveTwoRingsAndTheLaterBounce)
{
    PlaceBall(100.0, 100.0);
    // This target is 30 away, and so is the third. Each hit replaces the velocity instead of
    // adding to it: (0, -10) becomes (-10, 0), not (-10, -10).
    AddTarget(100.0, 130.0); // hit first: would send the ball up
    AddTarget(200.0, 200.0); // missed
    AddTarget(130.0, 100.0); // hit last: sends the ball left
    board.Step();

    EXPECT_EQ(board.m_ball.m_dVX, -10.0);
    EXPECT_EQ(board.m_ball.m_dVY, 0.0);
    EXPECT_EQ(TargetsOf(board), (std::vector<Placed>{{200.0, 200.0, 50, 50}}));
    EXPECT_EQ(RipplesOf(board),
              (std::vector<Placed>{{100.0, 130.0, 15, 15}, {130.0, 100.0, 15, 15}}));
}

TEST_F(StepTest, TargetMovedUpByAHitIsTestedInTheSameStep)
{
    PlaceBall(100.0, 100.0);
    // Both targets are 20 away. Removing the first moves the second from index 1 to index 0, so a
    // loop that still went on to index 1 would miss it.
    AddTarget(100.0, 120.0);
    AddTarget(100.0, 80.0);
    board.Step();
    EXPECT_EQ(board.m_targets.GetCount(), 0);
    EXPECT_EQ(board.m_ripples.GetCount(), 2);
    EXPECT_EQ(board.m_ball.m_dVY, 10.0); // away from the second, below it
    EXPECT_EQ(board.IsCleared(), TRUE);
}

// A target at the ball's very centre gives no direction to bounce in.
struct ZeroDistanceCase
{
    const char* name;
    double vx, vy;
    double expectVX, expectVY;
};

class StepZeroDistance : public StepTest, public ::testing::WithParamInterface<ZeroDistanceCase>
{
};

TEST_P(StepZeroDistance, GoesBackTheWayItCameAtBounceSpeed)
{
    const ZeroDistanceCase& c = GetParam();
    // Starting one velocity back makes the single move end on (100, 100). For the velocity (3, 4)
    // the start is (97, 96).
    PlaceBall(100.0 - c.vx, 100.0 - c.vy, c.vx, c.vy); // lands on the target's centre
    AddTarget(100.0, 100.0);
    board.Step();

    EXPECT_DOUBLE_EQ(board.m_ball.m_dVX, c.expectVX);
    EXPECT_DOUBLE_EQ(board.m_ball.m_dVY, c.expectVY);
    EXPECT_EQ(board.m_targets.GetCount(), 0);
    EXPECT_EQ(RipplesOf(board), (std::vector<Placed>{{100.0, 100.0, 15, 15}}));
    // With no target left, the second step only applies the bounce. A division by the zero
    // distance would have made the velocity NaN, and the position check below would show it.
    board.Step();
    EXPECT_EQ(board.IsOver(), FALSE);
    EXPECT_EQ(board.m_ball.GetCenter(),
              (POINT{100 + static_cast<int>(c.expectVX), 100 + static_cast<int>(c.expectVY)}));
}

// The incoming velocity is reversed and scaled to length 10: (3, 4) has length 5, so it becomes
// (-6, -8). A ball at rest has no direction to reverse and is sent straight up.
INSTANTIATE_TEST_SUITE_P(Cases, StepZeroDistance,
                         ::testing::Values(ZeroDistanceCase{"Falling", 0.0, 10.0, 0.0, -10.0},
                                           ZeroDistanceCase{"Diagonal", 3.0, 4.0, -6.0, -8.0},
                                           ZeroDistanceCase{"Still", 0.0, 0.0, 0.0, -10.0}),
                         test_support::ByName());

TEST_F(StepTest, ZeroDistanceHitStillTestsTheNextTarget)
{
    PlaceBall(100.0, 100.0);
    // The first hit falls back to an upward bounce. The second target, 30 to the left, then
    // replaces that with a push to the right, so the special case must not end the loop.
    AddTarget(100.0, 100.0);
    AddTarget(70.0, 100.0);
    board.Step();
    EXPECT_EQ(board.m_ball.m_dVX, 10.0);
    EXPECT_EQ(board.m_ball.m_dVY, 0.0);
    EXPECT_EQ(board.m_ripples.GetCount(), 2);
}

TEST_F(StepTest, BallMovesByItsVelocity)
{
    PlaceBall(50.0, 50.0, 6.0, -8.0);
    board.Step();
    EXPECT_EQ(board.m_ball.GetX(), 56.0);
    EXPECT_EQ(board.m_ball.GetY(), 42.0);
}

struct OverCase
{
    const char* name;
    RECT view;
    double x, y;
    BOOL over;
};

class BoardIsOver : public ::testing::TestWithParam<OverCase>
{
};

// The verdict needs only the view rectangle and the ball's position, so no Setup or Step is run
// first.
TEST_P(BoardIsOver, WhenTheTruncatedCentreLeavesThePlayfield)
{
    const OverCase& c = GetParam();
    CTargetBoard board;
    board.SetViewRect(c.view);
    board.m_ball.SetPosition(c.x, c.y);
    EXPECT_EQ(board.IsOver(), c.over);
}

// Left and top edges count as inside, right and bottom edges as outside. Truncation comes before
// the comparison: 409.5 becomes 409 and stays in, 9.5 becomes 9 and is out, while -0.5 becomes 0
// and stays in.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardIsOver,
    ::testing::Values(OverCase{"Inside", {10, 10, 410, 410}, 200.0, 200.0, FALSE},
                      OverCase{"AtLeft", {10, 10, 410, 410}, 10.0, 200.0, FALSE},
                      OverCase{"AtTop", {10, 10, 410, 410}, 200.0, 10.0, FALSE},
                      OverCase{"AtRight", {10, 10, 410, 410}, 410.0, 200.0, TRUE},
                      OverCase{"AtBottom", {10, 10, 410, 410}, 200.0, 410.0, TRUE},
                      OverCase{"JustBeforeRight", {10, 10, 410, 410}, 409.5, 200.0, FALSE},
                      OverCase{"JustLeftOfLeft", {10, 10, 410, 410}, 9.5, 200.0, TRUE},
                      OverCase{"HalfBelowZeroTruncatesIn", {0, 0, 400, 400}, -0.5, 200.0, FALSE},
                      OverCase{"NaNIsAtTheOrigin", {0, 0, 400, 400}, std::nan(""), 5.0, FALSE}),
    test_support::ByName());
