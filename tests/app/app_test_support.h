#pragma once
// Running the real main dialog under SDL's offscreen driver while a driver thread works on it,
// and a clock that holds the game's worker in its pacing sleeps until the test lets it go on.

#include "app/game_app.h"
#include "app/game_dlg.h"
#include "app/resource.h"
#include "platform/base/clock.h"
#include "platform/base/rect.h"
#include "platform/gdi/surface.h"
#include "platform/res/resource_module.h"
#include "platform/ui/linux/dialog_templates.h"
#include "platform/ui/linux/display.h"
#include "platform/ui/test_api.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace apptest
{
using namespace std::chrono_literals;

// The screens' colours as the window shows them.
constexpr std::uint32_t kBackground = 0x262626; // the playfield on both screens
constexpr std::uint32_t kField = 0xFAFAFA;      // the game screen's disc, the buttons' fill
constexpr std::uint32_t kTitleBox = 0xFFF0F0;
constexpr std::uint32_t kTarget = 0xCC0000;
constexpr std::uint32_t kFace = 0xC0C0C0; // the dialog around the playfield

// The main dialog with its state open to the test. Read it on the loop's thread
// (ui::test::Invoke) while the dialog runs.
class TestGameDlg : public CGameDlg
{
public:
    using CGameDlg::m_board;
    using CGameDlg::m_hIcon;
    using CGameDlg::m_worker;

    // Target centres, read under the board's lock.
    std::vector<POINT> Targets()
    {
        std::vector<POINT> out;
        CSingleLock lock(&m_board.GetBoardLock(), TRUE);
        m_board.m_targets.ForEach([&](CTarget* t) { out.push_back(t->GetCenter()); });
        return out;
    }
    POINT Ball()
    {
        CSingleLock lock(&m_board.GetBoardLock(), TRUE);
        return m_board.m_ball.GetCenter();
    }
};

// A virtual clock whose sleeps each wait for the test's leave (Allow) or for the worker's
// abandon signal. A sleep held for ten seconds gives up and is counted as stuck, so a fault
// fails the test instead of hanging it.
class GateClock
{
public:
    GateClock()
    {
        m_clock.SetSleepHook([this](DWORD, const AbandonToken* pToken) { Hold(pToken); });
    }
    base::Clock& Clock() { return m_clock; }

    // Lets n more sleeps run their full length.
    void Allow(int n)
    {
        std::lock_guard lock(m_mutex);
        m_allowed += n;
        m_changed.notify_all();
    }
    // Waits until n sleeps have begun in all.
    bool WaitForSleeps(int n, std::chrono::milliseconds timeout = 5000ms)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_entered >= n; });
    }
    std::vector<DWORD> Sleeps() const { return m_clock.GetSleeps(); }
    int Entered() const
    {
        std::lock_guard lock(m_mutex);
        return m_entered;
    }
    int Cut() const
    {
        std::lock_guard lock(m_mutex);
        return m_cut;
    }
    int MostAtOnce() const
    {
        std::lock_guard lock(m_mutex);
        return m_mostInside;
    }
    // Sleeps begun and not yet over.
    int Inside() const
    {
        std::lock_guard lock(m_mutex);
        return m_inside;
    }
    int Stuck() const
    {
        std::lock_guard lock(m_mutex);
        return m_stuck;
    }

private:
    void Hold(const AbandonToken* pToken)
    {
        std::unique_lock lock(m_mutex);
        int ticket = ++m_entered;
        m_mostInside = std::max(m_mostInside, ++m_inside);
        m_changed.notify_all();
        auto deadline = std::chrono::steady_clock::now() + 10s;
        // The abandon signal has no hook here, so the wait looks at it every few milliseconds.
        while (m_allowed < ticket && !(pToken && pToken->IsRaised()))
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                ++m_stuck;
                break;
            }
            m_changed.wait_for(lock, 2ms);
        }
        if (pToken && pToken->IsRaised())
            ++m_cut;
        --m_inside;
        m_changed.notify_all();
    }

    base::VirtualClock m_clock;
    mutable std::mutex m_mutex; // guards the counts below
    std::condition_variable m_changed;
    int m_allowed = 0;
    int m_entered = 0;
    int m_inside = 0;
    int m_mostInside = 0;
    int m_cut = 0;
    int m_stuck = 0;
};

