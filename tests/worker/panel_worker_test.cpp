// The panel worker's seeding of the runtime generator, and what a game's own thread draws.
#include "game_fixtures.h"

#include "platform/base/crt_rand.h"

#include <gtest/gtest.h>

#include <thread>

using namespace fixtures;

namespace
{
std::vector<int> DrawRand(int n)
{
    std::vector<int> out;
    for (int i = 0; i < n; i++)
        out.push_back(CrtRand());
    return out;
}

// A board that plays two games of five one-step stages and records the first three draws of each
// game's thread, at its first stage.
class CDrawingBoard : public CScriptedBoard
{
public:
    explicit CDrawingBoard(EventLog& log)
        : CScriptedBoard(log, std::vector<StageScript>(10, {1, Outcome::Clear}))
    {
    }
    void Setup() override
    {
        if (++m_nSetups % 5 == 1)
            m_draws.push_back(DrawRand(3));
        CScriptedBoard::Setup();
    }

    std::vector<std::vector<int>> m_draws; // the worker thread's until the game has ended
    int m_nSetups = 0;
};
} // namespace

TEST(PanelWorker, ConstructionSeedsTheConstructingThreadWithZero)
{
    // On a thread of its own, so that nothing else has drawn there yet.
    std::vector<int> drawn;
    std::thread ui([&] {
        CPanelWorker worker;
        drawn = DrawRand(3);
    });
    ui.join();
    // Seed 0: 0 * 214013 + 2531011 = 2531011, whose bits 16 to 30 are 38; then 7719, 21238.
    EXPECT_EQ(drawn, (std::vector<int>{38, 7719, 21238}));
}

TEST(PanelWorker, EveryGameDrawsFromTheDefaultStateWhateverTheUserInterfaceThreadDid)
{
    EventLog log;
    base::VirtualClock clock;
    base::ScopedClock scope(clock);
    CTestWindow window;
    CDrawingBoard board(log);
    CRecordingGameWorker worker(log); // seeds this thread with 0
    worker.SetOwner(&window);
    worker.SetBoard(&board);

    board.m_bPlaying = TRUE;
    worker.Start();
    ASSERT_TRUE(worker.WaitForRuns(1));
    CrtSrand(12345);
    DrawRand(7);
    board.m_bPlaying = TRUE;
    worker.Start();
    ASSERT_TRUE(worker.WaitForRuns(2));

    // The first values of the generator's default state, the state of seed 1.
    const std::vector<int> fresh{41, 18467, 6334};
    EXPECT_EQ(board.m_draws, (std::vector<std::vector<int>>{fresh, fresh}));
}
