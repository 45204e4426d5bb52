/*
 * Runs the game dialog under a driver callback that gets its window handle, sends input to it and
 * holds its pixels and board state against expected values. Fixture helpers read the board through
 * ui::test::Invoke, and the two screen checks combine those rectangles with a capture of the
 * client area. Tests that play a game install a GateClock before the dialog exists, so the
 * worker's sleeps are held until Allow releases them and the counts of entered, cut and stuck
 * sleeps can be compared exactly. Drivers finish by ending the dialog, mostly with Escape, and the
 * result and the gate's counters are checked afterwards.
 */
#include "app_test_support.h"

#include "platform/base/rect.h"
#include "platform/ui/dialog_templates.h"
#include "platform/ui/icon.h"

#include <cstdio>

using namespace apptest;

namespace
{
// Gives a rectangle as "(left, top, right, bottom)" for the printed layout line.
std::string Str(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

class GameDlgTest : public AppTest
{
protected:
    // The layout the template gives, converted with the dialog font's base units.
    static RECT Expected(const RECT& du)
    {
        // A missing template is recorded as a failure and yields an empty rectangle, so the
        // optional is never dereferenced when it holds nothing.
        auto t = ui::FindDialogTemplate(IDD_GAME_DIALOG);
        EXPECT_TRUE(t.has_value());
        return t ? ui::DialogUnitsToPixels(du, ui::GetDialogBaseUnits(*t)) : RECT{};
    }
    // Index 0 is the playfield, 1 the title box, 2 Start, and any other value gives Exit. The
    // parameterised tests store these numbers in their cases, so renumbering them here breaks
    // those cases without a compile error.
    static RECT Rect(TestGameDlg& dlg, int which)
    {
        RECT r{};
        // The member is copied inside Invoke rather than read directly from the driver, because
        // the dialog runs its own message loop while the driver works.
        ui::test::Invoke([&] {
            r = which == 0   ? dlg.m_board.m_rcView
                : which == 1 ? dlg.m_board.m_rcTitle
                : which == 2 ? dlg.m_board.m_rcStart
                             : dlg.m_board.m_rcExit;
        });
        return r;
    }
    static bool Playing(TestGameDlg& dlg)
    {
        bool playing = false;
        ui::test::Invoke([&] { playing = dlg.m_board.m_bPlaying != FALSE; });
        return playing;
    }
    // Checks sample points first and then the whole playfield, and stops at the first mismatch.
    // The text in why is written only when the result is false, so callers may reuse one string
    // for several checks.
    static bool IsTitleScreen(TestGameDlg& dlg, HWND hWnd, std::string* why)
    {
        int w = 0;
        auto px = ui::test::ClientPixels(hWnd, &w);
        // The rectangles come from the live board, so the probes follow the layout; whether that
        // layout is right is a separate test.
        const RECT view = Rect(dlg, 0), title = Rect(dlg, 1), start = Rect(dlg, 2),
                   exit = Rect(dlg, 3);
        struct Probe
        {
            const char* what;
            POINT at;
            std::uint32_t colour;
        };
        // Each probe must hit flat colour: the fill points avoid the text, 3 pixels in from the
        // playfield's corner is still outside the disc, and (2, 2) lies in the margin around the
        // playfield.
        const Probe probes[] = {
            {"title box", FillPoint(title), kTitleBox},
            {"title box, right", FillPoint(title, true), kTitleBox},
            {"Start button", FillPoint(start), kField},
            {"Exit button", FillPoint(exit, true), kField},
            {"playfield corner", POINT{view.left + 3, view.top + 3}, kBackground},
            {"dialog margin", POINT{2, 2}, kFace},
        };
        for (const Probe& p : probes)
            if (Px(px, w, p.at) != p.colour)
            {
                char buf[128];
                std::snprintf(buf, sizeof buf, "%s at (%ld, %ld) is %06X", p.what,
                              static_cast<long>(p.at.x), static_cast<long>(p.at.y),
                              Px(px, w, p.at));
                *why = buf;
                return false;
            }
        // The probes touch single pixels only, so a target left over from a stopped game could
        // slip between them. Counting over the whole playfield catches even one such pixel.
        if (int red = CountIn(px, w, view, kTarget))
        {
            *why = std::to_string(red) + " target pixels on the title screen";
            return false;
        }
        return true;
    }
    // Uses pixel counts instead of fixed points, because the targets and the ball may be anywhere
    // in the playfield when a test looks.
    static bool IsGameScreen(TestGameDlg& dlg, HWND hWnd, std::string* why)
    {
        int w = 0;
        auto px = ui::test::ClientPixels(hWnd, &w);
        const RECT view = Rect(dlg, 0), title = Rect(dlg, 1);
        const int area = (view.right - view.left) * (view.bottom - view.top);
        int disc = CountIn(px, w, view, kField), red = CountIn(px, w, view, kTarget),
            rose = CountIn(px, w, title, kTitleBox);
        // An inscribed ellipse covers about 78% of its rectangle, so a floor of 60% leaves room
        // for what is drawn over the disc: an area of 100000 needs 60000 disc pixels. The title
        // box's colour must be gone entirely, which tells this screen from the title screen.
        if (disc < area * 6 / 10 || red < 300 || rose != 0 ||
            Px(px, w, POINT{view.left + 3, view.top + 3}) != kBackground)
        {
            *why = "disc " + std::to_string(disc) + " of " + std::to_string(area) + ", red " +
                   std::to_string(red) + ", title box " + std::to_string(rose);
            return false;
        }
        return true;
    }
    // Clicks on Start and waits until the game's worker sits in its first stage pause.
    static void StartGame(TestGameDlg& dlg, HWND hWnd, GateClock& gate)
    {
        // The count is taken before the click because the gate may have seen an earlier game. With
        // one sleep already entered, a restart waits for the second instead of being satisfied by
        // the first.
        int before = gate.Entered();
        ui::test::Click(hWnd, Middle(Rect(dlg, 2)).x, Middle(Rect(dlg, 2)).y);
        // A failed assertion returns from this helper only; the driver that called it goes on with
        // its next statement.
        ASSERT_TRUE(gate.WaitForSleeps(before + 1)) << "the game did not start";
        ASSERT_TRUE(ui::test::WaitIdle());
    }
};

TEST_F(GameDlgTest, PlaceholdersGiveTheBoardItsRectanglesAndTheTitleScreenIsDrawn)
{
    TestGameDlg dlg;
    INT_PTR r = RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        const RECT view = Rect(dlg, 0), title = Rect(dlg, 1), start = Rect(dlg, 2),
                   exit = Rect(dlg, 3);
        // The expected values are dialog units, not pixels. The playfield keeps a margin of 7
        // units on each side of the 275 by 271 client area: 275 - 268 = 7 and 271 - 264 = 7.
        EXPECT_EQ(view, Expected(RECT{7, 7, 268, 264}));
        EXPECT_EQ(title, Expected(RECT{47, 65, 229, 102}));
        EXPECT_EQ(start, Expected(RECT{50, 137, 122, 161}));
        EXPECT_EQ(exit, Expected(RECT{143, 137, 215, 161}));
        int w = 0, h = 0;
        ui::test::ClientPixels(hWnd, &w, &h);
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into several macro arguments.
        EXPECT_EQ((RECT{0, 0, w, h}), Expected(RECT{0, 0, 275, 271}));
        std::printf("client %dx%d; view %s title %s start %s exit %s\n", w, h, Str(view).c_str(),
                    Str(title).c_str(), Str(start).c_str(), Str(exit).c_str());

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
            // A null menu skips the loop and leaves the lists empty, so the size assertion below
            // reports it instead of a crash here.
            for (int i = 0; m && i < m->GetMenuItemCount(); ++i)
            {
                items.push_back(m->Items()[i].text.str());
                ids.push_back(m->GetMenuItemID(i));
            }
            big = dlg.GetIcon(TRUE);
            small = dlg.GetIcon(FALSE);
            own = dlg.m_hIcon;
        });
        // This must be a fatal assertion, since the next checks index entries 1 and 2.
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(ids[1], 0u) << "a separator before the about entry";
        EXPECT_EQ(ids[2], static_cast<UINT>(IDM_ABOUTBOX));
        EXPECT_EQ(items[2], "Pellin のﾊﾞｰｼﾞｮﾝ情報(&A)...");
        EXPECT_NE(own, nullptr);
        // The big and the small icon are both expected to be the dialog's own handle, not
        // separately loaded copies.
        EXPECT_EQ(big, own);
        EXPECT_EQ(small, own);
        HCURSOR drag = nullptr;
        // The message result carries the handle as an integer, so it is cast back before it can be
        // compared with the icon.
        ui::test::Invoke(
            [&] { drag = reinterpret_cast<HCURSOR>(dlg.SendMessage(WM_QUERYDRAGICON)); });
        EXPECT_EQ(reinterpret_cast<HICON>(drag), own);
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
}

