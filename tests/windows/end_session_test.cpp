// The end of the user's session during a game, sent as the system sends it to the real main
// dialog under Wine's desktop without a display: once WM_ENDSESSION is answered the game's
// thread has ended, since the system may end the process right after, and every dialog's loop
// ends; an end of session that was called off leaves the game running.
//
// Ending the session abandons every thread for the rest of the process, so each case needs a
// process of its own, as ctest gives it; in a run of the whole binary the cases after the first
// that ends the session are skipped.

#include "app/game_app.h"
#include "app/game_dlg.h"
#include "app/resource.h"
#include "platform/base/clock.h"
#include "tests/support/row_names.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>

namespace
{
using namespace std::chrono_literals;

const wchar_t kMainTitle[] = L"Pellin";
const wchar_t kAboutTitle[] = L"Pellin\u306e\uff8a\uff9e\uff70\uff7c\uff9e\uff6e\uff9d\u60c5\u5831";

class TestGameDlg : public CGameDlg
{
public:
    using CGameDlg::m_board;
};

// Holds the game's thread in its first pause until its worker abandons it, and keeps a handle
// of that thread, which is signalled once the thread has ended.
class GameThreadObserver
{
public:
    GameThreadObserver()
    {
        m_clock.SetSleepHook([this](DWORD, const AbandonToken* pToken) {
            {
                std::lock_guard lock(m_mutex);
                if (!m_hThread)
                    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(),
                                    &m_hThread, SYNCHRONIZE, FALSE, 0);
            }
            while (pToken && !pToken->WaitFor(50))
            {
            }
        });
    }
    GameThreadObserver(const GameThreadObserver&) = delete;
    GameThreadObserver& operator=(const GameThreadObserver&) = delete;
    ~GameThreadObserver()
    {
        if (m_hThread)
            CloseHandle(m_hThread);
    }

    bool Seen()
    {
        std::lock_guard lock(m_mutex);
        return m_hThread != nullptr;
    }
    // Whether the thread has ended, waiting up to ms for it.
    bool Ended(DWORD ms)
    {
        HANDLE h = nullptr;
        {
            std::lock_guard lock(m_mutex);
            h = m_hThread;
        }
        return h && WaitForSingleObject(h, ms) == WAIT_OBJECT_0;
    }

private:
    base::VirtualClock m_clock;
    base::ScopedClock m_scope{m_clock};
    std::mutex m_mutex;         // guards m_hThread
    HANDLE m_hThread = nullptr; // the first thread that paused
};

// A shown dialog of this process with that title (the tests run side by side on one desktop),
// waited for up to two seconds.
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

struct EndSessionCase
{
    const char* name;
    bool aboutBox;    // the about box is open over the game
    bool toAboutBox;  // the messages go to the about box, else to the main dialog
    BOOL sessionEnds; // WM_ENDSESSION's wParam
};

void PrintTo(const EndSessionCase& c, std::ostream* os)
{
    *os << c.name;
}

const EndSessionCase kCases[] = {
    {"CalledOffLeavesTheGameRunning", false, false, FALSE},
    {"EndsTheGameAndTheDialog", false, false, TRUE},
    {"ToTheMainDialogUnderTheAboutBoxEndsBoth", true, false, TRUE},
    {"ToTheAboutBoxEndsItTheMainDialogAndTheGame", true, true, TRUE},
};

class EndSession : public ::testing::TestWithParam<EndSessionCase>
{
protected:
    void SetUp() override
    {
        // A token made after the end of the session starts raised.
        if (AbandonToken().IsRaised())
            GTEST_SKIP() << "an earlier case has ended the session of this process";
    }
};

TEST_P(EndSession, DuringAGame)
{
    const EndSessionCase& c = GetParam();
    ASSERT_EQ(AfxGetApp(), &theApp);
    GameThreadObserver game; // outlives the dialog, whose worker sleeps through its clock
    TestGameDlg dlg;
    theApp.m_pMainWnd = &dlg;
    std::thread driver([&] {
        HWND main = WaitForWindow(kMainTitle);
        if (!main)
        {
            ADD_FAILURE() << "the main dialog did not come up";
            return;
        }
        const RECT start = dlg.m_board.m_rcStart;
        SendMessageW(main, WM_LBUTTONUP, 0,
                     MAKELPARAM((start.left + start.right) / 2, (start.top + start.bottom) / 2));
        EXPECT_TRUE(WaitUntil([&] { return game.Seen(); })) << "Start began no game";
        HWND about = nullptr;
        if (c.aboutBox)
        {
            PostMessageW(main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
            about = WaitForWindow(kAboutTitle);
            EXPECT_NE(about, nullptr) << "no about box";
        }
        HWND to = c.toAboutBox ? about : main;
        EXPECT_EQ(SendMessageW(to, WM_QUERYENDSESSION, 0, 0), TRUE);
        SendMessageW(to, WM_ENDSESSION, c.sessionEnds, 0);
        if (c.sessionEnds)
        {
            EXPECT_TRUE(game.Ended(0)) << "the game's thread runs on after WM_ENDSESSION";
            EXPECT_TRUE(WaitUntil([&] { return !IsWindow(main) && !IsWindow(about); }))
                << "a dialog stays after the session has ended";
        }
        else
        {
            EXPECT_FALSE(game.Ended(100)) << "the game ended with a session that goes on";
            EXPECT_TRUE(IsWindow(main)) << "the dialog ended with a session that goes on";
        }
        if (about && IsWindow(about))
            PostMessageW(about, WM_COMMAND, IDOK, 0);
        if (IsWindow(main))
            PostMessageW(main, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    driver.join();
    theApp.m_pMainWnd = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Cases, EndSession, ::testing::ValuesIn(kCases), test_support::ByName());
} // namespace
