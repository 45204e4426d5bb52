// The painter's runs of pixels: fills and mixes of every length and start, and coverage blends,
// against the per-pixel rules they stand for.

#include "platform/gdi/painter.h"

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

// Each channel moves a / 255 of the way to the colour's, to the nearest step; no coverage leaves
// the pixel as it was. Every destination value under every coverage, in every position of a
// row that starts and ends off the four-pixel steps, towards a dark, a light and a middle colour.
TEST(PainterRuns, CoverageBlendsEveryChannelToTheNearestStep)
{
    auto blend = [](int d, int s, int a) { return d + ((s - d) * a + (s > d ? 127 : -127)) / 255; };
    constexpr int kRow = 259;
    Surface s(kRow + 2, 1);
    std::uint8_t coverage[kRow];
    for (std::uint32_t color : {0x00000000u, 0x00FFFFFFu, 0x0080017Fu})
        for (int shift = 0; shift < 256; ++shift)
        {
            // Each channel of the row takes every value, in a different order; the unused top
            // byte is set, to show which pixels are written.
            auto dst = [](int x) {
                return static_cast<std::uint32_t>(0xAB000000u | (x & 255) << 16 |
                                                  ((255 - x) & 255) << 8 | (x * 7 & 255));
            };
            for (int x = 0; x < kRow + 2; ++x)
                s.pixels[x] = dst(x);
            for (int x = 0; x < kRow; ++x)
                coverage[x] = static_cast<std::uint8_t>(x * 37 + shift);
            Painter(s).BlendCoverage(1, 0, kRow, 1, coverage, color);
            for (int x = 0; x < kRow + 2; ++x)
            {
                const int a = x >= 1 && x <= kRow ? coverage[x - 1] : 0;
                const std::uint32_t d = dst(x);
                const std::uint32_t want =
                    a == 0 ? d
                           : static_cast<std::uint32_t>(
                                 blend(d >> 16 & 255, color >> 16 & 255, a) << 16 |
                                 blend(d >> 8 & 255, color >> 8 & 255, a) << 8 |
                                 blend(d & 255, color & 255, a));
                ASSERT_EQ(s.pixels[x], want) << "colour " << std::hex << color << std::dec
                                             << ", coverage " << a << ", pixel " << x;
            }
        }
}

} // namespace
