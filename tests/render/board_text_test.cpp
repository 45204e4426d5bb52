// The texts of both screens, glyph by glyph against the stand-in face drawn by FreeType itself:
// which text, at which size, in which face and colour, and in which box.

#include "tests/render/board_fixture.h"
#include "tests/render/font_reference.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
// 40 and 20 points at 96 dots per inch, truncated.
constexpr int kTitlePixels = 53;
constexpr int kTextPixels = 26;
constexpr COLORREF kBannerText = 0xFAFAFA;

// Every inked pixel is the background blended towards the text colour, some of them fully.
::testing::AssertionResult InTextColour(const Canvas& canvas, RECT region, COLORREF background,
                                        COLORREF text)
{
    auto within = [](int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); };
    bool solid = false;
    for (int y = region.top; y < region.bottom; ++y)
        for (int x = region.left; x < region.right; ++x)
        {
            const COLORREF c = canvas.At(x, y);
            solid |= c == text;
            if (!within(GetRValue(c), GetRValue(background), GetRValue(text)) ||
                !within(GetGValue(c), GetGValue(background), GetGValue(text)) ||
                !within(GetBValue(c), GetBValue(background), GetBValue(text)))
            {
                std::ostringstream why;
                why << "pixel " << x << "," << y << std::hex << " is 0x" << c
                    << ", not between the background 0x" << background << " and the text colour 0x"
                    << text;
                return ::testing::AssertionFailure() << why.str();
            }
        }
    if (!solid)
    {
        std::ostringstream why;
        why << "no pixel in the text colour 0x" << std::hex << text;
        return ::testing::AssertionFailure() << why.str();
    }
    return ::testing::AssertionSuccess();
}

struct TextCase
{
    const char* name;
    bool playing;
    const char* banner;
    RECT region; // the inside of the box the text sits in
    COLORREF background;
    const char* text;
    int pixels;
    COLORREF colour;
};

using test_support::PrintTo;

class BoardText : public BoardPaint, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(BoardText, IsTheTextInItsFaceSizeAndColourCentredInItsBox)
{
    ASSERT_TRUE(StandInFace()) << "no IPAGothic on this machine";
    const TextCase& c = GetParam();
    board.m_bPlaying = c.playing;
    Paint(c.banner);

    const TextInk painted = CanvasInk(window, c.region, c.background);
    EXPECT_TRUE(InkMatches(painted, c.text, c.pixels));
    EXPECT_TRUE(InTextColour(window, c.region, c.background, c.colour));
    const TextInk want = ReferenceInk(c.text, c.pixels);
    const RECT& box = c.playing ? RECT{10, 10, 410, 410} : c.region;
    EXPECT_EQ(painted.left, (box.left + box.right - want.advance) / 2 + want.left);
}

// The boxes of the fixture: title (71, 98, 344, 153), Start (75, 206, 183, 242), Exit (215, 206,
// 323, 242), and the banner's box (20, 180, 400, 240) inside its grey outline.
INSTANTIATE_TEST_SUITE_P(
    Screens, BoardText,
    ::testing::Values(
        TextCase{"Title", false, "", {71, 98, 344, 153}, kTitleBox, "ぺりん", kTitlePixels, kLabel},
        TextCase{"StartLabel", false, "", {75, 206, 183, 242}, kField, "開始", kTextPixels, kLabel},
        TextCase{"ExitLabel", false, "", {215, 206, 323, 242}, kField, "終了", kTextPixels, kLabel},
        TextCase{"StageClear",
                 true,
                 "Stage Clear!!",
                 {21, 181, 399, 239},
                 kBannerBox,
                 "Stage Clear!!",
                 kTextPixels,
                 kBannerText},
        TextCase{"GameOver",
                 true,
                 "Game Over!!",
                 {21, 181, 399, 239},
                 kBannerBox,
                 "Game Over!!",
                 kTextPixels,
                 kBannerText},
        TextCase{"GameClear",
                 true,
                 "Game Clear!!",
                 {21, 181, 399, 239},
                 kBannerBox,
                 "Game Clear!!",
                 kTextPixels,
                 kBannerText}),
    test_support::ByName());

// The caption's pixels are those that change when it is set; a playfield at the top of the
// client area gives it a strip 35 pixels high, so nothing of it is clipped.
TEST(BoardCaptionText, IsTheStageCaptionAt20PointsInGold)
{
    ASSERT_TRUE(StandInFace()) << "no IPAGothic on this machine";
    CTargetBoard board;
    board.SetViewRect(RECT{0, 0, 400, 400});
    board.m_bPlaying = TRUE;
    Canvas without(400, 400, kWindow);
    board.Paint(&without.dc, "");
    board.SetCaption("Stage3/5");
    Canvas with(400, 400, kWindow);
    board.Paint(&with.dc, "");

    Canvas diff(400, 400, 0x000000);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            if (with.At(x, y) != without.At(x, y))
                SetPixel(diff.dc.GetSafeHdc(), x, y, kCaption);
    const TextInk painted = CanvasInk(diff, diff.All(), 0x000000);
    EXPECT_TRUE(InkMatches(painted, "Stage3/5", kTextPixels));
    EXPECT_LE(painted.top + painted.height, 35);
    EXPECT_GT(with.Count(with.All(), kCaption), 0) << "no pixel in the caption's gold";
    const TextInk want = ReferenceInk("Stage3/5", kTextPixels);
    EXPECT_EQ(painted.left, (400 - want.advance) / 2 + want.left);
}

} // namespace
