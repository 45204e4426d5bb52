// The about box, opened from the main dialog's system menu during a game.
#include "app_test_support.h"

#include "app/about_dlg.h"

using namespace apptest;

namespace
{
TEST_F(GameDlgTest, AboutBoxFromTheSystemMenuLeavesTheGameRunningBehindIt)
{
    GateClock gate;
    base::ScopedClock clock(gate.Clock());
    TestGameDlg dlg;
    INT_PTR r = RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        StartGame(dlg, hWnd, gate);
        POINT at = Middle(Rect(dlg, 0));
        ui::test::RightClick(hWnd, at.x, at.y);
        ASSERT_TRUE(ui::test::WaitIdle());
        ui::test::MenuState menu = ui::test::GetMenuState();
        ASSERT_TRUE(menu.open);
        ASSERT_EQ(menu.items.size(), 3u);
        EXPECT_EQ(menu.items[1], "");
        EXPECT_EQ(menu.items[2], "Pellin のﾊﾞｰｼﾞｮﾝ情報(&A)...");
        POINT item = Middle(menu.itemRects[2]);
        ui::test::Click(hWnd, item.x, item.y);
        HWND hAbout = ui::test::WaitForDialog(2);
        ASSERT_NE(hAbout, nullptr) << "no about box";
        ASSERT_TRUE(ui::test::WaitIdle());

        // The about box: its template's size, the yellow arrow of the icon.
        int aw = 0, ah = 0;
        auto about = ui::test::ClientPixels(hAbout, &aw, &ah);
        // 235 x 55 dialog units at the same font's base units of 7 x 13 pixels.
        EXPECT_EQ(aw, 411);
        EXPECT_EQ(ah, 89);
        EXPECT_GT(CountIn(about, aw, RECT{0, 0, aw, ah}, 0xFFFF00), 10);
        // The OK button, 178, 7, 50 x 14 units: from 312 to 400 (88 pixels), 11 to 34; its
        // black frame as the default button lies on its outermost pixels.
        for (POINT p : {POINT{312, 22}, POINT{399, 22}, POINT{356, 11}, POINT{356, 33}})
            EXPECT_EQ(Px(about, aw, p), 0x000000u) << "OK frame at " << p.x << ", " << p.y;
        for (POINT p : {POINT{311, 22}, POINT{400, 22}, POINT{356, 10}, POINT{356, 34}})
            EXPECT_EQ(Px(about, aw, p), kFace) << "beside the OK button at " << p.x << ", " << p.y;

        // The game goes on behind it: stage pause, then three ticks.
        POINT ball = dlg.Ball();
        int paints = ui::test::PaintCount(hWnd);
        gate.Allow(4);
        ASSERT_TRUE(gate.WaitForSleeps(5));
        ASSERT_TRUE(ui::test::WaitIdle());
        POINT now{};
        ui::test::Invoke([&] { now = dlg.Ball(); });
        EXPECT_GT(now.y, ball.y) << "the ball did not fall";
        EXPECT_GT(ui::test::PaintCount(hWnd), paints) << "the game was not painted";
        EXPECT_TRUE(Playing(dlg));
        std::string why;
        EXPECT_TRUE(IsGameScreen(dlg, hWnd, &why)) << why;

        // Its OK button (Enter) ends it and the main dialog runs on.
        ui::test::KeyPress(hAbout, VK_RETURN);
        ASSERT_TRUE(ui::test::WaitIdle());
        EXPECT_EQ(ui::test::WaitForDialog(2, 300ms), nullptr) << "the about box stayed";
        EXPECT_EQ(ui::test::WaitForDialog(1, 300ms), hWnd);
        EXPECT_TRUE(Playing(dlg));
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(gate.Stuck(), 0);
}
// The about box's OK button has the focus: the space bar presses it and closes the box.
TEST_F(AppTest, SpaceOnTheAboutBoxPressesOk)
{
    CAboutDlg about;
    bool ranWhileHeld = false;
    INT_PTR r = RunWithDriver(about, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        ui::test::KeyDown(hWnd, VK_SPACE);
        ASSERT_TRUE(ui::test::WaitIdle());
        ranWhileHeld = ui::test::WaitForDialog(1, 0ms) == hWnd;
        ui::test::KeyUp(hWnd, VK_SPACE);
    });
    EXPECT_TRUE(ranWhileHeld);
    EXPECT_EQ(r, IDOK);
}
} // namespace
