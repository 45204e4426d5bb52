#include "model/board.h"
#include "tests/render/canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr COLORREF kWindow = 0x00FF00; // what the window held before the paint
constexpr COLORREF kBackground = 0x262626;
constexpr COLORREF kField = 0xFAFAFA;
constexpr COLORREF kBallFill = 0x8C8C8C;
constexpr COLORREF kBannerOutline = 0x8C8C8C;
constexpr COLORREF kBannerBox = 0x9875EF;
constexpr COLORREF kTitleBox = 0xF0F0FF;
constexpr COLORREF kTargetFill = 0x0000CC;
constexpr COLORREF kCaption = 0x00D1E5;
constexpr COLORREF kLabel = 0xCC000C;

// Blue is the strongest channel of the deep-blue labels and their anti-aliased edges.
bool IsLabelInk(COLORREF c)
{
    return GetBValue(c) > GetRValue(c) + 40 && GetBValue(c) > GetGValue(c) + 40;
}
// Gold and its blends over the disc: little blue, much red.
bool IsCaptionInk(COLORREF c)
{
    return GetRValue(c) > GetBValue(c) + 40;
}

// A board with the playfield (10, 10, 410, 410) painted onto a window bigger than it.
class BoardPaint : public ::testing::Test
{
protected:
    BoardPaint() : window(480, 480, kWindow)
    {
        board.SetViewRect(RECT{10, 10, 410, 410});
        board.SetTitle("Pellin");
        board.m_rcTitle = RECT{71, 98, 344, 153};
        board.m_rcStart = RECT{75, 206, 183, 242};
        board.m_rcExit = RECT{215, 206, 323, 242};
    }

    void Paint(CString banner = "") { board.Paint(&window.dc, banner); }

    void StartGame() { board.m_bPlaying = TRUE; }

    CTarget* AddTarget(int x, int y)
    {
        auto* t = new CTarget;
        t->SetPosition(x, y);
        t->SetSize(50, 50);
        board.m_targets.Add(t);
        return t;
    }

    CRipple* AddRing(int x, int y)
    {
        CRipple* r = board.m_ripples.AddNew();
        r->SetPosition(x, y);
        return r;
    }

    void PlaceBall(double x, double y)
    {
        board.m_ball.SetPosition(x, y);
        board.m_ball.SetSize(20, 20);
    }

    BITMAP ViewBuffer()
    {
        BITMAP bm{};
        board.m_bmpView.GetObject(sizeof(bm), &bm);
        return bm;
    }

    CTargetBoard board;
    Canvas window;
};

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

TEST_F(BoardPaint, TitleScreenShowsTheTitleBoxAndTwoLabelledButtons)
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

    struct Box
    {
        const char* name;
        RECT rc;
    };
    int inside = 0;
    for (const Box& box : {Box{"title", board.m_rcTitle}, Box{"start", board.m_rcStart},
                           Box{"exit", board.m_rcExit}})
    {
        EXPECT_GT(window.Count(box.rc, IsLabelInk), 40) << box.name;
        EXPECT_GT(window.Count(box.rc, kLabel), 0) << box.name;
        inside += window.Count(box.rc, IsLabelInk);
    }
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
    EXPECT_EQ(window.At(200, 299), kBackground); // ring over the ball
    EXPECT_EQ(window.At(200, 250), kTargetFill);
}

TEST_F(BoardPaint, RingRadiusIsItsWidthAndGrowsWithIt)
{
    StartGame();
    CRipple* ring = AddRing(200, 300);
    ring->SetSize(15, 15);
    // The ring's box is (x - r, y - r, x + r, y + r), its right and bottom edges excluded.
    Paint();
    EXPECT_EQ(window.At(185, 300), kBackground);
    EXPECT_EQ(window.At(214, 300), kBackground);
    EXPECT_EQ(window.At(200, 285), kBackground);
    EXPECT_EQ(window.At(200, 314), kBackground);
    EXPECT_EQ(window.At(208, 300), kField);

    ring->Grow();
    Paint();
    EXPECT_EQ(window.At(180, 300), kBackground);
    EXPECT_EQ(window.At(219, 300), kBackground);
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

struct BannerCase
{
    const char* name;
    const char* text;
    bool box;
};

class BoardBanner : public BoardPaint, public ::testing::WithParamInterface<BannerCase>
{
};

TEST_P(BoardBanner, PinkBoxAcrossTheMiddleOnlyForAText)
{
    StartGame();
    Paint(GetParam().text);
    RECT playfield{10, 10, 410, 410};
    if (!GetParam().box)
    {
        EXPECT_EQ(window.Count(playfield, kBannerBox), 0);
        EXPECT_EQ(
            window.Count(RECT{20, 180, 400, 240}, kField),
            window.Count(RECT{20, 180, 400, 240}, [](COLORREF c) { return c != kBackground; }));
        return;
    }
    auto pink = window.Bounds([](COLORREF c) { return c == kBannerBox; });
    ASSERT_TRUE(pink);
    EXPECT_EQ(*pink, (RECT{21, 181, 399, 239}));
    for (POINT p : {POINT{20, 180}, POINT{399, 180}, POINT{20, 239}, POINT{399, 239},
                    POINT{200, 180}, POINT{20, 185}, POINT{399, 235}})
        EXPECT_EQ(window.At(p.x, p.y), kBannerOutline) << p.x << "," << p.y;
    EXPECT_NE(window.At(200, 240), kBannerOutline);
    EXPECT_NE(window.At(400, 210), kBannerOutline);
}

INSTANTIATE_TEST_SUITE_P(Texts, BoardBanner,
                         ::testing::Values(BannerCase{"Empty", "", false},
                                           BannerCase{"OneCharacter", "!", true},
                                           BannerCase{"GameOver", "Game Over!!", true},
                                           BannerCase{"WiderThanThePlayfield",
                                                      "Stage Clear!! Stage Clear!! Stage Clear!!",
                                                      true}),
                         test_support::ByName());

// Near-white on the near-white disc does not show: the text is seen on the box.
TEST_F(BoardPaint, BannerTextWiderThanThePlayfieldRunsToItsEdges)
{
    StartGame();
    Paint("Stage Clear!! Stage Clear!! Stage Clear!!");
    auto notPink = [](COLORREF c) { return c != kBannerBox; };
    EXPECT_GT(window.Count(RECT{21, 190, 30, 230}, notPink), 0);
    EXPECT_GT(window.Count(RECT{390, 190, 399, 230}, notPink), 0);
    EXPECT_EQ(window.Count(RECT{0, 0, 10, 480}, kWindow), 10 * 480);
    EXPECT_EQ(window.Count(RECT{410, 0, 480, 480}, kWindow), 70 * 480);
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
