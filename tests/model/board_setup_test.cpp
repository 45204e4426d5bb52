// Setting up a stage: where the ball starts and which candidates become targets.
#include "board_probe.h"

#include "platform/base/crt_rand.h"
#include "platform/base/rect.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <vector>

TEST(BoardSetup, PlacesTheBallBelowTheTopAndDropsIt)
{
    CTargetBoard board;
    board.SetViewRect(RECT{10, 10, 410, 410});
    board.Setup();
    // The first Setup reads the default height of 10, later ones the ball's 20.
    EXPECT_EQ(board.m_ball.GetX(), 210.0);
    EXPECT_EQ(board.m_ball.GetY(), 15.0);
    EXPECT_EQ(board.m_ball.GetWidth(), 20);
    EXPECT_EQ(board.m_ball.GetHeight(), 20);
    EXPECT_EQ(board.m_ball.m_dVX, 0.0);
    EXPECT_EQ(board.m_ball.m_dVY, 10.0);

    board.Setup();
    EXPECT_EQ(board.m_ball.GetX(), 210.0);
    EXPECT_EQ(board.m_ball.GetY(), 20.0);
}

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
    board.SetViewRect(RECT{1000, 1000, 1400, 1400}); // disc far from every candidate
    board.m_targets.Add(new CTarget);
    board.m_ripples.AddNew();
    board.Setup();
    EXPECT_EQ(board.m_targets.GetCount(), 0);
    EXPECT_EQ(board.m_ripples.GetCount(), 0);
    EXPECT_EQ(board.IsCleared(), TRUE);
}

struct StageLayout
{
    double ballY; // the ball's x is always the playfield's centre
    std::vector<Placed> targets;
};

struct GameLayoutCase
{
    const char* name;
    RECT view;
    double ballX;
    std::vector<StageLayout> stages;
};

using test_support::PrintTo;

class BoardGameLayouts : public ::testing::TestWithParam<GameLayoutCase>
{
};

// Five Setups on a new thread, as one game plays them: the first draws of a thread come from the
// generator's default state, and each stage draws on from where the last left off.
TEST_P(BoardGameLayouts, FiveStagesOfAGameOnAFreshThread)
{
    const GameLayoutCase& c = GetParam();
    std::vector<StageLayout> seen;
    std::vector<Placed> balls;
    std::thread game([&] {
        CTargetBoard board;
        board.SetViewRect(c.view);
        for (int s = 0; s < 5; s++)
        {
            board.Setup();
            seen.push_back({board.m_ball.GetY(), TargetsOf(board)});
            balls.push_back({board.m_ball.GetX(), board.m_ball.m_dVY, board.m_ball.GetWidth(),
                             board.m_ball.GetHeight()});
        }
    });
    game.join();
    ASSERT_EQ(seen.size(), c.stages.size());
    for (size_t s = 0; s < seen.size(); s++)
    {
        SCOPED_TRACE("stage " + std::to_string(s + 1));
        EXPECT_EQ(seen[s].ballY, c.stages[s].ballY);
        EXPECT_EQ(balls[s], (Placed{c.ballX, 10.0, 20, 20})) << "ball x, fall speed, size";
        EXPECT_EQ(seen[s].targets, c.stages[s].targets);
    }
}

// Generated once from the program and checked against the rules of Setup: on the playfield,
// centre (240, 220), radius 457 * 0.4 = 182.8, x drawn modulo 458 and y modulo 419. The first x
// draws 41, 18467, 6334, 26500 give 41, 147, 380, 394: candidates 1 and 3 are stage 1's first
// two targets, (147, 75) at 172.3 from the centre; candidate 0 and 2 lie outside the disc.
INSTANTIATE_TEST_SUITE_P(
    Views, BoardGameLayouts,
    ::testing::Values(
        GameLayoutCase{
            "Playfield",
            {12, 11, 469, 429},
            240.0,
            {{16.0, Targets50({{147, 75}, {394, 289}, {152, 104}, {398, 165}, {190, 102}})},
             {21.0, Targets50({{237, 231}, {349, 198}, {294, 270}, {316, 250}, {213, 235}})},
             {21.0, Targets50({{348, 266}, {91, 215}, {184, 252}, {145, 238}, {295, 87}})},
             {21.0, Targets50({{163, 136}, {107, 118}, {172, 352}, {125, 284}, {193, 368}})},
             {21.0, Targets50({{248, 340}, {142, 326}, {276, 235}, {240, 135}, {114, 247}})}}},
        // Candidates are not offset by the corner: only the part of the disc left of x = 400 and
        // above y = 400 gets targets.
        GameLayoutCase{
            "OffsetView",
            {200, 150, 600, 550},
            400.0,
            {{155.0, Targets50({{319, 302}, {322, 261}, {386, 218}, {311, 313}, {352, 333}})},
             {160.0, Targets50({{331, 344}, {255, 327}, {311, 394}, {335, 290}, {285, 266}})},
             {160.0, Targets50({{308, 223}, {384, 263}, {347, 383}, {364, 260}, {309, 327}})},
             {160.0, Targets50({{366, 341}, {382, 300}, {388, 262}, {313, 350}, {400, 219}})},
             {160.0, Targets50({{325, 302}, {269, 347}, {380, 292}, {340, 219}, {358, 364}})}}}),
    test_support::ByName());

TEST(BoardSetup, RejectsACandidateExactlyOnTheCircle)
{
    // On (0, 0, 10, 10) the centre is (5, 5) and the radius 4.0. Seed 1 draws the candidates
    // (8, 9), (9, 7), (1, 5), (7, 4), (5, 6), ...: the third is exactly 4.0 away and is left out.
    CTargetBoard board;
    board.SetViewRect(RECT{0, 0, 10, 10});
    CrtSrand(1);
    board.Setup();
    EXPECT_EQ(TargetsOf(board), Targets50({{7, 4}, {5, 6}, {6, 3}, {4, 2}}));
}

// Playfields too small for fifty distinct candidates per axis set up at once with what exists.
struct TinyCase
{
    const char* name;
    unsigned seed;
    RECT view;
    std::vector<Placed> targets;
};

class BoardSetupTiny : public ::testing::TestWithParam<TinyCase>
{
};

TEST_P(BoardSetupTiny, SetsUpWithTheCandidatesThatExist)
{
    const TinyCase& c = GetParam();
    CTargetBoard board;
    board.SetViewRect(c.view);
    CrtSrand(c.seed);
    board.Setup();
    EXPECT_EQ(TargetsOf(board), c.targets);
    EXPECT_EQ(board.IsCleared(), c.targets.empty() ? TRUE : FALSE);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardSetupTiny,
    ::testing::Values(
        TinyCase{"TenByTen", 1, {0, 0, 10, 10}, Targets50({{7, 4}, {5, 6}, {6, 3}, {4, 2}})},
        TinyCase{"Empty", 1, {0, 0, 0, 0}, {}}, TinyCase{"Point", 1, {5, 5, 5, 5}, {}},
        TinyCase{"Inverted", 1, {10, 10, 0, 0}, {}},
        // 49 candidates, one inside the disc of radius 19.2 about (24, 200).
        TinyCase{"Narrow", 2, {0, 0, 48, 400}, Targets50({{28, 206}})},
        TinyCase{"Low",
                 2,
                 {0, 0, 400, 48},
                 Targets50({{45, 6}, {344, 22}, {138, 8}, {151, 16}, {211, 18}})}),
    test_support::ByName());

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
    board.SetViewRect(RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    board.Setup();
    EXPECT_EQ(board.m_ball.GetX(), 0.0);
    EXPECT_LE(board.m_targets.GetCount(), 5);
}