TEST(GetControlRectTest, NoWindowOrNoSuchControlGivesAnEmptyRectangle)
{
    EXPECT_EQ(GetControlRect(nullptr, IDC_VIEW), (RECT{0, 0, 0, 0}));
    CWnd bare; // never created: it has no children
    EXPECT_EQ(GetControlRect(&bare, IDC_VIEW), (RECT{0, 0, 0, 0}));
}

TEST_F(GameDlgTest, StartShowsTheGameScreenAndTheButtonsDoNothingDuringAGame)
{
    // Locals are destroyed in reverse order, so the dialog goes first, then the clock override,
    // then the gate. The worker may still be sleeping on the gate when the dialog is torn down, so
    // this order must stay.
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
        // A restart would show up as a second entered sleep and a cut first one, as the restart
        // test further down expects. One entered and none cut means the click on Start was
        // ignored.
        EXPECT_EQ(gate.Entered(), 1);
        EXPECT_EQ(gate.Cut(), 0);
        EXPECT_TRUE(Playing(dlg));
        EXPECT_TRUE(IsGameScreen(dlg, hWnd, &why)) << why;
        // The empty call is a probe: it returns true only while the dialog is still there to run
        // it.
        EXPECT_TRUE(ui::test::Invoke([] {})) << "the dialog ended";
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(gate.Stuck(), 0);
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
        // The negation binds before the comparison, so the second half holds when MostAtOnce() is
        // not zero: for 1, !1 is false, and false == 0 is true.
        ASSERT_TRUE(
            ui::test::WaitUntil([&] { return gate.Entered() == 2 && !gate.MostAtOnce() == 0; }));
        ASSERT_TRUE(ui::test::WaitIdle());
        // 1000 is the stage pause and 100 one tick. Exactly these two, in this order, show that
        // the worker stopped at its first check after the pause.
        EXPECT_EQ(gate.Sleeps(), (std::vector<DWORD>{1000, 100}));
        EXPECT_FALSE(Playing(dlg));
        EXPECT_TRUE(IsTitleScreen(dlg, hWnd, &why)) << why;
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(r, IDCANCEL);
    // Compared again after the dialog has ended, so that a sleep started during the shutdown would
    // also be noticed.
    EXPECT_EQ(gate.Sleeps(), (std::vector<DWORD>{1000, 100})) << "the stopped game played on";
    EXPECT_EQ(gate.Stuck(), 0);
}