// Set once RunWithDriver's DoModal has returned.
inline std::atomic<bool> g_modalReturned{false};

// Waits until the dialog run by RunWithDriver has returned from DoModal.
inline bool WaitForModalEnd(std::chrono::milliseconds timeout = 2000ms)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!g_modalReturned)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Runs dlg's modal loop on this thread while driver(hWnd) works on it from another; whatever
// the driver leaves running is ended with -99 so a failed test never hangs.
inline INT_PTR RunWithDriver(CDialog& dlg, std::function<void(HWND)> driver)
{
    g_modalReturned = false;
    std::thread t([&] {
        HWND hWnd = ui::test::WaitForDialog(1);
        if (hWnd)
            driver(hWnd);
        else
            ADD_FAILURE() << "the dialog did not come up";
        ui::test::EndAllDialogs(-99);
    });
    INT_PTR r = dlg.DoModal();
    g_modalReturned = true;
    t.join();
    return r;
}

inline std::uint32_t Px(const std::vector<std::uint32_t>& px, int w, POINT p)
{
    return px[static_cast<std::size_t>(p.y) * w + p.x];
}

inline int CountIn(const std::vector<std::uint32_t>& px, int w, const RECT& r, std::uint32_t c)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += px[static_cast<std::size_t>(y) * w + x] == c;
    return n;
}

// A point an eighth of the box's width in from its left side (or right, for right), at half
// height: off the centred labels, on the box's fill.
inline POINT FillPoint(const RECT& r, bool right = false)
{
    int dx = (r.right - r.left) / 8;
    return POINT{right ? r.right - 1 - dx : r.left + dx, (r.top + r.bottom) / 2};
}
inline POINT Middle(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class AppTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string cause;
        ASSERT_TRUE(ui::InitDisplay(&cause)) << cause;
        ASSERT_TRUE(res::UseEmbeddedResources());
    }
    void SetUp() override
    {
        // The dialog loads its icon through the one application object.
        ASSERT_EQ(AfxGetApp(), &theApp);
    }
    void TearDown() override { ui::ResetQuit(); }
};

// The main dialog's tests: its rectangles, its state and its two screens as the window shows
// them.
class GameDlgTest : public AppTest
{
protected:
    static RECT Rect(TestGameDlg& dlg, int which)
    {
        RECT r{};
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
    static bool IsTitleScreen(TestGameDlg& dlg, HWND hWnd, std::string* why)
    {
        int w = 0;
        auto px = ui::test::ClientPixels(hWnd, &w);
        const RECT view = Rect(dlg, 0), title = Rect(dlg, 1), start = Rect(dlg, 2),
                   exit = Rect(dlg, 3);
        struct Probe
        {
            const char* what;
            POINT at;
            std::uint32_t colour;
        };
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
        if (int red = CountIn(px, w, view, kTarget))
        {
            *why = std::to_string(red) + " target pixels on the title screen";
            return false;
        }
        return true;
    }
    static bool IsGameScreen(TestGameDlg& dlg, HWND hWnd, std::string* why)
    {
        int w = 0;
        auto px = ui::test::ClientPixels(hWnd, &w);
        const RECT view = Rect(dlg, 0), title = Rect(dlg, 1);
        const int area = (view.right - view.left) * (view.bottom - view.top);
        int disc = CountIn(px, w, view, kField), red = CountIn(px, w, view, kTarget),
            rose = CountIn(px, w, title, kTitleBox);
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
        int before = gate.Entered();
        ui::test::Click(hWnd, Middle(Rect(dlg, 2)).x, Middle(Rect(dlg, 2)).y);
        ASSERT_TRUE(gate.WaitForSleeps(before + 1)) << "the game did not start";
        ASSERT_TRUE(ui::test::WaitIdle());
    }
};
} // namespace apptest
