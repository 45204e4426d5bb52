/*
 * Checks a board through a whole stage: its initial state, Setup, the ball's Step, the end
 * conditions and the turning of targets. Setup draws candidates from the seeded C random sequence,
 * so the expected targets are computed by repeating the same draws from the same seed. Step moves
 * the ball, then swaps each target it hits for a ring and redirects the ball. The board owns the
 * elements in its lists, and the helpers copy them into plain values so that whole lists can be
 * compared in order.
 */
#include "model/board.h"

#include "model/geometry.h"
#include "model/random_picker.h"
#include "platform/base/crt_rand.h"
#include "platform/base/rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// Equality is exact for the doubles too, so expected positions must be values the board reaches
// without rounding differences.
struct Placed
{
    double x, y;
    int w, h;
    bool operator==(const Placed&) const = default;
};

// Copies the values out in list order. The result stays usable after a later Step or Setup has
// deleted the targets themselves.
std::vector<Placed> TargetsOf(CBoard& board)
{
    std::vector<Placed> out;
    board.m_targets.ForEach([&](CTarget* t) {
        out.push_back({t->GetX(), t->GetY(), t->GetWidth(), t->GetHeight()});
    });
    return out;
}

// Rings come out oldest first, because new ones are appended, so tests can also check the order of
// the hits.
std::vector<Placed> RipplesOf(CTargetBoard& board)
{
    std::vector<Placed> out;
    board.m_ripples.ForEach([&](CRipple* r) {
        out.push_back({r->GetX(), r->GetY(), r->GetWidth(), r->GetHeight()});
    });
    return out;
}

// The targets a stage should get: the first five of the drawn candidates, x drawn before y, that
// lie strictly inside the disc.
std::vector<Placed> ExpectedTargets(unsigned seed, RECT rc)
{
    // Both pickers draw from the one sequence started here, so picking y before x would give
    // different candidates on both axes.
    CrtSrand(seed);
    CRandomPicker xs, ys;
    xs.Pick(rc.right - rc.left, 50);
    ys.Pick(rc.bottom - rc.top, 50);
    // Integer division drops the half: for (11, 11, 402, 396) the centre is (206, 203). The radius
    // depends on the width alone, here 391 * 0.4 = 156.4, even when the height differs.
    int cx = (rc.left + rc.right) / 2;
    int cy = (rc.top + rc.bottom) / 2;
    double radius = (rc.right - rc.left) * 0.4;
    std::vector<Placed> out;
    // Candidates are paired by index, so the axis that yields fewer values limits the number of
    // pairs. The loop also ends at five accepted targets.
    for (int i = 0; i < std::min(xs.GetCount(), ys.GetCount()) && out.size() < 5; ++i)
    {
        int x = xs.GetAt(i), y = ys.GetAt(i);
        // The comparison is strict, so a zero or negative radius accepts nothing.
        if (Distance(x, y, cx, cy) < radius)
            out.push_back({double(x), double(y), 50, 50});
    }
    return out;
}

