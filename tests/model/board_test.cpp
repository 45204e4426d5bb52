// The board's own state: construction, the base game interface, texts and ownership.
#include "model/board.h"

#include "platform/base/rect.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(board.m_ball.GetWidth(), 10);
    EXPECT_EQ(board.m_ball.GetHeight(), 10);
}

// CBoard draws through a pure Draw; a board that draws nothing shows the base game interface.
struct CBareBoard : CBoard
{
    void Draw(CDC*, CString) override {}
};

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
    board.SetTitle("ペリン");
    board.SetCaption("Stage1/5");
    EXPECT_EQ(board.m_strTitle, "ペリン");
    EXPECT_EQ(board.GetCaption(), "Stage1/5");
}

TEST(Board, DestructionDeletesTargetsAndRings)
{
    static int s_nGone = 0;
    struct CountedTarget : CTarget
    {
        ~CountedTarget() override { ++s_nGone; }
    };
    struct CountedRipple : CRipple
    {
        ~CountedRipple() override { ++s_nGone; }
    };
    s_nGone = 0;
    {
        CTargetBoard board;
        board.m_targets.Add(new CountedTarget);
        board.m_targets.Add(new CountedTarget);
        board.m_ripples.Add(new CountedRipple);
    }
    EXPECT_EQ(s_nGone, 3);
}
