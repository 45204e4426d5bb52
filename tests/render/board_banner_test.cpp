#include "tests/render/board_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct BannerCase
{
    const char* name;
    const char* text;
    bool box;
};

using test_support::PrintTo;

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

// Per channel, c lies between a and b: a blend of the two, as anti-aliased text is.
bool Between(COLORREF c, COLORREF a, COLORREF b)
{
    auto within = [](int v, int x, int y) { return v >= std::min(x, y) && v <= std::max(x, y); };
    return within(GetRValue(c), GetRValue(a), GetRValue(b)) &&
           within(GetGValue(c), GetGValue(a), GetGValue(b)) &&
           within(GetBValue(c), GetBValue(a), GetBValue(b));
}

// Targets, the ball and a ring all lie under the box: the banner is drawn last, over them all.
TEST_F(BoardPaint, BannerIsDrawnOverTargetsBallAndRings)
{
    StartGame();
    AddTarget(60, 210);
    AddTarget(210, 205); // under the text
    PlaceBall(110.0, 200.0);
    AddRing(330, 230)->SetSize(30, 30); // radius 30: through the box and across its bottom edge
    Paint();
    ASSERT_EQ(window.At(60, 210), kTargetFill);
    ASSERT_EQ(window.At(110, 200), kBallFill);
    ASSERT_EQ(window.At(330, 200), kBackground);

    Paint("Game Over!!");
    EXPECT_EQ(window.At(60, 210), kBannerBox) << "a target over the banner";
    EXPECT_EQ(window.At(110, 200), kBannerBox) << "the ball over the banner";
    EXPECT_EQ(window.At(330, 200), kBannerBox) << "a ring over the banner";
    // The outline grey all round, where the ring and the targets cross it too.
    const RECT box{20, 180, 400, 240};
    for (int x = box.left; x < box.right; ++x)
        for (int y : {box.top, box.bottom - 1})
            ASSERT_EQ(window.At(x, y), kBannerOutline) << x << "," << y;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x : {box.left, box.right - 1})
            ASSERT_EQ(window.At(x, y), kBannerOutline) << x << "," << y;
    // Inside, only the pink box and the near-white text blended over it.
    for (int y = box.top + 1; y < box.bottom - 1; ++y)
        for (int x = box.left + 1; x < box.right - 1; ++x)
            ASSERT_TRUE(Between(window.At(x, y), kBannerBox, kField))
                << x << "," << y << " is 0x" << std::hex << window.At(x, y);
    EXPECT_EQ(window.At(329, 259), kBackground); // the ring goes on below the box
}

} // namespace
