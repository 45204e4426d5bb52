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
                Painter(s).mix_span(0, Span{start, start + n - 1}, kPen, rop2);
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
        Painter(s).fill_rect({3, 0, 3 + n, 1}, 0x00ABCDEF);
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(s.pixels[x], x >= 3 && x < 3 + n ? 0x00ABCDEFu : before.pixels[x])
                << "width " << n << ", pixel " << x;
    }
}

// Each channel moves a / 255 of the way to the colour's, to the nearest step: every destination
// value under every partial coverage, towards a dark, a light and a middle colour.
TEST(PainterRuns, CoverageBlendsEveryChannelToTheNearestStep)
{
    auto blend = [](int d, int s, int a) { return d + ((s - d) * a + (s > d ? 127 : -127)) / 255; };
    Surface s(256, 1);
    std::uint8_t coverage[256];
    for (std::uint32_t color : {0x00000000u, 0x00FFFFFFu, 0x0080017Fu})
        for (int a = 1; a < 255; ++a)
        {
            for (int x = 0; x < 256; ++x)
            {
                // Each channel of the row takes every value, in a different order.
                s.pixels[x] = static_cast<std::uint32_t>(x << 16 | (255 - x) << 8 | (x * 7 & 255));
                coverage[x] = static_cast<std::uint8_t>(a);
            }
            Painter(s).blend_coverage(0, 0, 256, 1, coverage, color);
            for (int x = 0; x < 256; ++x)
            {
                const int r = blend(x, color >> 16 & 255, a);
                const int g = blend(255 - x, color >> 8 & 255, a);
                const int b = blend(x * 7 & 255, color & 255, a);
                ASSERT_EQ(s.pixels[x], static_cast<std::uint32_t>(r << 16 | g << 8 | b))
                    << "colour " << std::hex << color << std::dec << ", coverage " << a
                    << ", pixel " << x;
            }
        }
}

} // namespace