// A board with a 400-pixel playfield at the origin and the ball ready to be placed by hand.
class StepTest : public ::testing::Test
{
protected:
    // Tests in this fixture skip Setup, so there are no random targets and the ball gets its
    // playing size of 20 here instead of keeping the default 10.
    void SetUp() override
    {
        board.SetViewRect(RECT{0, 0, 400, 400});
        board.m_ball.SetSize(20, 20);
    }
    // Writes both velocity components on every call, so no test depends on the speed from an
    // earlier step.
    void PlaceBall(double x, double y, double vx = 0.0, double vy = 0.0)
    {
        board.m_ball.SetPosition(x, y);
        board.m_ball.m_dVX = vx;
        board.m_ball.m_dVY = vy;
    }
    // The size must be set explicitly, since the hit distance is taken from the widths. After Add
    // the board is responsible for deleting the target.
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

TEST(Board, StartsEmptyAndOutOfPlay)
{
    CTargetBoard board;
    RECT empty{0, 0, 0, 0};
    EXPECT_EQ(board.m_rcView, empty);
    EXPECT_EQ(board.m_rcTitle, empty);
    EXPECT_EQ(board.m_rcStart, empty);
    EXPECT_EQ(board.m_rcExit, empty);
    EXPECT_EQ(board.m_bPlaying, FALSE);
    EXPECT_EQ(board.m_bRebuildView, TRUE);
    EXPECT_EQ(board.GetCaption(), "");
    EXPECT_EQ(board.m_strTitle, "");
    EXPECT_EQ(board.m_targets.GetCount(), 0);
    EXPECT_EQ(board.m_ripples.GetCount(), 0);
    EXPECT_EQ(board.m_ball.GetX(), 0.0);
    EXPECT_EQ(board.m_ball.GetY(), 0.0);
    // The default size matters beyond this test: the first Setup uses this height to place the
    // ball before it resizes it.
    EXPECT_EQ(board.m_ball.GetWidth(), 10);
    EXPECT_EQ(board.m_ball.GetHeight(), 10);
}

// CBoard draws through a pure Draw; a board that draws nothing shows the base game interface.
struct CBareBoard : CBoard
{
    void Draw(CDC*, CString) override {}
};

// The base class reports an empty board as not cleared, whereas CTargetBoard treats having no
// targets as cleared. A derived game therefore has to supply its own end conditions.
TEST(Board, BaseGameDoesNothing)
{
    CBareBoard board;
    board.SetViewRect(RECT{1, 2, 3, 4});
    EXPECT_EQ(board.m_rcView, (RECT{1, 2, 3, 4}));
    board.Setup();
    board.Step();
    EXPECT_EQ(board.IsCleared(), FALSE);
    EXPECT_EQ(board.IsOver(), FALSE);
    EXPECT_EQ(board.m_targets.GetCount(), 0);
}

TEST(Board, TitleAndCaptionAreKeptAsGiven)
{
    CTargetBoard board;
    // A title outside ASCII must come back unchanged, with no conversion on the way in or out.
    board.SetTitle("ペリン");
    board.SetCaption("Stage1/5");
    EXPECT_EQ(board.m_strTitle, "ペリン");
    EXPECT_EQ(board.GetCaption(), "Stage1/5");
}

TEST(Board, DestructionDeletesTargetsAndRings)
{
    // The counter is static because member functions of a local class cannot use the enclosing
    // function's automatic variables.
    static int s_nGone = 0;
    struct CountedTarget : CTarget
    {
        ~CountedTarget() override { ++s_nGone; }
    };
    struct CountedRipple : CRipple
    {
        ~CountedRipple() override { ++s_nGone; }
    };
    // A static keeps its value between runs in one process, so it is reset in case the test is
    // repeated.
    s_nGone = 0;
    {
        CTargetBoard board;
        board.m_targets.Add(new CountedTarget);
        board.m_targets.Add(new CountedTarget);
        board.m_ripples.Add(new CountedRipple);
    }
    // The list does not delete its elements when it is destroyed, so the board's destructor has to
    // empty both lists itself. Two targets and one ring make three.
    EXPECT_EQ(s_nGone, 3);
}

TEST(BoardSetup, PlacesTheBallBelowTheTopAndDropsIt)
{
    CTargetBoard board;
    board.SetViewRect(RECT{10, 10, 410, 410});
    // The ball goes to the middle of the width, (10 + 410) / 2 = 210, and half its current height
    // below the top: 10 + 10 / 2 = 15. Only afterwards is it resized to 20.
    board.Setup();
    // The first Setup reads the default height of 10, later ones the ball's 20.
    EXPECT_EQ(board.m_ball.GetX(), 210.0);
    EXPECT_EQ(board.m_ball.GetY(), 15.0);
    EXPECT_EQ(board.m_ball.GetWidth(), 20);
    EXPECT_EQ(board.m_ball.GetHeight(), 20);
    EXPECT_EQ(board.m_ball.m_dVX, 0.0);
    EXPECT_EQ(board.m_ball.m_dVY, 10.0);

    // The height is now 20, so the same formula gives 10 + 20 / 2 = 20.
    board.Setup();
    EXPECT_EQ(board.m_ball.GetX(), 210.0);
    EXPECT_EQ(board.m_ball.GetY(), 20.0);
}

// Setup sets only the vertical speed. Sideways speed from the last bounce carries over into the
// next stage.
TEST(BoardSetup, KeepsTheBallsSidewaysSpeed)
{
    CTargetBoard board;
    board.SetViewRect(RECT{10, 10, 410, 410});
    board.m_ball.m_dVX = 6.0;
    board.m_ball.m_dVY = -8.0;
    board.Setup();
    EXPECT_EQ(board.m_ball.m_dVX, 6.0);
    EXPECT_EQ(board.m_ball.m_dVY, 10.0);
}

TEST(BoardSetup, ClearsTheLastStagesTargetsAndRings)
{
    CTargetBoard board;
    // The disc is centred on (1200, 1200) with radius 160, while candidates stay within the
    // playfield's size of 400. No new target can hide an old one that was not removed.
    board.SetViewRect(RECT{1000, 1000, 1400, 1400}); // disc far from every candidate
    board.m_targets.Add(new CTarget);
    board.m_ripples.AddNew();
    board.Setup();
    EXPECT_EQ(board.m_targets.GetCount(), 0);
    EXPECT_EQ(board.m_ripples.GetCount(), 0);
    // A stage that gets no target at all counts as cleared straight after Setup.
    EXPECT_EQ(board.IsCleared(), TRUE);
}

struct SetupCase
{
    const char* name;
    unsigned seed;
    RECT view;
};

class BoardSetupTargets : public ::testing::TestWithParam<SetupCase>
{
};

TEST_P(BoardSetupTargets, TakesTheFirstFiveCandidatesInsideTheDisc)
{
    const SetupCase& c = GetParam();
    // Computing the expectation uses up random numbers, so the generator has to be seeded again
    // before the board draws.
    std::vector<Placed> expected = ExpectedTargets(c.seed, c.view);

    CTargetBoard board;
    board.SetViewRect(c.view);
    // Seeding comes directly before Setup. Any other draw in between, or an extra one inside Setup
    // before the candidates, would shift the sequence and change the targets.
    CrtSrand(c.seed);
    board.Setup();
    EXPECT_EQ(TargetsOf(board), expected);
    // Five is an upper limit, not a promise: when too few candidates fall inside the disc, the
    // stage simply has fewer targets.
    EXPECT_LE(board.m_targets.GetCount(), 5);
    EXPECT_EQ(board.m_ripples.GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardSetupTargets,
    ::testing::Values(SetupCase{"DialogPlayfield", 1, {10, 10, 410, 410}},
                      SetupCase{"OtherSeed", 12345, {10, 10, 410, 410}},
                      SetupCase{"WideLow", 7, {11, 11, 402, 396}},
                      // Candidates are not offset by the corner: part of the disc gets none.
                      SetupCase{"OffsetPlayfield", 3, {200, 150, 600, 550}}),
    test_support::ByName());

TEST(BoardSetup, RejectsACandidateExactlyOnTheCircle)
{
    // On (0, 0, 10, 10) the centre is (5, 5) and the radius 4.0; seed 1 draws a candidate
    // exactly 4.0 away as the third.
    RECT view{0, 0, 10, 10};
    CrtSrand(1);
    CRandomPicker xs, ys;
    xs.Pick(10, 50);
    ys.Pick(10, 50);
    // This guards the premise of the test. If the generator or the picker drew different numbers,
    // the third candidate would no longer lie on the circle and the checks below would prove
    // nothing.
    ASSERT_EQ(Distance(xs.GetAt(2), ys.GetAt(2), 5, 5), 4.0);

    CTargetBoard board;
    board.SetViewRect(view);
    CrtSrand(1);
    board.Setup();
    for (const Placed& p : TargetsOf(board))
        EXPECT_FALSE(p.x == xs.GetAt(2) && p.y == ys.GetAt(2));
    // The loop above would also pass for a board with no targets, so the full list is compared as
    // well.
    EXPECT_EQ(TargetsOf(board), ExpectedTargets(1, view));
}

// Playfields too small for fifty distinct candidates per axis set up at once with what exists.
class BoardSetupTiny : public ::testing::TestWithParam<SetupCase>
{
};

// An axis shorter than fifty cannot supply fifty distinct values, so a picker that kept drawing
// until it had them would never return. Whether the stage is already cleared depends on what was
// found.
TEST_P(BoardSetupTiny, SetsUpWithTheCandidatesThatExist)
{
    const SetupCase& c = GetParam();
    CTargetBoard board;
    board.SetViewRect(c.view);
    CrtSrand(c.seed);
    board.Setup();
    EXPECT_EQ(TargetsOf(board), ExpectedTargets(c.seed, c.view));
    EXPECT_EQ(board.IsCleared(), board.m_targets.GetCount() == 0 ? TRUE : FALSE);
}

// Empty and Point have radius 0 and Inverted has (0 - 10) * 0.4 = -4, so none of them can accept a
// candidate. Narrow has radius 19.2 around (24, 200), while Low keeps radius 160 because only its
// height is small.
INSTANTIATE_TEST_SUITE_P(Cases, BoardSetupTiny,
                         ::testing::Values(SetupCase{"TenByTen", 1, {0, 0, 10, 10}},
                                           SetupCase{"Empty", 1, {0, 0, 0, 0}},
                                           SetupCase{"Point", 1, {5, 5, 5, 5}},
                                           SetupCase{"Inverted", 1, {10, 10, 0, 0}},
                                           SetupCase{"Narrow", 2, {0, 0, 48, 400}},
                                           SetupCase{"Low", 2, {0, 0, 400, 48}}),
                         test_support::ByName());

// Without SetViewRect the playfield is still the all-zero rectangle, and Setup must cope with
// that.
TEST(BoardSetup, EmptyPlayfieldHasNoTargets)
{
    CTargetBoard board;
    board.Setup();
    EXPECT_EQ(board.m_targets.GetCount(), 0);
    EXPECT_EQ(board.IsCleared(), TRUE);
}

TEST(BoardSetup, ExtremePlayfieldStaysDefined)
{
    CTargetBoard board;
    // The width is 4294967295, which does not fit in an int. ExpectedTargets subtracts the edges
    // as 32-bit values, so it cannot be used for this rectangle.
    board.SetViewRect(RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    board.Setup();
    // The edges add up to -1, and -1 / 2 truncates to 0.
    EXPECT_EQ(board.m_ball.GetX(), 0.0);
    EXPECT_LE(board.m_targets.GetCount(), 5);
}

// The ball moves first, then is tested: centre distances below 35.0 hit a 50-pixel target.
struct ThresholdCase
{
    const char* name;
    double ballX, ballY, vy;
    bool hits;
};

class StepThreshold : public StepTest, public ::testing::WithParamInterface<ThresholdCase>
{
};

// The single target sits at (100, 100) and the ball never moves sideways, so each case's start and
// vertical speed alone decide the distance.
TEST_P(StepThreshold, HitsOnlyCloserThanHalfTheWidths)
{
    const ThresholdCase& c = GetParam();
    PlaceBall(c.ballX, c.ballY, 0.0, c.vy);
    AddTarget(100.0, 100.0);
    board.Step();
    EXPECT_EQ(board.m_targets.GetCount(), c.hits ? 0 : 1);
    EXPECT_EQ(board.m_ripples.GetCount(), c.hits ? 1 : 0);
}

// JustInside is 34.9999 away and hits, while ExactlyAbove at 35.0 does not, which pins the
// comparison as strict.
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
    // The velocities are compared exactly, so the expectation divides by the length before
    // multiplying by 10. Another order of operations could differ in the last bit.
    double dx = 85.0 - 100.7, dy = 76.0 - 96.2, len = std::sqrt(dx * dx + dy * dy);
    EXPECT_EQ(board.m_ball.m_dVX, dx / len * 10.0);
    EXPECT_EQ(board.m_ball.m_dVY, dy / len * 10.0);
    EXPECT_EQ(board.m_targets.GetCount(), 0);
    // Centred on the target's truncated centre, grown in the step that made it.
    EXPECT_EQ(RipplesOf(board), (std::vector<Placed>{{100.0, 96.0, 15, 15}}));

    // The ring stays at its place while only its size grows, by 5 in each step.
    PlaceBall(300.0, 300.0);
    board.Step();
    EXPECT_EQ(RipplesOf(board), (std::vector<Placed>{{100.0, 96.0, 20, 20}}));
}

TEST_F(StepTest, TwoHitsInOneStepLeaveTwoRingsAndTheLaterBounce)
{
    PlaceBall(100.0, 100.0);
    AddTarget(100.0, 130.0); // hit first: would send the ball up
    AddTarget(200.0, 200.0); // missed
    AddTarget(130.0, 100.0); // hit last: sends the ball left
    board.Step();

    EXPECT_EQ(board.m_ball.m_dVX, -10.0);
    EXPECT_EQ(board.m_ball.m_dVY, 0.0);
    // Removing the first target shifts the missed one to index 0 and the last to index 1. Both
    // must still be visited, and only the missed one survives.
    EXPECT_EQ(TargetsOf(board), (std::vector<Placed>{{200.0, 200.0, 50, 50}}));
    EXPECT_EQ(RipplesOf(board),
              (std::vector<Placed>{{100.0, 130.0, 15, 15}, {130.0, 100.0, 15, 15}}));
}

TEST_F(StepTest, TargetMovedUpByAHitIsTestedInTheSameStep)
{
    PlaceBall(100.0, 100.0);
    AddTarget(100.0, 120.0);
    AddTarget(100.0, 80.0);
    // A single call has to deal with both targets; a second Step would move the ball by the new
    // bounce before testing again.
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

// At distance zero there is no line from target to ball to bounce along, so the result is derived
// from the ball's own velocity.
TEST_P(StepZeroDistance, GoesBackTheWayItCameAtBounceSpeed)
{
    const ZeroDistanceCase& c = GetParam();
    PlaceBall(100.0 - c.vx, 100.0 - c.vy, c.vx, c.vy); // lands on the target's centre
    AddTarget(100.0, 100.0);
    board.Step();

    // The comparison allows for rounding because the expected values are written out by hand,
    // while the board scales the velocity by a computed length.
    EXPECT_DOUBLE_EQ(board.m_ball.m_dVX, c.expectVX);
    EXPECT_DOUBLE_EQ(board.m_ball.m_dVY, c.expectVY);
    EXPECT_EQ(board.m_targets.GetCount(), 0);
    EXPECT_EQ(RipplesOf(board), (std::vector<Placed>{{100.0, 100.0, 15, 15}}));
    board.Step();
    EXPECT_EQ(board.IsOver(), FALSE);
    // From (100, 100) the Diagonal case must arrive at (94, 92), which shows that the bounce
    // velocity is usable in the next move.
    EXPECT_EQ(board.m_ball.GetCenter(),
              (POINT{100 + static_cast<int>(c.expectVX), 100 + static_cast<int>(c.expectVY)}));
}

INSTANTIATE_TEST_SUITE_P(Cases, StepZeroDistance,
                         ::testing::Values(ZeroDistanceCase{"Falling", 0.0, 10.0, 0.0, -10.0},
                                           ZeroDistanceCase{"Diagonal", 3.0, 4.0, -6.0, -8.0},
                                           ZeroDistanceCase{"Still", 0.0, 0.0, 0.0, -10.0}),
                         test_support::ByName());

TEST_F(StepTest, ZeroDistanceHitStillTestsTheNextTarget)
{
    PlaceBall(100.0, 100.0);
    AddTarget(100.0, 100.0);
    AddTarget(70.0, 100.0);
    // Both targets are hit, so two rings remain, but the velocity comes from the later one alone.
    board.Step();
    EXPECT_EQ(board.m_ball.m_dVX, 10.0);
    EXPECT_EQ(board.m_ball.m_dVY, 0.0);
    EXPECT_EQ(board.m_ripples.GetCount(), 2);
}

TEST_F(StepTest, BallMovesByItsVelocity)
{
    // There are no targets, so nothing alters the velocity. Y grows downwards, so -8 moves the
    // ball up from 50 to 42.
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

TEST_P(BoardIsOver, WhenTheTruncatedCentreLeavesThePlayfield)
{
    const OverCase& c = GetParam();
    CTargetBoard board;
    board.SetViewRect(c.view);
    board.m_ball.SetPosition(c.x, c.y);
    EXPECT_EQ(board.IsOver(), c.over);
}

// Both edges that count as outside are tested on the exact coordinate, 410. The NaN centre is read
// as 0, which together with y = 5 lies inside a playfield starting at the origin.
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

struct TurnCase
{
    const char* name;
    RECT view;
    double x, y;
    BOOL clockwise;
    double expectX, expectY;
};

class BoardRotate : public ::testing::TestWithParam<TurnCase>
{
};

TEST_P(BoardRotate, TurnsTheTruncatedCentreFiveDegrees)
{
    const TurnCase& c = GetParam();
    CTargetBoard board; // not playing: leftover targets turn all the same
    board.SetViewRect(c.view);
    CTarget* t = new CTarget;
    // No size is set because the turn works on the centre alone.
    t->SetPosition(c.x, c.y);
    board.m_targets.Add(t);
    // One call turns by five degrees. The truncated centre is turned about the middle of the view,
    // and the rounded result becomes the new position, so positions are whole numbers after a
    // turn.
    board.Rotate(c.clockwise);
    EXPECT_EQ(board.m_targets.GetAt(0)->GetX(), c.expectX);
    EXPECT_EQ(board.m_targets.GetAt(0)->GetY(), c.expectY);
}

// Clockwise from 100 right of the centre: x = 200 + 100 * cos 5° = 299.6, rounded to 300, and y =
// 200 + 100 * sin 5° = 208.7, rounded to 209. Turning the other way gives y = 191.3, so 191. A
// playfield of 401 has its centre at 401 / 2 = 200.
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
    // Places one target at (300, 200), right of the centre, and one at (200, 100), above it, so
    // the two move along different axes.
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
