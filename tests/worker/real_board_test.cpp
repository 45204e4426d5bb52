// Games on the real target board: the same layouts in every game, and the board shared with a
// user-interface thread that turns the targets and reads every sprite meanwhile.
#include "game_fixtures.h"

#include "platform/base/crt_rand.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fixtures;

namespace
{
const RECT kPlayfield{11, 11, 402, 396};

struct Placed
{
    double x, y;
    int width;
    bool operator==(const Placed&) const = default;
};
using Layout = std::vector<Placed>;

// The real board whose every stage is cleared after three real steps and never lost, so that
// each game sets up all five stages; it keeps the targets each Setup placed.
class CClearingBoard : public CTargetBoard
{
public:
    void Setup() override
    {
        CTargetBoard::Setup();
        Layout layout;
        m_targets.ForEach([&](CTarget* t) {
            layout.push_back({t->GetX(), t->GetY(), t->GetWidth()});
        });
        m_layouts.push_back(layout);
        m_nSteps = 0;
    }
    void Step() override
    {
        CTargetBoard::Step();
        if (++m_nSteps == 3)
            m_targets.RemoveAll();
    }
    BOOL IsOver() override { return FALSE; }
    void Draw(CDC*, CString) override {}

    std::vector<Layout> m_layouts; // the worker thread's until the game has ended
    int m_nSteps = 0;
};

class CFreeBoard : public CTargetBoard
{
public:
    void Draw(CDC*, CString) override {}
};
} // namespace

TEST(RealBoard, TwoGamesInARowShowTheSameSequenceOfStageLayouts)
{
    EventLog log;
    base::VirtualClock clock;
    base::ScopedClock scope(clock);
    CTestWindow window;
    CClearingBoard board;
    board.SetViewRect(kPlayfield);
    CRecordingGameWorker worker(log);
    worker.SetOwner(&window);
    worker.SetBoard(&board);

    board.m_bPlaying = TRUE;
    worker.Start();
    ASSERT_TRUE(worker.WaitForRuns(1));
    CrtRand(); // draws on the user-interface thread reach no game
    board.m_bPlaying = TRUE;
    worker.Start();
    ASSERT_TRUE(worker.WaitForRuns(2));

    ASSERT_EQ(board.m_layouts.size(), 10u);
    const std::vector<Layout> first(board.m_layouts.begin(), board.m_layouts.begin() + 5);
    const std::vector<Layout> second(board.m_layouts.begin() + 5, board.m_layouts.end());
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[0].size(), 5u);
    EXPECT_NE(first[0], first[1]); // each stage draws on from where the last left off
    EXPECT_EQ(board.GetCaption(), "Stage5/5");
    EXPECT_EQ(board.m_bPlaying, FALSE);
}

TEST(RealBoard, WholeGamesPlayWhileAnotherThreadTurnsTheTargetsAndReadsEverySprite)
{
    base::VirtualClock clock;
    std::atomic<int> ticks{0};
    // Yielding at every sleep lets the two threads interleave finely.
    clock.SetSleepHook([&](DWORD ms, const AbandonToken*) {
        if (ms == 100)
            ticks++;
        std::this_thread::yield();
    });
    base::ScopedClock scope(clock);
    EventLog log;
    CTestWindow window;
    CFreeBoard board;
    board.SetViewRect(kPlayfield);
    CRecordingGameWorker worker(log);
    worker.SetOwner(&window);
    worker.SetBoard(&board);

    // Every read sees whole sprites as the rules leave them: targets 50 by 50 on whole pixels,
    // rings grown from 10 in steps of 5, the ball 10 or 20 wide.
    auto wholeTarget = [](CTarget* t) {
        return t->GetWidth() == 50 && t->GetHeight() == 50 && t->GetX() == std::trunc(t->GetX()) &&
               t->GetY() == std::trunc(t->GetY());
    };
    auto wholeRing = [](CRipple* r) {
        return r->GetWidth() >= 15 && r->GetWidth() % 5 == 0 && r->GetHeight() == r->GetWidth();
    };
    int games = 0;
    long reads = 0;
    long torn = 0;
    while (ticks < 3000)
    {
        board.m_bPlaying = TRUE;
        worker.Start();
        games++;
        for (int i = 0; worker.FinishedRuns() < games; i++)
        {
            board.Rotate(i % 3 != 0);
            // As drawing reads them: the board's lock keeps Step out, each list's lock keeps
            // its elements alive.
            CSingleLock lock(&board.GetBoardLock(), TRUE);
            board.m_targets.ForEach([&](CTarget* t) { torn += !wholeTarget(t); });
            board.m_ripples.ForEach([&](CRipple* r) { torn += !wholeRing(r); });
            const int ballWidth = board.m_ball.GetWidth();
            torn += ballWidth != 10 && ballWidth != 20;
            torn += !std::isfinite(board.m_ball.GetX()) || !std::isfinite(board.m_ball.m_dVX);
            reads++;
        }
    }
    EXPECT_GE(ticks, 3000);
    EXPECT_GT(reads, games);
    EXPECT_EQ(torn, 0) << "sprites read in a state the rules never leave them in";
    EXPECT_EQ(board.m_bPlaying, FALSE);
}