// One way to end the dialog, with the result it must return and whether a game is running at that
// moment.
struct EndCase
{
    const char* name;
    int vk; // 0: a click on the drawn Exit button
    bool duringGame;
    INT_PTR result;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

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
    // Declared outside the inner block so that the result outlives the dialog. The block must
    // close before the gate's counters are read, because destroying the dialog is what releases a
    // held worker.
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
            // Waits for the modal loop to finish while still in the driver, so input that fails to
            // end the dialog is reported here.
            EXPECT_TRUE(WaitForModalEnd()) << "the dialog still runs";
        });
    }
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(gate.Stuck(), 0);
    // During a game the only sleep entered is the stage pause, and it is cut short rather than run
    // out, hence 1 and 1. Without a game no worker has slept, hence 0 and 0.
    EXPECT_EQ(gate.Cut(), c.duringGame ? 1 : 0);
    EXPECT_EQ(gate.Entered(), c.duringGame ? 1 : 0);
}

// There is no Exit click during a game, because the drawn buttons do nothing then; only the keys
// end the dialog in that state.
INSTANTIATE_TEST_SUITE_P(Cases, GameDlgEnds,
                         ::testing::Values(EndCase{"ExitButton", 0, false, IDOK},
                                           EndCase{"Enter", VK_RETURN, false, IDOK},
                                           EndCase{"Escape", VK_ESCAPE, false, IDCANCEL},
                                           EndCase{"EnterDuringAGame", VK_RETURN, true, IDOK},
                                           EndCase{"EscapeDuringAGame", VK_ESCAPE, true, IDCANCEL}),
                         test_support::ByName());

