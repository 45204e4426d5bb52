// The main dialog's input: Start and Exit, the close box, Enter and Escape, the wheel, and a
// new game while the stopped one winds down.
#include "app_test_support.h"
#include "thread_refusal.h"
#include "wheel_cases.h"

using namespace apptest;

namespace
{
TEST_F(GameDlgTest, StartShowsTheGameScreenAndTheButtonsDoNothingDuringAGame)
{
    GateClock gate;
    base::ScopedClock clock(gate.Clock());
    TestGameDlg dlg;
    INT_PTR r = RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        StartGame(dlg, hWnd, gate);
        EXPECT_TRUE(Playing(dlg));
        std::string why;
        EXPECT_TRUE(IsGameScreen(dlg, hWnd, &why)) << why;

        // A second Start would abandon the thread held in its pause and set up a new stage.
        ui::test::Click(hWnd, Middle(Rect(dlg, 2)).x, Middle(Rect(dlg, 2)).y);
        ui::test::Click(hWnd, Middle(Rect(dlg, 3)).x, Middle(Rect(dlg, 3)).y);
        ASSERT_TRUE(ui::test::WaitIdle());
        EXPECT_EQ(gate.Entered(), 1);
        EXPECT_EQ(gate.Cut(), 0);
        EXPECT_TRUE(Playing(dlg));
        EXPECT_TRUE(IsGameScreen(dlg, hWnd, &why)) << why;
        EXPECT_TRUE(ui::test::Invoke([] {})) << "the dialog ended";
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(gate.Stuck(), 0);
}

// The system short of threads: the title screen stays, standard error says why, and a later
// Start, once a thread can be had, plays.
TEST_F(GameDlgTest, StartWithoutAThreadKeepsTheTitleScreenAndSaysWhy)
{
    GateClock gate;
    base::ScopedClock clock(gate.Clock());
    TestGameDlg dlg;
    std::string said;
    INT_PTR r = RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        {
            threadtest::ThreadRefusal refusal;
            ::testing::internal::CaptureStderr();
            ui::test::Click(hWnd, Middle(Rect(dlg, 2)).x, Middle(Rect(dlg, 2)).y);
            const bool idle = ui::test::WaitIdle();
            said = ::testing::internal::GetCapturedStderr();
            ASSERT_TRUE(idle);
            EXPECT_EQ(refusal.Refused(), 1);
        }
        std::string why;
        EXPECT_FALSE(Playing(dlg));
        EXPECT_TRUE(IsTitleScreen(dlg, hWnd, &why)) << why;
        EXPECT_EQ(gate.Entered(), 0);

        StartGame(dlg, hWnd, gate);
        EXPECT_TRUE(Playing(dlg));
        EXPECT_TRUE(IsGameScreen(dlg, hWnd, &why)) << why;
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(said, "pellin: cannot start a game: the system refused a new thread (short of "
                    "memory or of threads)\n");
}

TEST_F(GameDlgTest, CloseBoxDoesNothingOnTheTitleScreenAndStopsAGameAtOnce)
{
    GateClock gate;
    base::ScopedClock clock(gate.Clock());
    TestGameDlg dlg;
    INT_PTR r = RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        std::string why;
        ui::test::CloseRequest(hWnd);
        ASSERT_TRUE(ui::test::WaitIdle());
        EXPECT_TRUE(ui::test::Invoke([] {})) << "the close box ended the dialog";
        EXPECT_TRUE(IsTitleScreen(dlg, hWnd, &why)) << why;

        StartGame(dlg, hWnd, gate);
        // The worker sits in its stage pause and has not seen the request: the title comes
        // back all the same.
        ui::test::CloseRequest(hWnd);
        ASSERT_TRUE(ui::test::WaitIdle());
        EXPECT_FALSE(Playing(dlg));
        EXPECT_TRUE(IsTitleScreen(dlg, hWnd, &why)) << why;
        EXPECT_TRUE(ui::test::Invoke([] {})) << "the close box ended the dialog";

        // The worker acts on the request at its check point, after one step and one tick.
        gate.Allow(2);
        ASSERT_TRUE(gate.WaitForSleeps(2));
        ASSERT_TRUE(ui::test::WaitUntil([&] { return gate.Inside() == 0; }))
            << "the tick before the check point did not end";
        ASSERT_TRUE(ui::test::WaitIdle());
        EXPECT_EQ(gate.Sleeps(), (std::vector<DWORD>{1000, 100}));
        EXPECT_FALSE(Playing(dlg));
        EXPECT_TRUE(IsTitleScreen(dlg, hWnd, &why)) << why;
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(gate.Sleeps(), (std::vector<DWORD>{1000, 100})) << "the stopped game played on";
    EXPECT_EQ(gate.Stuck(), 0);
}

struct EndCase
{
    const char* name;
    int vk; // 0: a click on the drawn Exit button
    bool duringGame;
    INT_PTR result;
};

using test_support::PrintTo;

class GameDlgEnds : public GameDlgTest, public ::testing::WithParamInterface<EndCase>
{
};

// Ending during a game leaves the worker held in its pause; only the abandon signal of the
// worker's destructor lets it go, so a missing join would leave a sleep stuck.
TEST_P(GameDlgEnds, ExitEnterAndEscapeEndTheDialog)
{
    const EndCase& c = GetParam();
    GateClock gate;
    base::ScopedClock clock(gate.Clock());
    INT_PTR r = 0;
    {
        TestGameDlg dlg;
        r = RunWithDriver(dlg, [&](HWND hWnd) {
            ASSERT_TRUE(ui::test::WaitIdle());
            if (c.duringGame)
                StartGame(dlg, hWnd, gate);
            if (c.vk)
                ui::test::KeyPress(hWnd, c.vk);
            else
                ui::test::Click(hWnd, Middle(Rect(dlg, 3)).x, Middle(Rect(dlg, 3)).y);
            EXPECT_TRUE(WaitForModalEnd()) << "the dialog still runs";
        });
    }
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(gate.Stuck(), 0);
    EXPECT_EQ(gate.Cut(), c.duringGame ? 1 : 0);
    EXPECT_EQ(gate.Entered(), c.duringGame ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameDlgEnds,
                         ::testing::Values(EndCase{"ExitButton", 0, false, IDOK},
                                           EndCase{"Enter", VK_RETURN, false, IDOK},
                                           EndCase{"Escape", VK_ESCAPE, false, IDCANCEL},
                                           EndCase{"EnterDuringAGame", VK_RETURN, true, IDOK},
                                           EndCase{"EscapeDuringAGame", VK_ESCAPE, true, IDCANCEL}),
                         test_support::ByName());

struct WheelCase
{
    const char* name;
    int steps;       // as SDL reports them: positive away from the user
    bool duringGame; // false: on the title screen, over the targets the stopped game left
    std::vector<POINT> expected;
};

std::string Str(const std::vector<POINT>& points)
{
    std::string s;
    for (POINT p : points)
        s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return s;
}

class GameDlgWheel : public GameDlgTest, public ::testing::WithParamInterface<WheelCase>
{
};

// Two targets put 100 pixels right of and above the playfield's centre (240, 220) turn by
// 5 degrees: 100 cos 5 = 99.62 and 100 sin 5 = 8.72, plus 0.5 and the centre, truncated.
TEST_P(GameDlgWheel, EachMessageTurnsTheTargetsOnce)
{
    const WheelCase& c = GetParam();
    GateClock gate;
    base::ScopedClock clock(gate.Clock());
    TestGameDlg dlg;
    RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        ASSERT_EQ(Rect(dlg, 0), (RECT{12, 11, 469, 429})) << "the points below assume this view";
        StartGame(dlg, hWnd, gate);
        ui::test::Invoke([&] {
            CSingleLock lock(&dlg.m_board.GetBoardLock(), TRUE);
            dlg.m_board.m_targets.RemoveAll();
            for (POINT p : {POINT{340, 220}, POINT{240, 120}})
            {
                CTarget* t = new CTarget;
                t->SetSize(50, 50);
                t->SetPosition(static_cast<int>(p.x), static_cast<int>(p.y));
                dlg.m_board.m_targets.Add(t);
            }
        });
        if (!c.duringGame)
        {
            // Stopped, the game's thread ends at its check point after one step, far from
            // the targets; they stay on the board, unseen on the title screen.
            ui::test::CloseRequest(hWnd);
            ASSERT_TRUE(ui::test::WaitIdle());
            gate.Allow(2);
            ASSERT_TRUE(gate.WaitForSleeps(2));
            ASSERT_TRUE(ui::test::WaitUntil([&] { return gate.Inside() == 0; }));
            ASSERT_EQ(gate.Sleeps(), (std::vector<DWORD>{1000, 100})) << "the game went on";
            std::string why;
            ASSERT_TRUE(IsTitleScreen(dlg, hWnd, &why)) << why;
            std::vector<POINT> left;
            ui::test::Invoke([&] { left = dlg.Targets(); });
            ASSERT_EQ(Str(left), "(340, 220) (240, 120) ");
        }

        ui::test::Wheel(hWnd, c.steps);
        ASSERT_TRUE(ui::test::WaitIdle());
        std::vector<POINT> after;
        ui::test::Invoke([&] { after = dlg.Targets(); });
        EXPECT_EQ(Str(after), Str(c.expected)) << "the targets' centres after the wheel";
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(gate.Stuck(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameDlgWheel,
    ::testing::Values(
        WheelCase{"TowardTheUserTurnsClockwise", -1, true, {{340, 229}, {249, 120}}},
        WheelCase{"AwayTurnsCounterClockwise", 1, true, {{340, 211}, {231, 120}}},
        WheelCase{"TwoStepsStillTurnOnce", -2, true, {{340, 229}, {249, 120}}},
        WheelCase{"OnTheTitleScreenTurnsTheLeftoverTargets", -1, false, {{340, 229}, {249, 120}}},
        WheelCase{"AwayOnTheTitleScreen", 1, false, {{340, 211}, {231, 120}}}),
    test_support::ByName());

class GameDlgWheelDeltas : public GameDlgTest,
                           public ::testing::WithParamInterface<wheeltest::WheelDeltaCase>
{
};

// WM_MOUSEWHEEL with the deltas of a mouse, a smooth wheel and a touchpad, sent one by one on
// the title screen to a target put right of the playfield's centre.
TEST_P(GameDlgWheelDeltas, PartsOfANotchAddUpToOneTurn)
{
    const wheeltest::WheelDeltaCase& c = GetParam();
    TestGameDlg dlg;
    RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        const POINT centre = Middle(Rect(dlg, 0));
        ui::test::Invoke([&] {
            CSingleLock lock(&dlg.m_board.GetBoardLock(), TRUE);
            CTarget* t = new CTarget;
            t->SetSize(50, 50);
            t->SetPosition(static_cast<int>(centre.x + 100), static_cast<int>(centre.y));
            dlg.m_board.m_targets.Add(t);
        });
        std::string turns;
        for (short delta : c.deltas)
        {
            std::vector<POINT> before, after;
            ui::test::Invoke([&] {
                before = dlg.Targets();
                // The delta in the high word; the point (screen coordinates) is not looked at.
                dlg.SendMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(delta)) << 16,
                                0);
                after = dlg.Targets();
            });
            ASSERT_EQ(before.size(), 1u);
            ASSERT_EQ(after.size(), 1u);
            turns += wheeltest::TurnOf(centre.x, centre.y, before[0].x, before[0].y, after[0].x,
                                       after[0].y);
        }
        EXPECT_EQ(turns, c.turns) << "after each message: f forward, b backward, . none";
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, GameDlgWheelDeltas,
                         ::testing::ValuesIn(wheeltest::WheelDeltaCases()), test_support::ByName());

// The worker waits a second before a stage's first tick; a notch in that pause shows at once,
// not with the worker's next frame.
TEST_F(GameDlgTest, WheelNotchShowsAtOnceWhileTheWorkerWaitsBeforeTheStage)
{
    GateClock gate;
    base::ScopedClock clock(gate.Clock());
    TestGameDlg dlg;
    RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        StartGame(dlg, hWnd, gate);
        int w = 0;
        const std::vector<std::uint32_t> before = ui::test::ClientPixels(hWnd, &w);
        const RECT view = Rect(dlg, 0);
        const int redBefore = CountIn(before, w, view, kTarget);
        ASSERT_GT(redBefore, 300) << "no targets to turn";

        ui::test::Wheel(hWnd, -1);
        ASSERT_TRUE(ui::test::WaitIdle());
        const std::vector<std::uint32_t> after = ui::test::ClientPixels(hWnd, &w);
        ASSERT_EQ(gate.Entered(), 1) << "the worker left its pause";
        ASSERT_EQ(gate.Inside(), 1);
        int changed = 0;
        for (int y = view.top; y < view.bottom; ++y)
            for (int x = view.left; x < view.right; ++x)
                changed += Px(before, w, POINT{x, y}) != Px(after, w, POINT{x, y});
        EXPECT_GT(changed, 50) << "the turn did not show";
        // The same targets, moved: about as much red, and red where each centre is now.
        EXPECT_NEAR(CountIn(after, w, view, kTarget), redBefore, redBefore / 10);
        std::vector<POINT> centres;
        ui::test::Invoke([&] { centres = dlg.Targets(); });
        for (POINT c : centres)
            EXPECT_EQ(Px(after, w, c), kTarget) << "target centre " << c.x << ", " << c.y;
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(gate.Stuck(), 0);
}

// After a close request the old thread may still sit in its pause when Start is released
// again: Start abandons and joins it, and it never takes the new game out of play.
TEST_F(GameDlgTest, StartWhileTheStoppedGameWindsDownRunsOneThreadAndKeepsTheNewGame)
{
    GateClock gate;
    base::ScopedClock clock(gate.Clock());
    TestGameDlg dlg;
    RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        StartGame(dlg, hWnd, gate);
        ui::test::CloseRequest(hWnd);
        ASSERT_TRUE(ui::test::WaitIdle());
        EXPECT_FALSE(Playing(dlg));

        StartGame(dlg, hWnd, gate);
        EXPECT_EQ(gate.Cut(), 1) << "the old thread was not abandoned";
        EXPECT_EQ(gate.Entered(), 2);
        EXPECT_TRUE(Playing(dlg));

        // The new game plays on through its pause and ticks past where the old one would
        // have acted on its stop request.
        gate.Allow(2 + 6);
        ASSERT_TRUE(gate.WaitForSleeps(2 + 6 + 1));
        ASSERT_TRUE(ui::test::WaitIdle());
        EXPECT_TRUE(Playing(dlg)) << "the old thread took the new game out of play";
        std::string why;
        EXPECT_TRUE(IsGameScreen(dlg, hWnd, &why)) << why;
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(gate.MostAtOnce(), 1) << "two threads slept at once";
    EXPECT_EQ(gate.Stuck(), 0);
}
} // namespace
