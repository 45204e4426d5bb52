// A dialog at a fractional window scale: its window and client surface are its logical size at
// the scale, rounded half up, the dialog is measured in logical pixels as at scale 1, and a
// pointer event at a device pixel reaches the dialog at the logical pixel whose span holds it.

#include "platform/ui/linux/window_scale.h"
#include "tests/platform/ui/ui_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace uitest;

class ScaledWindowTest : public UiTest, public ::testing::WithParamInterface<int>
{
protected:
    void TearDown() override
    {
        ui::SetWindowScale(1);
        UiTest::TearDown();
    }
};

INSTANTIATE_TEST_SUITE_P(Quarters, ScaledWindowTest, ::testing::Values(5, 6, 7),
                         [](const auto& row) { return "Quarters" + std::to_string(row.param); });

TEST_P(ScaledWindowTest, IsItsMappedSizeAndAClickAnywhereInAPixelsSpanComesBackToThatPixel)
{
    const ui::DeviceScale scale = ui::DeviceScale::FromQuarters(GetParam());
    ui::SetWindowScale(scale);
    TestDialog dlg(kGameId);
    RECT client{};
    dlg.onInit = [&](TestDialog& d) { d.GetClientRect(&client); };
    // Logical points, each clicked at the first and the last device pixel of its span.
    const std::vector<POINT> logical = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {88, 223}, {480, 439}};
    std::vector<POINT> expected;
    std::vector<CPoint> clicks;
    int w = 0, h = 0;
    const INT_PTR r = RunWithDriver(dlg, [&] {
        HWND hWnd = ui::test::WaitForDialog(1);
        ASSERT_NE(hWnd, nullptr);
        ASSERT_TRUE(ui::test::WaitIdle());
        ui::test::ClientPixels(hWnd, &w, &h);
        for (const POINT& p : logical)
        {
            const auto first = [&](LONG v) { return static_cast<int>(scale.ToDevice(v)); };
            const auto last = [&](LONG v) { return static_cast<int>(scale.ToDevice(v + 1)) - 1; };
            ui::test::Click(hWnd, first(p.x), first(p.y));
            ui::test::Click(hWnd, last(p.x), last(p.y));
            expected.insert(expected.end(), {p, p});
        }
        ASSERT_TRUE(ui::test::WaitIdle());
        ui::test::Invoke([&] { clicks = dlg.clicks; });
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(client.right, 481);
    EXPECT_EQ(client.bottom, 440);
    EXPECT_EQ(w, scale.ToDevice(481));
    EXPECT_EQ(h, scale.ToDevice(440));
    ASSERT_EQ(clicks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(clicks[i].x, expected[i].x) << "click " << i;
        EXPECT_EQ(clicks[i].y, expected[i].y) << "click " << i;
    }
}
} // namespace
