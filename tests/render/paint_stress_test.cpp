#include "model/board.h"
#include "tests/render/canvas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Frames are painted on this thread while another plays stages, as the dialog paints while the
// game worker sets up, steps and deletes targets and rings. The sanitizers judge the result.
TEST(PaintStress, FramesWhileAnotherThreadPlaysStages)
{
    CTargetBoard board;
    board.SetViewRect(RECT{11, 11, 402, 396});
    board.m_rcTitle = RECT{71, 98, 344, 153};
    board.m_rcStart = RECT{75, 206, 183, 242};
    board.m_rcExit = RECT{215, 206, 323, 242};
    board.m_bPlaying = TRUE;
    Canvas window(420, 420, 0);

    // Each side keeps going until the other has done its share, so that they overlap.
    constexpr int kStages = 40;
    constexpr int kFrames = 200;
    std::atomic<bool> done{false};
    std::atomic<int> frames{0};
    std::atomic<int> hits{0};
    std::thread worker([&] {
        for (int stage = 1; stage <= kStages || frames < kFrames; ++stage)
        {
            board.Setup();
            CString caption;
            caption.Format("Stage%d/%d", stage, kStages);
            board.SetCaption(caption);
            int before = board.m_targets.GetCount();
            for (int tick = 0; tick < 45 && !board.IsOver() && !board.IsCleared(); ++tick)
                board.Step();
            hits += before - board.m_targets.GetCount();
            // Every tenth stage ends a game: the next frames show the title screen.
            board.m_bPlaying = stage % 10 == 0 ? FALSE : TRUE;
        }
        done = true;
    });

    bool clockwise = false;
    while (!done || frames < kFrames)
    {
        board.Paint(&window.dc, frames % 3 == 0 ? "Stage Clear!!" : "");
        board.Rotate(clockwise = !clockwise);
        ++frames;
    }
    worker.join();

    EXPECT_GT(hits.load(), 0) << "no stage had a hit: the rings were never drawn";
}
} // namespace
