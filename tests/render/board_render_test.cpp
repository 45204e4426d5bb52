#include "tests/render/board_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST_F(BoardPaint, BufferCoversTheViewsRightAndBottomEdgesAndKeepsItsFirstSize)
{
    Paint();
    EXPECT_EQ(ViewBuffer().bmWidth, 410);
    EXPECT_EQ(ViewBuffer().bmHeight, 410);

    board.SetViewRect(RECT{20, 20, 300, 450});
    Paint();
    EXPECT_EQ(ViewBuffer().bmWidth, 410);
    EXPECT_EQ(ViewBuffer().bmHeight, 410);
}

TEST_F(BoardPaint, OnlyThePlayfieldReachesTheWindow)
{
    Paint();
    auto changed = window.BoundsNot(kWindow);
    ASSERT_TRUE(changed);
    EXPECT_EQ(*changed, (RECT{10, 10, 410, 410}));
    EXPECT_EQ(window.At(10, 10), kBackground);
    EXPECT_EQ(window.At(409, 409), kBackground);
}

TEST_F(BoardPaint, TitleScreenShowsTheTitleBoxAndTwoButtonsWithTheirTextsInside)
{
    Paint();
    // Inside the boxes but clear of their centred texts.
    EXPECT_EQ(window.At(71, 98), kTitleBox);
    EXPECT_EQ(window.At(343, 152), kTitleBox);
    EXPECT_EQ(window.At(75, 206), kField);
    EXPECT_EQ(window.At(182, 241), kField);
    EXPECT_EQ(window.At(215, 206), kField);
    EXPECT_EQ(window.At(322, 241), kField);
    EXPECT_EQ(window.At(200, 180), kBackground);
    EXPECT_EQ(window.At(200, 220), kBackground);
    EXPECT_EQ(window.At(200, 300), kBackground);

    // The texts themselves are pinned glyph by glyph elsewhere; here, no label ink strays
    // outside the three boxes.
    int inside = 0;
    for (RECT rc : {board.m_rcTitle, board.m_rcStart, board.m_rcExit})
        inside += window.Count(rc, IsLabelInk);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(window.Count(window.All(), IsLabelInk), inside);
}

TEST_F(BoardPaint, GameScreenDrawsTheDiscThenTargetsThenTheBall)
{
    StartGame();
    AddTarget(150, 250);
    AddTarget(300, 300);
    PlaceBall(160, 250); // over the first target's middle
    Paint();

    EXPECT_EQ(window.At(11, 11), kBackground);   // outside the disc
    EXPECT_EQ(window.At(210, 380), kField);      // on the disc
    EXPECT_EQ(window.At(300, 300), kTargetFill); // the second target's centre
    EXPECT_EQ(window.At(300, 325), kField);      // just below its box
    EXPECT_EQ(window.At(160, 250), kBallFill);   // the ball over the first target
    EXPECT_EQ(window.At(160, 240), kField);      // the ball's near-white outline over it
    EXPECT_EQ(window.At(135, 250), kTargetFill); // the target beside the ball
}

TEST_F(BoardPaint, RingsAreDrawnOverTargetsAndTheBall)
{
    StartGame();
    AddTarget(200, 250);
    PlaceBall(200, 300);
    CRipple* ring = AddRing(200, 270);
    ring->SetSize(30, 30); // radius 30 about (200, 270): through both, y 240 to 299
    Paint();

    EXPECT_EQ(window.At(200, 240), kBackground); // ring over the target
    EXPECT_EQ(window.At(199, 299), kBackground); // ring over the ball
    EXPECT_EQ(window.At(200, 250), kTargetFill);
}

TEST_F(BoardPaint, RingRadiusIsItsWidthAndGrowsWithIt)
{
    StartGame();
    CRipple* ring = AddRing(200, 300);
    ring->SetSize(15, 15);
    // The ring's box is (x - r, y - r, x + r, y + r), its right and bottom edges excluded; the
    // quarter arcs leave out (x + r - 1, y) and (x, y + r - 1), so the pixels beside them show.
    Paint();
    EXPECT_EQ(window.At(185, 300), kBackground);
    EXPECT_EQ(window.At(214, 299), kBackground);
    EXPECT_EQ(window.At(200, 285), kBackground);
    EXPECT_EQ(window.At(199, 314), kBackground);
    EXPECT_EQ(window.At(208, 300), kField);

    ring->Grow();
    Paint();
    EXPECT_EQ(window.At(180, 300), kBackground);
    EXPECT_EQ(window.At(219, 299), kBackground);
    EXPECT_EQ(window.At(214, 300), kField);
}

// Through the model's own Step: a hit makes a 10-wide ring and grows it in the same step.
TEST_F(BoardPaint, RingOfAHitIsDrawnWithRadius15ThenWidens)
{
    StartGame();
    AddTarget(206, 200);
    PlaceBall(206.0, 100.0);
    board.m_ball.m_dVY = 10.0;
    for (int i = 0; i < 20 && board.m_ripples.GetCount() == 0; ++i)
        board.Step();
    ASSERT_EQ(board.m_ripples.GetCount(), 1);
    ASSERT_EQ(board.m_targets.GetCount(), 0);

    Paint();
    EXPECT_EQ(window.At(206 - 15, 200), kBackground);
    EXPECT_EQ(window.At(206 - 14, 200), kField);
    EXPECT_EQ(window.At(206 - 16, 200), kField);

    board.Step();
    Paint();
    EXPECT_EQ(window.At(206 - 20, 200), kBackground);
    EXPECT_EQ(window.At(206 - 15, 200), kField);
}

TEST_F(BoardPaint, CaptionIsGoldInTheStripEndingAtY35)
{
    StartGame();
    board.SetCaption("Stage1/5");
    Paint();
    auto gold = window.Bounds(IsCaptionInk);
    ASSERT_TRUE(gold);
    EXPECT_GE(gold->top, 10);
    EXPECT_LE(gold->bottom, 35);
    EXPECT_NEAR((gold->left + gold->right) / 2.0, 210.0, 3.0);
    EXPECT_GT(window.Count(RECT{10, 10, 410, 35}, kCaption), 0);
}

TEST(BoardCaption, PlayfieldStartingAtY35HasNoCaption)
{
    CTargetBoard board;
    board.SetViewRect(RECT{10, 35, 410, 435});
    board.m_bPlaying = TRUE;
    board.SetCaption("Stage1/5");
    Canvas window(440, 440, kWindow);
    board.Paint(&window.dc, "");
    EXPECT_FALSE(window.Bounds(IsCaptionInk));
}

} // namespace