// A wheel message and the direction in which the targets must turn.
struct WheelCase
{
    const char* name;
    int steps; // as SDL reports them: positive away from the user
    BOOL clockwise;
};

void PrintTo(const WheelCase& c, std::ostream* os)
{
    *os << c.name;
}

class GameDlgWheel : public GameDlgTest, public ::testing::WithParamInterface<WheelCase>
{
};

// The expected turn comes from a board of the same view turned once by hand.
TEST_P(GameDlgWheel, EachMessageTurnsTheTargetsOnce)
{
    const WheelCase& c = GetParam();
    GateClock gate;
    base::ScopedClock clock(gate.Clock());
    TestGameDlg dlg;
    RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(ui::test::WaitIdle());
        // The worker stays held in its stage pause for the whole comparison, so only the wheel
        // message can move the targets.
        StartGame(dlg, hWnd, gate);
        std::vector<POINT> before;
        RECT view{};
        // Positions and view are read in one call so that they belong to the same state of the
        // board.
        ui::test::Invoke([&] {
            before = dlg.Targets();
            view = dlg.m_board.m_rcView;
        });
        ASSERT_FALSE(before.empty());

        CTargetBoard reference;
        reference.SetViewRect(view);
        for (POINT p : before)
        {
            CTarget* t = new CTarget;
            t->SetPosition(static_cast<int>(p.x), static_cast<int>(p.y));
            reference.m_targets.Add(t);
        }
        // Turned once whatever the number of steps: the case with -2 expects the same positions as
        // the one with -1.
        reference.Rotate(c.clockwise);
        std::vector<POINT> expected;
        reference.m_targets.ForEach([&](CTarget* t) { expected.push_back(t->GetCenter()); });
        // If the reference did not move, a wheel message that does nothing would pass the
        // comparison below.
        ASSERT_NE(expected, before);

        ui::test::Wheel(hWnd, c.steps);
        ASSERT_TRUE(ui::test::WaitIdle());
        std::vector<POINT> after;
        ui::test::Invoke([&] { after = dlg.Targets(); });
        // The vectors are compared element by element, so the turn must also keep the order of the
        // targets in the list.
        EXPECT_EQ(after, expected);
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(gate.Stuck(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameDlgWheel,
                         ::testing::Values(WheelCase{"TowardTheUserTurnsForward", -1, TRUE},
                                           WheelCase{"AwayTurnsBackward", 1, FALSE},
                                           WheelCase{"TwoStepsStillTurnOnce", -2, TRUE}),
                         test_support::ByName());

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
        // Fatal because the about entry is then clicked through the third item's rectangle.
        ASSERT_EQ(menu.items.size(), 3u);
        EXPECT_EQ(menu.items[1], "");
        EXPECT_EQ(menu.items[2], "Pellin のﾊﾞｰｼﾞｮﾝ情報(&A)...");
        POINT item = Middle(menu.itemRects[2]);
        ui::test::Click(hWnd, item.x, item.y);
        // The number counts open dialogs: 2 is the about box on top of the main dialog, and 1,
        // used further down, is the main dialog itself.
        HWND hAbout = ui::test::WaitForDialog(2);
        ASSERT_NE(hAbout, nullptr) << "no about box";
        ASSERT_TRUE(ui::test::WaitIdle());

        // The about box: its template's size, the yellow arrow of the icon.
        int aw = 0, ah = 0;
        auto about = ui::test::ClientPixels(hAbout, &aw, &ah);
        auto t = ui::FindDialogTemplate(IDD_ABOUTBOX);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ((RECT{0, 0, aw, ah}),
                  ui::DialogUnitsToPixels(RECT{0, 0, 235, 55}, ui::GetDialogBaseUnits(*t)));
        EXPECT_GT(CountIn(about, aw, RECT{0, 0, aw, ah}, 0xFFFF00), 10);

        // The game goes on behind it: stage pause, then three ticks.
        POINT ball = dlg.Ball();
        // Taken before the gate opens, so any later paint belongs to the ticks released next.
        int paints = ui::test::PaintCount(hWnd);
        gate.Allow(4);
        // Sleep 1 is the stage pause and sleeps 2 to 4 are the ticks. Reaching sleep 5 shows that
        // the work after the third tick is done and that the worker is held again, so the readings
        // below are steady.
        ASSERT_TRUE(gate.WaitForSleeps(5));
        ASSERT_TRUE(ui::test::WaitIdle());
        POINT now{};
        ui::test::Invoke([&] { now = dlg.Ball(); });
        // Client coordinates grow downwards, so a falling ball has a larger y.
        EXPECT_GT(now.y, ball.y) << "the ball did not fall";
        EXPECT_GT(ui::test::PaintCount(hWnd), paints) << "the game was not painted";
        EXPECT_TRUE(Playing(dlg));
        std::string why;
        EXPECT_TRUE(IsGameScreen(dlg, hWnd, &why)) << why;

        // Its OK button (Enter) ends it and the main dialog runs on.
        ui::test::KeyPress(hAbout, VK_RETURN);
        ASSERT_TRUE(ui::test::WaitIdle());
        // The short limit bounds the wait for something that should not appear; without a second
        // dialog the call comes back with null.
        EXPECT_EQ(ui::test::WaitForDialog(2, 300ms), nullptr) << "the about box stayed";
        EXPECT_EQ(ui::test::WaitForDialog(1, 300ms), hWnd);
        EXPECT_TRUE(Playing(dlg));
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(gate.Stuck(), 0);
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
        const ui::IconImage* img = ui::GetIconImage(hIcon, 32);
        ASSERT_NE(img, nullptr);
        ASSERT_EQ(img->width, 32);
        // Adding 1 before halving puts an odd spare pixel on the left and top. For a width of 413,
        // x0 = 382 / 2 = 191, leaving 190 on the right; for 412 both sides get 190.
        const int x0 = (w - 32 + 1) / 2, y0 = (h - 32 + 1) / 2;
        int wrong = 0, icon = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                std::uint32_t want = kFace;
                if (x >= x0 && x < x0 + 32 && y >= y0 && y < y0 + 32)
                {
                    // The image is stored row by row, 32 pixels each: the pixel at (x0 + 3, y0 +
                    // 2) is entry 2 * 32 + 3 = 67.
                    std::uint32_t p = img->rgba[static_cast<std::size_t>(y - y0) * 32 + (x - x0)];
                    // The top byte is the alpha. Only fully opaque pixels must show the icon's
                    // colour; the others keep the dialog face as the expected colour.
                    if ((p >> 24) == 0xFF)
                    {
                        want = p & 0xFFFFFF;
                        ++icon;
                    }
                }
                // Adds 1 for each pixel that differs, over the whole client area, so remains of
                // the board outside the icon count as well.
                wrong += Px(px, w, POINT{x, y}) != want;
            }
        // Guards against an icon that is nearly all transparent, with which a plain empty window
        // would pass.
        EXPECT_GT(icon, 20);
        EXPECT_EQ(wrong, 0) << "of " << w << "x" << h << " with the icon at " << x0 << "," << y0;

        ui::test::SetIconic(hWnd, false);
        ASSERT_TRUE(ui::test::WaitIdle());
        std::string why;
        EXPECT_TRUE(IsTitleScreen(dlg, hWnd, &why)) << why;
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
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

        // The first game's pause is still held here, so this start meets a worker that has not yet
        // seen its stop request.
        StartGame(dlg, hWnd, gate);
        EXPECT_EQ(gate.Cut(), 1) << "the old thread was not abandoned";
        EXPECT_EQ(gate.Entered(), 2);
        EXPECT_TRUE(Playing(dlg));

        // The new game plays on through its pause and ticks past where the old one would
        // have acted on its stop request.
        gate.Allow(2 + 6);
        // Sleep 1 was the old game's cut pause and sleep 2 the new game's pause, so entering sleep
        // 9 puts six ticks, 3 to 8, behind the new game. A stopped game ends after its pause and
        // one tick, well before that.
        ASSERT_TRUE(gate.WaitForSleeps(2 + 6 + 1));
        ASSERT_TRUE(ui::test::WaitIdle());
        EXPECT_TRUE(Playing(dlg)) << "the old thread took the new game out of play";
        std::string why;
        EXPECT_TRUE(IsGameScreen(dlg, hWnd, &why)) << why;
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    // The peak number of simultaneous sleepers shows that the old worker had left its pause before
    // the new one entered its own.
    EXPECT_EQ(gate.MostAtOnce(), 1) << "two threads slept at once";
    EXPECT_EQ(gate.Stuck(), 0);
}
} // namespace
