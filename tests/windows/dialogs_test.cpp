// The main dialog and the about box on the system's dialog manager, under Wine's desktop
// without a display: the wheel's parts of a notch, where the windows open and which owns which,
// and the main dialog moved to a monitor of another DPI.

#include "app/game_app.h"
#include "app/game_dlg.h"
#include "app/resource.h"
#include "tests/app/wheel_cases.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

const wchar_t kMainTitle[] = L"Pellin";
const wchar_t kAboutTitle[] = L"Pellin\u306e\uff8a\uff9e\uff70\uff7c\uff9e\uff6e\uff9d\u60c5\u5831";

// The main dialog with its board open to the test.
class TestGameDlg : public CGameDlg
{
public:
    using CGameDlg::m_board;

    std::vector<POINT> Targets()
    {
        std::vector<POINT> out;
        CSingleLock lock(&m_board.GetBoardLock(), TRUE);
        m_board.m_targets.ForEach([&](CTarget* t) { out.push_back(t->GetCenter()); });
        return out;
    }
};

// A shown dialog of this process with that title (the tests run side by side on one
// desktop), waited for up to two seconds.
HWND WaitForWindow(const wchar_t* title)
{
    for (int i = 0; i < 400; ++i)
    {
        for (HWND h = FindWindowExW(nullptr, nullptr, L"#32770", title); h;
             h = FindWindowExW(nullptr, h, L"#32770", title))
        {
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            if (pid == GetCurrentProcessId() && IsWindowVisible(h))
                return h;
        }
        std::this_thread::sleep_for(5ms);
    }
    return nullptr;
}

bool WaitUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 400; ++i)
    {
        if (done())
            return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

class Dialogs : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(AfxGetApp(), &theApp); }

    // Runs dlg's modal loop here, as the application's main window, while driver(hWnd) works
    // on it from another thread; the dialog is cancelled when the driver returns.
    static INT_PTR RunWithDriver(CDialog& dlg, const std::function<void(HWND)>& driver)
    {
        theApp.m_pMainWnd = &dlg;
        std::thread t([&] {
            HWND hWnd = WaitForWindow(kMainTitle);
            if (hWnd)
                driver(hWnd);
            else
                ADD_FAILURE() << "the main dialog did not come up";
            if (hWnd && IsWindow(hWnd))
                PostMessageW(hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        const INT_PTR r = dlg.DoModal();
        t.join();
        theApp.m_pMainWnd = nullptr;
        return r;
    }
};

// The margins of inner on each side within outer, left against right and top against bottom,
// differ by a pixel at most.
::testing::AssertionResult CentredIn(const RECT& inner, const RECT& outer)
{
    const LONG dx = (inner.left - outer.left) - (outer.right - inner.right);
    const LONG dy = (inner.top - outer.top) - (outer.bottom - inner.bottom);
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << inner.left << ", " << inner.top << ", " << inner.right << ", " << inner.bottom
           << ") is off the centre of (" << outer.left << ", " << outer.top << ", " << outer.right
           << ", " << outer.bottom << ") by " << dx << ", " << dy << " (twice the offset)";
}

RECT WorkArea()
{
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

RECT WindowRect(HWND hWnd)
{
    RECT r{};
    GetWindowRect(hWnd, &r);
    return r;
}

// Without an owner the main dialog opens in the middle of the screen's work area, not at its
// template's origin in the top left corner.
TEST_F(Dialogs, MainDialogOpensCentredOnTheWorkArea)
{
    TestGameDlg dlg;
    RunWithDriver(dlg, [&](HWND hWnd) {
        EXPECT_EQ(GetWindow(hWnd, GW_OWNER), nullptr);
        EXPECT_TRUE(CentredIn(WindowRect(hWnd), WorkArea()));
    });
}

// The system menu's about entry opens the about box owned by the main dialog, centred over it
// and modal: the main dialog is disabled until OK closes the box.
TEST_F(Dialogs, AboutBoxIsOwnedByTheMainDialogCentredOverItAndModal)
{
    TestGameDlg dlg;
    RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(IsWindowEnabled(hWnd));
        PostMessageW(hWnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        HWND about = WaitForWindow(kAboutTitle);
        ASSERT_NE(about, nullptr) << "no about box";
        EXPECT_EQ(GetWindow(about, GW_OWNER), hWnd);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowEnabled(hWnd); }))
            << "the main dialog takes input under the about box";
        EXPECT_TRUE(CentredIn(WindowRect(about), WindowRect(hWnd)));

        PostMessageW(about, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); })) << "OK left the about box";
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(hWnd) != FALSE; }))
            << "the main dialog stays disabled after the about box";
    });
}

