// The title screen in the real window: which label sits in which button, the title, their
// sizes and face, each box held against the same box and text drawn by GDI alone.
#include "app_test_support.h"
#include "screen_reference.h"

using namespace apptest;

namespace
{
constexpr std::uint32_t kLabel = 0x0C00CC; // deep blue, title text and labels

struct TitleBoxCase
{
    const char* name;
    int which; // the fixture's Rect index: 1 title, 2 Start, 3 Exit
    std::uint32_t fill;
    // The expected look first, then what a fault would show instead.
    std::vector<TextLook> looks;
    // The ink's extent for a fixed-pitch face: `cells` full-width characters of `em` pixels.
    int cells;
    int em;
};

using test_support::PrintTo;

class TitleScreenBox : public GameDlgTest, public ::testing::WithParamInterface<TitleBoxCase>
{
};

// The whole box must equal the reference pixel for pixel; a wrong label, size or face is named
// by the candidate the window matches instead.
TEST_P(TitleScreenBox, ShowsItsTextInTheGothicFaceAtItsSize)
{
    const TitleBoxCase& c = GetParam();
    TestGameDlg dlg;
    RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        const RECT r = Rect(dlg, c.which);
        Shot shot;
        shot.px = ui::test::ClientPixels(hWnd, &shot.w, &shot.h);
        ASSERT_FALSE(shot.px.empty());

        EXPECT_EQ(Mismatch(shot, BoxLook{r, c.fill, c.fill, r, kLabel, nullptr}, c.looks), "")
            << "expected " << Describe(c.looks.front()) << " in " << c.name;

        // Measured: the ink of a fixed-pitch Gothic text spans most of its cells, and no more.
        auto ink = InkBox(shot, r, c.fill);
        ASSERT_TRUE(ink.has_value()) << "no text in " << c.name;
        const int w = ink->right - ink->left, h = ink->bottom - ink->top;
        const int widest = c.cells * c.em, narrowest = widest - c.em / 2;
        EXPECT_TRUE(w > narrowest && w <= widest && h >= c.em * 3 / 4 && h <= c.em)
            << c.name << ": ink " << w << "x" << h << "; " << c.cells << " cells of " << c.em
            << " pixels give a width in (" << narrowest << ", " << widest << "] and a height in ["
            << c.em * 3 / 4 << ", " << c.em << "]";
        // Centred in its box, give or take the glyphs' own bearings.
        const POINT mid = Middle(r);
        EXPECT_LE(std::abs((ink->left + ink->right) / 2 - mid.x), 3) << c.name;
        EXPECT_LE(std::abs((ink->top + ink->bottom) / 2 - mid.y), c.em / 4) << c.name;
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
}

INSTANTIATE_TEST_SUITE_P(Boxes, TitleScreenBox,
                         ::testing::Values(TitleBoxCase{"StartButton",
                                                        2,
                                                        0xFAFAFA,
                                                        {{"開始", 200, kGothic},
                                                         {"終了", 200, kGothic},
                                                         {"開始", 200, kPGothic},
                                                         {"開始", 180, kGothic},
                                                         {"開始", 220, kGothic},
                                                         {"開始", 400, kGothic}},
                                                        2,
                                                        26},
                                           TitleBoxCase{"ExitButton",
                                                        3,
                                                        0xFAFAFA,
                                                        {{"終了", 200, kGothic},
                                                         {"開始", 200, kGothic},
                                                         {"終了", 200, kPGothic},
                                                         {"終了", 180, kGothic},
                                                         {"終了", 220, kGothic},
                                                         {"終了", 400, kGothic}},
                                                        2,
                                                        26},
                                           TitleBoxCase{"Title",
                                                        1,
                                                        0xFFF0F0,
                                                        {{"ぺりん", 400, kGothic},
                                                         {"ぺりん", 400, kPGothic},
                                                         {"ぺりん", 200, kGothic},
                                                         {"ぺりん", 360, kGothic},
                                                         {"ぺりん", 440, kGothic},
                                                         {"ペりん", 400, kGothic},
                                                         {"Pellin", 400, kGothic}},
                                                        3,
                                                        53}),
                         test_support::ByName());
} // namespace
