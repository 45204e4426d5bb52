// The painter's runs of pixels: fills and mixes of every length and start against the per-pixel
// rules they stand for, and text's blend against GDI's measured one.

#include "platform/gdi/painter.h"
#include "platform/gdi/text_blend.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

using gdi::Painter;
using gdi::Span;
using gdi::Surface;

constexpr int kWidth = 80;

// A row of distinct pixels, so a mix that reads the wrong pixel shows.
Surface Striped()
{
    Surface s(kWidth, 1);
    for (int x = 0; x < kWidth; ++x)
        s.pixels[x] = 0x00123456u * static_cast<std::uint32_t>(x + 1) & 0x00FFFFFF;
    return s;
}

// Runs from 0 to 40 pixels long starting at 0 to 4: the short loop, the long fill and the four-
// pixel mixes with every remainder, and the pixels either side kept.
TEST(PainterRuns, SpansOfEveryLengthAndStartMixAsTheModeSays)
{
    constexpr std::uint32_t kPen = 0x00A5C30F;
    for (int rop2 = R2_BLACK; rop2 <= R2_WHITE; ++rop2)
        for (int start = 0; start < 5; ++start)
            for (int n = 0; n <= 40; ++n)
            {
                Surface s = Striped();
                const Surface before = s;
                Painter(s).MixSpan(0, Span{start, start + n}, kPen, rop2);
                for (int x = 0; x < kWidth; ++x)
                {
                    const bool inside = x >= start && x < start + n;
                    const std::uint32_t want =
                        inside ? gdi::MixPen(rop2, kPen, before.pixels[x]) : before.pixels[x];
                    ASSERT_EQ(s.pixels[x], want)
                        << "mode " << rop2 << ", run " << start << "+" << n << ", pixel " << x;
                }
            }
}

TEST(PainterRuns, FillRectCoversItsRowsAndNoMore)
{
    for (int n = 0; n <= 40; ++n)
    {
        Surface s = Striped();
        const Surface before = s;
        Painter(s).FillRect({3, 0, 3 + n, 1}, 0x00ABCDEF);
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(s.pixels[x], x >= 3 && x < 3 + n ? 0x00ABCDEFu : before.pixels[x])
                << "width " << n << ", pixel " << x;
    }
}

// GDI's text blend per level, as Wine's GDI draws it: one channel of the text's colour over one
// of the destination, at every level from 0 to 16. Dark text moves a pixel less than light
// text does; levels 0 and 1 leave it alone.
struct BlendRow
{
    int text, dst;
    int want[gdi::kTextLevels];
};
constexpr BlendRow kMeasuredBlends[] = {
    {0, 255, {255, 255, 240, 233, 225, 217, 208, 199, 189, 178, 167, 154, 140, 124, 104, 77, 0}},
    {255, 0, {0, 0, 104, 124, 140, 154, 167, 178, 189, 199, 208, 217, 225, 233, 240, 248, 255}},
    {128,
     255,
     {255, 255, 247, 244, 240, 236, 231, 227, 222, 216, 211, 204, 197, 189, 179, 166, 128}},
    {128, 0, {0, 0, 52, 62, 70, 77, 83, 89, 94, 99, 104, 108, 112, 116, 120, 124, 128}},
    {204,
     200,
     {200, 200, 202, 202, 203, 203, 203, 203, 203, 204, 204, 204, 204, 204, 204, 204, 204}},
    {200,
     204,
     {204, 204, 203, 203, 203, 203, 203, 203, 202, 202, 202, 202, 202, 201, 201, 201, 200}},
    {64, 38, {38, 38, 49, 51, 53, 54, 55, 56, 58, 58, 60, 60, 61, 62, 63, 64, 64}},
    {240,
     229,
     {229, 229, 234, 235, 236, 236, 237, 237, 238, 238, 238, 239, 239, 240, 240, 240, 240}},
    {17, 100, {100, 100, 95, 92, 90, 87, 84, 81, 78, 74, 71, 66, 62, 57, 50, 41, 17}},
};

// Each row's pair in each of the three channels at once (the other two channels hold other
// rows), over a row of pixels taking every level, the blended pixels written whole and the
// others left with their unused top byte.
TEST(PainterRuns, TextLevelsBlendEveryChannelAsGdiDoes)
{
    constexpr int kRows = sizeof kMeasuredBlends / sizeof kMeasuredBlends[0];
    for (int r = 0; r < kRows; ++r)
    {
        const BlendRow& red = kMeasuredBlends[r];
        const BlendRow& green = kMeasuredBlends[(r + 1) % kRows];
        const BlendRow& blue = kMeasuredBlends[(r + 2) % kRows];
        const std::uint32_t color =
            static_cast<std::uint32_t>(red.text << 16 | green.text << 8 | blue.text);
        const std::uint32_t dst =
            0xAB000000u | static_cast<std::uint32_t>(red.dst << 16 | green.dst << 8 | blue.dst);
        Surface s(gdi::kTextLevels + 2, 1);
        s.pixels.assign(s.pixels.size(), dst);
        std::uint8_t levels[gdi::kTextLevels];
        for (int l = 0; l < gdi::kTextLevels; ++l)
            levels[l] = static_cast<std::uint8_t>(l);
        Painter(s).BlendTextLevels(1, 0, gdi::kTextLevels, 1, levels, color);
        EXPECT_EQ(s.pixels[0], dst);
        EXPECT_EQ(s.pixels[gdi::kTextLevels + 1], dst);
        for (int l = 0; l < gdi::kTextLevels; ++l)
        {
            const std::uint32_t want =
                l <= 1 ? dst
                       : static_cast<std::uint32_t>(red.want[l] << 16 | green.want[l] << 8 |
                                                    blue.want[l]);
            EXPECT_EQ(s.pixels[static_cast<std::size_t>(l) + 1], want)
                << "row " << r << ", level " << l << std::hex << ", text " << color
                << ", destination " << dst;
        }
    }
}

// FreeType's 8-bit coverage falls into GDI's 17 levels at multiples of 256 / 17, so a pixel
// needs 31 of 255 to show at all.
TEST(PainterRuns, CoverageFallsIntoSeventeenLevels)
{
    const std::pair<int, int> cases[] = {{0, 0},    {15, 0},   {16, 1},  {30, 1},
                                         {31, 2},   {128, 8},  {135, 8}, {136, 9},
                                         {240, 15}, {241, 16}, {255, 16}};
    for (auto [coverage, level] : cases)
        EXPECT_EQ(gdi::TextLevel(static_cast<std::uint8_t>(coverage)), level) << coverage;
}

} // namespace
