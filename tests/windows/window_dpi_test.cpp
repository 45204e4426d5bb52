// Client coordinates between a window's device pixels and the game's 96-DPI pixels: a box the
// game gives in logical pixels, drawn at a DPI, takes back every click inside it and none
// outside, and a logical edge taken to device pixels and back is itself.

#include "platform/ui/win32/window_dpi.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using ui::win32::PixelToLogical;
using ui::win32::ToDevice;
using ui::win32::ToLogical;

class WindowDpi : public ::testing::TestWithParam<int>
{
};

TEST_P(WindowDpi, ADevicePixelOfADrawnBoxIsInTheLogicalBox)
{
    const int dpi = GetParam();
    // Boxes with odd and even edges, as the dialog's are.
    const RECT boxes[] = {
        {88, 223, 214, 262}, {250, 223, 376, 262}, {12, 11, 469, 429}, {0, 0, 1, 1}};
    for (const RECT& box : boxes)
    {
        // A shape fills the device pixels from the scaled left edge up to the scaled right one.
        const LONG left = ToDevice(dpi, box.left), right = ToDevice(dpi, box.right);
        for (LONG x = left - 2; x < right + 2; ++x)
        {
            const POINT p = PixelToLogical(dpi, POINT{x, ToDevice(dpi, box.top)});
            const bool drawn = x >= left && x < right;
            const bool taken =
                p.x >= box.left && p.x < box.right && p.y >= box.top && p.y < box.bottom;
            EXPECT_EQ(drawn, taken) << "device pixel " << x << " of the box from " << box.left
                                    << " to " << box.right << " maps to " << p.x;
        }
    }
}

TEST_P(WindowDpi, AnEdgeTakenToDevicePixelsAndBackIsItself)
{
    const int dpi = GetParam();
    for (LONG v = -3; v < 1000; ++v)
        EXPECT_EQ(ToLogical(dpi, ToDevice(dpi, v)), v) << v;
}

INSTANTIATE_TEST_SUITE_P(Dpis, WindowDpi, ::testing::Values(96, 120, 144, 168, 192, 240),
                         [](const ::testing::TestParamInfo<int>& row) {
                             return "Dpi" + std::to_string(row.param);
                         });
} // namespace
