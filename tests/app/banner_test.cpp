// The banners in the real window: the game's own worker shows them as a stage is cleared or
// lost, near-white text on the pink box with its grey outline, drawn over every sprite.
#include "app_test_support.h"
#include "screen_reference.h"

using namespace apptest;

namespace
{
constexpr std::uint32_t kBannerText = 0xFAFAFA;
constexpr std::uint32_t kBannerOutline = 0x8C8C8C;
constexpr std::uint32_t kBannerBox = 0xEF7598;
constexpr std::uint32_t kBallFill = 0x8C8C8C;
constexpr std::uint32_t kRing = 0x262626;

const char* const kBanners[] = {"Stage Clear!!", "Game Over!!", "Game Clear!!"};

// The box 10 pixels in from the playfield's sides, 60 high about its middle line.
RECT BannerBox(const RECT& view)
{
    const int cy = (view.top + view.bottom) / 2;
    return RECT{view.left + 10, cy - 30, view.right - 10, cy + 30};
}

// The banner as it should be, then the other banners and the wrong faces and sizes.
std::vector<TextLook> BannerLooks(const std::string& text)
{
    std::vector<TextLook> looks{{text, 200, kGothic}};
    for (const char* other : kBanners)
        if (other != text)
            looks.push_back({other, 200, kGothic});
    looks.push_back({text, 200, kPGothic});
    looks.push_back({text, 180, kGothic});
    looks.push_back({text, 220, kGothic});
    looks.push_back({text, 400, kGothic});
    return looks;
}

Shot TakeShot(HWND hWnd)
{
    Shot shot;
    shot.px = ui::test::ClientPixels(hWnd, &shot.w, &shot.h);
    return shot;
}

// The banner box with its text, held against the reference, and its ink measured: one line of
// half-width characters, 13 pixels each, 26 pixels high at most.
void ExpectBanner(const Shot& shot, const RECT& view, const std::string& text)
{
    const RECT box = BannerBox(view);
    EXPECT_EQ(Mismatch(shot, BoxLook{box, kBannerOutline, kBannerBox, view, kBannerText, nullptr},
                       BannerLooks(text)),
              "")
        << "expected " << Describe(TextLook{text, 200, kGothic}) << " on the banner";
    // Literal probes of the colours: the outline's corners and the fill beside the text.
    EXPECT_EQ(Hex(shot.At(box.left, box.top)), Hex(kBannerOutline)) << "outline, top left";
    EXPECT_EQ(Hex(shot.At(box.right - 1, box.bottom - 1)), Hex(kBannerOutline))
        << "outline, bottom right";
    EXPECT_EQ(Hex(shot.At(box.left + 5, (box.top + box.bottom) / 2)), Hex(kBannerBox)) << "fill";

    const RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    auto ink = InkBox(shot, inside, kBannerBox);
    ASSERT_TRUE(ink.has_value()) << "no banner text";
    int lightest = 0;
    for (int y = ink->top; y < ink->bottom; ++y)
        for (int x = ink->left; x < ink->right; ++x)
            lightest = std::max(lightest, static_cast<int>(shot.At(x, y) & 0xFF));
    EXPECT_GE(lightest, 0xF0) << "the banner's text is not near-white";
    const int w = ink->right - ink->left, h = ink->bottom - ink->top;
    const int widest = static_cast<int>(text.size()) * 13;
    EXPECT_TRUE(w > widest - 13 && w <= widest && h >= 13 && h <= 26)
        << "banner ink " << w << "x" << h << "; " << text.size()
        << " half-width cells of 13 pixels give a width in (" << widest - 13 << ", " << widest
        << "] and a height in [13, 26]";
}

struct BannerCase
{
    const char* name;
    const char* text;
    int stagesCleared; // stages emptied of targets before the banner
    bool lose;         // then the ball is put out of the playfield
};

using test_support::PrintTo;

class BannerShown : public GameDlgTest, public ::testing::WithParamInterface<BannerCase>
{
};

// The game's own worker decides: a stage emptied of targets is cleared at its next step, a
// ball outside the playfield loses it. The banner stays through the worker's one-second pause
// (held by the clock) and is gone after it.
TEST_P(BannerShown, AfterTheStepThatDecidesTheStage)
{
    const BannerCase& c = GetParam();
    GateClock gate;
    base::ScopedClock clock(gate.Clock());
    TestGameDlg dlg;
    RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        StartGame(dlg, hWnd, gate);
        int sleeps = 1; // the first stage's pause
        for (int s = 1; s <= c.stagesCleared + (c.lose ? 1 : 0); ++s)
        {
            ASSERT_TRUE(gate.WaitForSleeps(sleeps)) << "stage " << s << " did not start";
            ui::test::Invoke([&] {
                CSingleLock lock(&dlg.m_board.GetBoardLock(), TRUE);
                if (s <= c.stagesCleared)
                    dlg.m_board.m_targets.RemoveAll();
                else
                    dlg.m_board.m_ball.SetPosition(240.0, 600.0);
            });
            gate.Allow(1);
            ASSERT_TRUE(gate.WaitForSleeps(++sleeps)) << "no banner after stage " << s;
            if (s < c.stagesCleared + (c.lose ? 1 : 0))
            {
                gate.Allow(1);
                ++sleeps;
            }
        }
        ASSERT_TRUE(ui::test::WaitIdle());
        EXPECT_EQ(gate.Sleeps().back(), 1000u) << "the banner's pause";
        const RECT view = Rect(dlg, 0);
        ExpectBanner(TakeShot(hWnd), view, c.text);

        // After its second the banner goes.
        gate.Allow(1);
        ASSERT_TRUE(ui::test::WaitUntil(
            [&] { return gate.Entered() > sleeps || !dlg.m_board.m_bPlaying.load(); }));
        ASSERT_TRUE(ui::test::WaitIdle());
        Shot after = TakeShot(hWnd);
        EXPECT_EQ(CountIn(after.px, after.w, view, kBannerBox), 0)
            << "the banner stayed after its pause";
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(gate.Stuck(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerShown,
                         ::testing::Values(BannerCase{"StageClear", "Stage Clear!!", 1, false},
                                           BannerCase{"GameOver", "Game Over!!", 0, true},
                                           BannerCase{"GameOverInStageThree", "Game Over!!", 2,
                                                      true},
                                           BannerCase{"GameClear", "Game Clear!!", 5, false}),
                         test_support::ByName());

// The stage caption along the playfield's top: gold, 20 points, centred in the strip that ends
// at client y 35, over the dark corners and the top of the disc.
TEST_F(GameDlgTest, CaptionNamesTheStageInGoldAt20Points)
{
    GateClock gate;
    base::ScopedClock clock(gate.Clock());
    TestGameDlg dlg;
    RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        StartGame(dlg, hWnd, gate);
        // The ball starts in the strip; it is moved off the caption for the comparison.
        ui::test::Invoke([&] {
            CSingleLock lock(&dlg.m_board.GetBoardLock(), TRUE);
            dlg.m_board.m_ball.SetPosition(240.0, 380.0);
            dlg.InvalidateRect(NULL, TRUE);
        });
        ASSERT_TRUE(ui::test::WaitIdle());
        const RECT view = Rect(dlg, 0), strip{view.left, view.top, view.right, 35};
        auto under = [&](Reference& ref) {
            ref.Box(view, kBackground, kBackground);
            ref.Disc(view, kField);
        };
        const std::vector<TextLook> looks{{"Stage1/5", 200, kGothic},  {"Stage2/5", 200, kGothic},
                                          {"Stage1/5", 200, kPGothic}, {"Stage1/5", 180, kGothic},
                                          {"Stage1/5", 220, kGothic},  {"Stage 1/5", 200, kGothic}};
        Shot shot = TakeShot(hWnd);
        EXPECT_EQ(
            Mismatch(shot, BoxLook{strip, kBackground, kBackground, strip, 0xE5D100, under}, looks),
            "")
            << "expected " << Describe(looks.front()) << " in the caption strip";
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(gate.Stuck(), 0);
}

// A target, the ball and a ring each cross the banner box's edge: inside the box only the
// banner shows, outside it each sprite still does.
TEST_F(GameDlgTest, BannerIsDrawnOverTheTargetsTheBallAndTheRings)
{
    GateClock gate;
    base::ScopedClock clock(gate.Clock());
    TestGameDlg dlg;
    RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        StartGame(dlg, hWnd, gate);
        const RECT view = Rect(dlg, 0), box = BannerBox(view);
        ui::test::Invoke([&] {
            CSingleLock lock(&dlg.m_board.GetBoardLock(), TRUE);
            dlg.m_board.m_targets.RemoveAll();
            CTarget* t = new CTarget;
            t->SetSize(50, 50);
            t->SetPosition(120, static_cast<int>(box.top));
            dlg.m_board.m_targets.Add(t);
            dlg.m_board.m_ball.SetPosition(220.0, static_cast<double>(box.bottom));
            CRipple* r = dlg.m_board.m_ripples.AddNew();
            r->SetSize(45, 45);
            r->SetPosition(340, (box.top + box.bottom) / 2);
            dlg.m_worker.SetMessageText(CString("Game Over!!"));
            dlg.InvalidateRect(NULL, TRUE);
        });
        ASSERT_TRUE(ui::test::WaitIdle());
        Shot shot = TakeShot(hWnd);
        ExpectBanner(shot, view, "Game Over!!");

        // Inside the box no sprite shows; outside it each one does.
        const RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
        EXPECT_EQ(CountIn(shot.px, shot.w, inside, kTarget), 0) << "target pixels over the banner";
        EXPECT_EQ(CountIn(shot.px, shot.w, inside, kBallFill), 0) << "ball pixels over the banner";
        EXPECT_EQ(CountIn(shot.px, shot.w, inside, kRing), 0) << "ring pixels over the banner";
        EXPECT_GT(CountIn(shot.px, shot.w, RECT{95, box.top - 25, 145, box.top}, kTarget), 300)
            << "the target above the box";
        EXPECT_GT(CountIn(shot.px, shot.w, RECT{210, box.bottom, 230, box.bottom + 10}, kBallFill),
                  50)
            << "the ball below the box";
        const int cy = (box.top + box.bottom) / 2;
        EXPECT_GT(CountIn(shot.px, shot.w, RECT{300, cy - 46, 380, box.top}, kRing), 10)
            << "the ring above the box";
        EXPECT_GT(CountIn(shot.px, shot.w, RECT{300, box.bottom, 380, cy + 46}, kRing), 10)
            << "the ring below the box";
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(gate.Stuck(), 0);
}
} // namespace