// A control's rectangle in its dialog's client area, in the system's pixels.
RECT ClientRectOfChild(HWND hDlg, int id)
{
    RECT r{};
    GetWindowRect(GetDlgItem(hDlg, id), &r);
    MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// WM_DPICHANGED from 96 to 192 DPI, as the system sends it when the window moves to a monitor of
// that DPI: the window takes the suggested place and is laid out twice as large, the board keeps
// its 96-DPI rectangles, and the next paint draws into a back buffer of twice the size.
TEST_F(Dialogs, MovedToAMonitorOfTwiceTheDpiTheWindowIsLaidOutAndDrawnTwiceAsLarge)
{
    TestGameDlg dlg;
    RunWithDriver(dlg, [&](HWND hWnd) {
        ASSERT_TRUE(WaitUntil([&] { return dlg.m_board.m_dcView.GetSafeHdc() != nullptr; }))
            << "no first paint";
        const RECT view = dlg.m_board.m_rcView, start = dlg.m_board.m_rcStart;
        const RECT before = WindowRect(hWnd);
        RECT suggested{before.left + 40, before.top + 30,
                       before.left + 40 + 2 * (before.right - before.left),
                       before.top + 30 + 2 * (before.bottom - before.top)};
        // Sent from another thread, the message has been handled when SendMessage returns.
        SendMessageW(hWnd, WM_DPICHANGED, MAKEWPARAM(192, 192),
                     reinterpret_cast<LPARAM>(&suggested));

        const RECT after = WindowRect(hWnd);
        EXPECT_EQ(after.left, suggested.left);
        EXPECT_EQ(after.top, suggested.top);
        RECT client{};
        GetClientRect(hWnd, &client);
        EXPECT_EQ(client.right, 962);
        EXPECT_EQ(client.bottom, 880);
        EXPECT_TRUE(ClientRectOfChild(hWnd, IDC_START) ==
                    (RECT{2 * start.left, 2 * start.top, 2 * start.right, 2 * start.bottom}));
        EXPECT_TRUE(dlg.m_board.m_rcView == view) << "the board's playfield moved";
        EXPECT_TRUE(dlg.m_board.m_rcStart == start) << "the board's Start button moved";

        UpdateWindow(hWnd);
        BITMAP buffer{};
        EXPECT_TRUE(WaitUntil([&] {
            HGDIOBJ bitmap = GetCurrentObject(dlg.m_board.m_dcView.GetSafeHdc(), OBJ_BITMAP);
            return GetObjectW(bitmap, sizeof(buffer), &buffer) && buffer.bmWidth == 2 * view.right;
        })) << "the back buffer is "
            << buffer.bmWidth << " pixels wide, not " << 2 * view.right;
        EXPECT_EQ(buffer.bmHeight, 2 * view.bottom);
        EXPECT_EQ(gdi::DeviceDpiOf(dlg.m_board.m_dcView.GetSafeHdc()), 192);
    });
}

class WheelDeltas : public Dialogs, public ::testing::WithParamInterface<wheeltest::WheelDeltaCase>
{
};

// WM_MOUSEWHEEL as the system sends it, one message after another, to a target put right of
// the playfield's centre on the title screen.
TEST_P(WheelDeltas, PartsOfANotchAddUpToOneTurn)
{
    const wheeltest::WheelDeltaCase& c = GetParam();
    TestGameDlg dlg;
    RunWithDriver(dlg, [&](HWND hWnd) {
        RECT view{};
        {
            CSingleLock lock(&dlg.m_board.GetBoardLock(), TRUE);
            view = dlg.m_board.m_rcView;
            CTarget* t = new CTarget;
            t->SetSize(50, 50);
            t->SetPosition(static_cast<int>((view.left + view.right) / 2 + 100),
                           static_cast<int>((view.top + view.bottom) / 2));
            dlg.m_board.m_targets.Add(t);
        }
        const double cx = (view.left + view.right) / 2, cy = (view.top + view.bottom) / 2;
        std::string turns;
        for (short delta : c.deltas)
        {
            const std::vector<POINT> before = dlg.Targets();
            // Sent from another thread, the message has been handled when SendMessage returns.
            SendMessageW(hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                         MAKELPARAM(0, 0));
            const std::vector<POINT> after = dlg.Targets();
            ASSERT_EQ(before.size(), 1u);
            ASSERT_EQ(after.size(), 1u);
            turns += wheeltest::TurnOf(cx, cy, before[0].x, before[0].y, after[0].x, after[0].y);
        }
        EXPECT_EQ(turns, c.turns) << "after each message: f forward, b backward, . none";
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, WheelDeltas, ::testing::ValuesIn(wheeltest::WheelDeltaCases()),
                         test_support::ByName());
} // namespace
