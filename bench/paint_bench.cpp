// Frames of the two screens through the board's Paint into a memory DC, and one caption line.

#include "model/board.h"
#include "render/painter.h"

#include <benchmark/benchmark.h>

namespace
{
// The main dialog's playfield and title-screen layout.
void LayOut(CTargetBoard& board)
{
    board.SetViewRect(RECT{11, 11, 402, 396});
    board.SetTitle("ぺりん");
    board.m_rcTitle = RECT{71, 98, 344, 153};
    board.m_rcStart = RECT{75, 206, 183, 242};
    board.m_rcExit = RECT{215, 206, 323, 242};
    board.SetCaption("Stage1/5");
}

// A memory DC the size of the dialog's client area.
struct Window
{
    Window()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, 413, 407);
        dc.SelectObject(&bitmap);
    }
    CDC dc;
    CBitmap bitmap;
};

void BM_TitleScreenFrame(benchmark::State& state)
{
    CTargetBoard board;
    LayOut(board);
    Window window;
    board.Paint(&window.dc, ""); // the view buffer and the glyph cache, made once
    for (auto _ : state)
        board.Paint(&window.dc, "");
}
BENCHMARK(BM_TitleScreenFrame);

// Five targets, five rings of growing size, the ball, a banner and the caption.
void BM_BusyGameScreenFrame(benchmark::State& state)
{
    CTargetBoard board;
    LayOut(board);
    board.m_bPlaying = TRUE;
    const POINT targets[] = {{120, 150}, {290, 150}, {110, 280}, {300, 290}, {206, 330}};
    for (POINT p : targets)
    {
        auto* t = new CTarget;
        t->SetPosition(static_cast<int>(p.x), static_cast<int>(p.y));
        t->SetSize(50, 50);
        board.m_targets.Add(t);
    }
    for (int i = 0; i < 5; ++i)
    {
        CRipple* r = board.m_ripples.AddNew();
        r->SetPosition(static_cast<int>(targets[i].x), static_cast<int>(targets[i].y));
        r->SetSize(15 + 20 * i, 15 + 20 * i);
    }
    board.m_ball.SetPosition(206.0, 120.0);
    board.m_ball.SetSize(20, 20);
    Window window;
    board.Paint(&window.dc, "Stage Clear!!");
    for (auto _ : state)
        board.Paint(&window.dc, "Stage Clear!!");
}
BENCHMARK(BM_BusyGameScreenFrame);

void BM_CaptionText(benchmark::State& state)
{
    Window window;
    CPainter painter(&window.dc);
    RECT strip{11, 11, 402, 35};
    painter.DrawText(strip, "Stage1/5", 200, 0x00D1E5);
    for (auto _ : state)
        painter.DrawText(strip, "Stage1/5", 200, 0x00D1E5);
}
BENCHMARK(BM_CaptionText);
} // namespace

BENCHMARK_MAIN();
