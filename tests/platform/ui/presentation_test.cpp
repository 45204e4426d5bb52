// What a dialog's window shows: its client surface is the platform window's own pixels, drawn
// into straight, and stays right when the platform makes those pixels anew or a popup menu is
// drawn over them. (Under SDL's offscreen driver the window's pixels are all there is of the
// screen: what a present sent elsewhere cannot be read back.)

#include "ui_test_support.h"

#include <ostream>

using namespace uitest;

namespace
{
const std::uint32_t kFace = gdi::ToPixel(RGB(192, 192, 192));

class PresentationTest : public UiTest
{
};

// The w by h top left of a picture of the given width.
std::vector<std::uint32_t> TopLeft(const std::vector<std::uint32_t>& px, int width, int w, int h)
{
    std::vector<std::uint32_t> out;
    for (int y = 0; y < h; ++y)
        out.insert(out.end(), px.begin() + static_cast<std::ptrdiff_t>(y) * width,
                   px.begin() + static_cast<std::ptrdiff_t>(y) * width + w);
    return out;
}

TEST_F(PresentationTest, TheClientIsDrawnStraightIntoTheWindowsOwnPixels)
{
    TestDialog dlg(kBoxId);
    std::vector<std::uint32_t> client, screen;
    int cw = 0, ch = 0, sw = 0, sh = 0;
    bool own = false;
    RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(ui::test::WaitIdle());
        own = ui::test::DrawsOnScreenPixels(h);
        client = ui::test::ClientPixels(h, &cw, &ch);
        screen = ui::test::ScreenPixels(h, &sw, &sh);
        ui::test::KeyPress(h, VK_ESCAPE);
    });
    EXPECT_TRUE(own);
    ASSERT_EQ(sw, cw);
    ASSERT_EQ(sh, ch);
    EXPECT_EQ(screen, client);
    // The text and the button's edges are on it, not only the face.
    std::size_t ink = 0;
    for (std::uint32_t p : client)
        ink += p != kFace;
    EXPECT_GT(ink, 100u);
}

struct ResizeCase
{
    const char* name;
    int dw, dh;     // the platform window's change of size, in device pixels
    bool ownPixels; // the client surface is the window's own pixels after it
};

using test_support::PrintTo;

class PlatformResizeTest : public UiTest, public ::testing::WithParamInterface<ResizeCase>
{
};

TEST_P(PlatformResizeTest, RepaintsTheWholeClientIntoTheNewPixels)
{
    const ResizeCase& c = GetParam();
    TestDialog dlg(kBoxId);
    std::vector<std::uint32_t> before, after, screen;
    int w = 0, h = 0, sw = 0, sh = 0, paintsBefore = 0, paintsAfter = 0;
    bool own = false;
    RunWithDriver(dlg, [&] {
        HWND hWnd = ui::test::WaitForDialog(1);
        ASSERT_NE(hWnd, nullptr);
        ASSERT_TRUE(ui::test::WaitIdle());
        before = ui::test::ClientPixels(hWnd, &w, &h);
        paintsBefore = ui::test::PaintCount(hWnd);
        ui::test::ResizePlatformWindow(hWnd, w + c.dw, h + c.dh);
        ASSERT_TRUE(ui::test::WaitIdle());
        ASSERT_TRUE(ui::test::WaitIdle());
        paintsAfter = ui::test::PaintCount(hWnd);
        own = ui::test::DrawsOnScreenPixels(hWnd);
        after = ui::test::ClientPixels(hWnd);
        screen = ui::test::ScreenPixels(hWnd, &sw, &sh);
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_GT(paintsAfter, paintsBefore);
    EXPECT_EQ(own, c.ownPixels);
    EXPECT_EQ(after, before);
    // A larger window shows the face beside and below the client; a smaller one was asked
    // back to its size.
    ASSERT_EQ(sw, w + std::max(c.dw, 0));
    ASSERT_EQ(sh, h + std::max(c.dh, 0));
    EXPECT_EQ(TopLeft(screen, sw, w, h), before);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
        {
            if (x >= w || y >= h)
            {
                ASSERT_EQ(Px(screen, sw, x, y), kFace) << x << ", " << y;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlatformResizeTest,
                         ::testing::Values(ResizeCase{"Larger", 30, 20, false},
                                           ResizeCase{"Smaller", -20, -10, true}),
                         test_support::ByName());

TEST_F(PresentationTest, APopupMenuOverTheWindowsOwnPixelsLeavesTheClientAsItWas)
{
    TestDialog dlg(kBoxId);
    dlg.closeEnds = false;
    std::vector<std::uint32_t> before, frame, clientOpen, screenClosed;
    bool open = false;
    RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(ui::test::WaitIdle());
        before = ui::test::ClientPixels(h);
        ui::test::RightClick(h, 20, 10);
        ASSERT_TRUE(ui::test::WaitIdle());
        open = ui::test::GetMenuState().open;
        frame = ui::test::FramePixels(h);
        clientOpen = ui::test::ClientPixels(h);
        ui::test::KeyPress(h, VK_ESCAPE);
        ASSERT_TRUE(ui::test::WaitIdle());
        screenClosed = ui::test::ScreenPixels(h);
        ui::test::EndAllDialogs(IDCANCEL);
    });
    ASSERT_TRUE(open);
    // The menu went to the screen over the client, and the pixels under it came back.
    EXPECT_NE(frame, before);
    EXPECT_EQ(clientOpen, before);
    EXPECT_EQ(screenClosed, before);
}

} // namespace
