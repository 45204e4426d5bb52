// The main dialog's start-up: the rectangles it hands the board, its system menu and icons,
// and what it shows while minimised.
#include "app_test_support.h"

#include "platform/ui/icon.h"

using namespace apptest;

namespace
{
// Rectangles are compared as text, so a failed EXPECT_EQ prints all four edges of both.
std::string Str(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

TEST_F(GameDlgTest, PlaceholdersGiveTheBoardItsRectanglesAndTheTitleScreenIsDrawn)
{
    TestGameDlg dlg;
    INT_PTR r = RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        const RECT view = Rect(dlg, 0), title = Rect(dlg, 1), start = Rect(dlg, 2),
                   exit = Rect(dlg, 3);
        // The template's dialog units at the dialog font's base units, 7 by 13 pixels here:
        // x = du * 7 / 4 and y = du * 13 / 8, rounded (7, 7, 261 x 257 gives 12, 11, 469, 429).
        auto t = ui::FindDialogTemplate(IDD_GAME_DIALOG);
        ASSERT_TRUE(t.has_value());
        // The base units follow from the template's font, so they are checked before the pixel
        // literals: with other units every rectangle below would differ, and this stops the test
        // with the reason instead.
        const SIZE base = ui::GetDialogBaseUnits(*t);
        ASSERT_TRUE(base.cx == 7 && base.cy == 13)
            << "the rectangles below assume base units of 7 x 13, not " << base.cx << " x "
            << base.cy;
        EXPECT_EQ(Str(view), Str(RECT{12, 11, 469, 429}));
        EXPECT_EQ(Str(title), Str(RECT{82, 106, 401, 166}));
        EXPECT_EQ(Str(start), Str(RECT{88, 223, 214, 262}));
        EXPECT_EQ(Str(exit), Str(RECT{250, 223, 376, 262}));
        int w = 0, h = 0;
        ui::test::ClientPixels(hWnd, &w, &h);
        EXPECT_EQ(Str(RECT{0, 0, w, h}), Str(RECT{0, 0, 481, 440}));

        std::string why;
        EXPECT_TRUE(IsTitleScreen(dlg, hWnd, &why)) << why;
        CString caption, title_text;
        ui::test::Invoke([&] {
            dlg.GetWindowText(caption);
            title_text = dlg.m_board.m_strTitle;
        });
        EXPECT_STREQ(caption, "Pellin");
        EXPECT_STREQ(title_text, "ぺりん");
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(r, IDCANCEL);
}

TEST_F(GameDlgTest, InitDialogAppendsTheAboutEntryAndSetsBothIcons)
{
    TestGameDlg dlg;
    RunWithDriver(dlg, [&](HWND hWnd) {
        std::vector<std::string> items;
        std::vector<UINT> ids;
        HICON big = nullptr, small = nullptr, own = nullptr;
        ui::test::Invoke([&] {
            CMenu* m = dlg.GetSystemMenu(FALSE);
            for (int i = 0; m && i < m->GetMenuItemCount(); ++i)
            {
                items.push_back(m->Items()[i].text.str());
                ids.push_back(m->GetMenuItemID(i));
            }
            big = dlg.GetIcon(TRUE);
            small = dlg.GetIcon(FALSE);
            own = dlg.m_hIcon;
        });
        // Guards the indexing below as well: a null menu skips the loop and leaves the list empty,
        // which ends the test here.
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(ids[1], 0u) << "a separator before the about entry";
        EXPECT_EQ(ids[2], static_cast<UINT>(IDM_ABOUTBOX));
        EXPECT_EQ(items[2], "Pellin のﾊﾞｰｼﾞｮﾝ情報(&A)...");
        EXPECT_NE(own, nullptr);
        EXPECT_EQ(big, own);
        EXPECT_EQ(small, own);
        HCURSOR drag = nullptr;
        // The message's result is typed as a cursor handle, though the value expected back is the
        // dialog's icon, hence the cast to HICON before the comparison.
        ui::test::Invoke(
            [&] { drag = reinterpret_cast<HCURSOR>(dlg.SendMessage(WM_QUERYDRAGICON)); });
        EXPECT_EQ(reinterpret_cast<HICON>(drag), own);
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
}

TEST(GetControlRectTest, NoWindowOrNoSuchControlGivesAnEmptyRectangle)
{
    // The parentheses around RECT{...} are needed: braces do not shield commas from the
    // preprocessor, which would split the list into extra macro arguments.
    EXPECT_EQ(GetControlRect(nullptr, IDC_VIEW), (RECT{0, 0, 0, 0}));
    CWnd bare; // never created: it has no children
    EXPECT_EQ(GetControlRect(&bare, IDC_VIEW), (RECT{0, 0, 0, 0}));
}

TEST_F(GameDlgTest, MinimisedTheWindowShowsOnlyTheIconCentred)
{
    TestGameDlg dlg;
    RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        ui::test::SetIconic(hWnd, true);
        ASSERT_TRUE(ui::test::WaitIdle());
        int w = 0, h = 0;
        auto px = ui::test::ClientPixels(hWnd, &w, &h);
        HICON hIcon = nullptr;
        ui::test::Invoke([&] { hIcon = dlg.m_hIcon; });
        const res::IconImage* img = ui::GetIconImage(hIcon, 32);
        ASSERT_NE(img, nullptr);
        // The pixel lookup below uses 32 as the row length, so an image of another width would be
        // read at the wrong places.
        ASSERT_EQ(img->width, 32);
        // Adding 1 before halving puts an odd spare pixel on the left or top: a client area of 481
        // x 440 gives (481 - 31) / 2 = 225 and (440 - 31) / 2 = 204, the latter rounded down from
        // 204.5.
        const int x0 = (w - 32 + 1) / 2, y0 = (h - 32 + 1) / 2;
        int wrong = 0, icon = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // The face colour is expected everywhere except under the icon's opaque pixels, so
                // anything else still drawn while minimised counts as wrong.
                std::uint32_t want = kFace;
                if (x >= x0 && x < x0 + 32 && y >= y0 && y < y0 + 32)
                {
                    std::uint32_t p = img->rgba[static_cast<std::size_t>(y - y0) * 32 + (x - x0)];
                    // The top byte is the alpha. Only a value of 0xFF takes the icon's own colour,
                    // from the low 24 bits; a pixel with less must show the plain face.
                    if ((p >> 24) == 0xFF)
                    {
                        want = p & 0xFFFFFF;
                        ++icon;
                    }
                }
                wrong += Px(px, w, POINT{x, y}) != want;
            }
        // Without this an icon with no opaque pixels would let a blank window pass the comparison.
        EXPECT_GT(icon, 20);
        EXPECT_EQ(wrong, 0) << "of " << w << "x" << h << " with the icon at " << x0 << "," << y0;

        // Restoring must bring back the whole title screen, with nothing left of the icon view.
        ui::test::SetIconic(hWnd, false);
        ASSERT_TRUE(ui::test::WaitIdle());
        std::string why;
        EXPECT_TRUE(IsTitleScreen(dlg, hWnd, &why)) << why;
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
}
} // namespace
