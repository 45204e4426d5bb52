/*
 * Checks the registry that hands out window handles, gathers each window's invalid area and finds
 * window objects by handle or platform id. InvalidateRect adds to a handle's pending update and
 * calls the hook; PeekUpdate looks at that update, and TakeUpdate returns and clears it. The tests
 * register windows directly and run no dialog, so an update stays pending until the test takes it.
 * One test does this from several threads at once.
 */
#include "platform/ui/linux/window_registry.h"

#include "platform/base/rect.h"
#include "platform/ui/linux/painting.h"
#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
class InvalidateTest : public ::testing::Test
{
protected:
    void SetUp() override { hWnd = ui::RegisterWindow(100, 80); }
    void TearDown() override
    {
        // The hooks set by the tests capture their locals by reference, so the hook must be gone
        // before the next test invalidates anything.
        ui::SetInvalidateHook({});
        ui::UnregisterWindow(hWnd);
    }
    HWND hWnd = nullptr;
};

TEST_F(InvalidateTest, NullRectIsWholeClientAndAreasUnite)
{
    EXPECT_FALSE(ui::PeekUpdate(hWnd).pending);

    RECT a{10, 10, 20, 20};
    RECT b{50, 5, 60, 15};
    EXPECT_EQ(InvalidateRect(hWnd, &a, FALSE), TRUE);
    EXPECT_EQ(InvalidateRect(hWnd, &b, FALSE), TRUE);
    ui::PendingUpdate u = ui::TakeUpdate(hWnd);
    EXPECT_TRUE(u.pending);
    // The result is the bounding box of both areas: left min(10, 50) = 10, top min(10, 5) = 5,
    // right max(20, 60) = 60, bottom max(20, 15) = 20.
    EXPECT_EQ(u.rcUpdate, (RECT{10, 5, 60, 20}));
    EXPECT_FALSE(u.erase);

    // Taking the update clears it.
    EXPECT_FALSE(ui::TakeUpdate(hWnd).pending);

    EXPECT_EQ(InvalidateRect(hWnd, nullptr, FALSE), TRUE);
    EXPECT_EQ(ui::TakeUpdate(hWnd).rcUpdate, (RECT{0, 0, 100, 80}));
}

TEST_F(InvalidateTest, AreaIsClippedToTheClient)
{
    RECT outside{90, 70, 300, 300};
    InvalidateRect(hWnd, &outside, FALSE);
    // The window is 100 by 80, so the right edge is cut from 300 to 100 and the bottom from 300 to
    // 80.
    EXPECT_EQ(ui::TakeUpdate(hWnd).rcUpdate, (RECT{90, 70, 100, 80}));

    // An area wholly outside leaves nothing pending, even though it asks for an erase.
    RECT beyond{200, 200, 300, 300};
    InvalidateRect(hWnd, &beyond, TRUE);
    EXPECT_FALSE(ui::TakeUpdate(hWnd).pending);
}

TEST_F(InvalidateTest, EraseFlagSticksUntilTaken)
{
    InvalidateRect(hWnd, nullptr, TRUE);
    // A later call without erase must not take back the earlier request. Peeking keeps the flag,
    // and taking the update resets it.
    InvalidateRect(hWnd, nullptr, FALSE);
    EXPECT_TRUE(ui::PeekUpdate(hWnd).erase);
    EXPECT_TRUE(ui::TakeUpdate(hWnd).erase);
    InvalidateRect(hWnd, nullptr, FALSE);
    EXPECT_FALSE(ui::TakeUpdate(hWnd).erase);
}

TEST_F(InvalidateTest, DeadHandleIsIgnored)
{
    int hookCalls = 0;
    ui::SetInvalidateHook([&](HWND, const RECT*, BOOL) { ++hookCalls; });

    HWND other = ui::RegisterWindow(10, 10);
    ui::UnregisterWindow(other);
    // Both a dead and a null handle give FALSE, leave no update and do not reach the hook.
    EXPECT_EQ(InvalidateRect(other, nullptr, TRUE), FALSE);
    EXPECT_EQ(InvalidateRect(nullptr, nullptr, TRUE), FALSE);
    EXPECT_FALSE(ui::PeekUpdate(other).pending);
    EXPECT_EQ(hookCalls, 0);

    // A new window never gets the handle of a dead one.
    HWND again = ui::RegisterWindow(10, 10);
    // Otherwise a late InvalidateRect from a thread that still holds the old handle would hit the
    // new window.
    EXPECT_NE(again, other);
    ui::UnregisterWindow(again);
}

TEST_F(InvalidateTest, HookSeesEachCallWithItsArguments)
{
    struct Call
    {
        HWND hWnd;
        // Only the presence of a rectangle is kept, since the pointer belongs to the caller and
        // need not outlive the call.
        bool hasRect;
        BOOL erase;
    };
    std::vector<Call> calls;
    ui::SetInvalidateHook([&](HWND h, const RECT* r, BOOL e) {
        calls.push_back({h, r != nullptr, e});
    });
    RECT r{1, 1, 2, 2};
    InvalidateRect(hWnd, &r, FALSE);
    InvalidateRect(hWnd, nullptr, TRUE);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].hWnd, hWnd);
    EXPECT_TRUE(calls[0].hasRect);
    EXPECT_EQ(calls[0].erase, FALSE);
    EXPECT_FALSE(calls[1].hasRect);
    EXPECT_EQ(calls[1].erase, TRUE);
}

// Several threads invalidate while the owner takes updates and windows come and go; every
// invalidation is seen by exactly one take, and hook calls never overlap.
TEST_F(InvalidateTest, ManyThreadsWhileOwnerTakesUpdates)
{
    std::atomic<int> inHook{0};
    std::atomic<bool> overlap{false};
    std::atomic<int> hookCalls{0};
    ui::SetInvalidateHook([&](HWND h, const RECT*, BOOL) {
        // fetch_add returns the value before the addition, so anything but 0 means that another
        // thread is inside the hook right now.
        if (inHook.fetch_add(1) != 0)
            overlap = true;
        // The windows of the churn thread reach the hook too, and must not be counted with the
        // calls on hWnd.
        if (h == hWnd)
            ++hookCalls;
        inHook.fetch_sub(1);
    });

    constexpr int kThreads = 4;
    constexpr int kCalls = 2000;
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i)
            {
                // Each thread has its own columns, from 0 to 5 for t = 0 up to 30 to 35 for t = 3.
                // A lost thread at either end would show in the union.
                RECT r{t * 10, 0, t * 10 + 5, 5};
                // Every seventh call asks for an erase, starting with i = 0, so at least one take
                // must see the flag.
                InvalidateRect(hWnd, &r, (i % 7 == 0) ? TRUE : FALSE);
            }
        });
    std::thread churn([&] {
        while (!done)
        {
            HWND h = ui::RegisterWindow(5, 5);
            InvalidateRect(h, nullptr, FALSE);
            ui::UnregisterWindow(h);
            // The handle is dead by now. The call must do nothing, even while other threads are
            // using the registry.
            InvalidateRect(h, nullptr, FALSE);
        }
    });

    bool sawErase = false;
    RECT seen{};
    auto take = [&] {
        ui::PendingUpdate u = ui::TakeUpdate(hWnd);
        if (!u.pending)
            return;
        sawErase |= u.erase;
        // UnionRect ignores an empty rectangle, so the first update taken becomes seen as it is.
        UnionRect(&seen, &seen, &u.rcUpdate);
    };
    for (int i = 0; i < 200; ++i)
    {
        take();
        std::this_thread::yield();
    }
    // The order matters: the churn thread runs until all the invalidating threads have finished,
    // and the last take comes after both, to pick up what the earlier takes left.
    for (auto& th : threads)
        th.join();
    done = true;
    churn.join();
    take();
    EXPECT_FALSE(overlap);
    // 4 threads with 2000 calls each make 8000. The hook runs for each call, even when its area
    // merges into an update that is already pending.
    EXPECT_EQ(hookCalls.load(), kThreads * kCalls);
    EXPECT_TRUE(sawErase);
    // Nothing was lost between the takes: together they cover every thread's rectangle.
    EXPECT_EQ(seen, (RECT{0, 0, 35, 5}));
    EXPECT_FALSE(ui::TakeUpdate(hWnd).pending);
}
TEST(WindowRegistryTest, WindowsAreFoundByHandleAndPlatformWindowUntilUnregistered)
{
    constexpr unsigned kPlatformId = 0xFFFF0001;
    CWnd dialog, control;
    // This overload ties the handle to a window object and a platform id, while the plain one
    // registers only a size.
    HWND hDialog = ui::detail::RegisterWindow(&dialog, kPlatformId, 100, 80);
    HWND hControl = ui::detail::RegisterWindow(&control, 0, 10, 10);

    EXPECT_EQ(ui::detail::FromHandle(hDialog), &dialog);
    EXPECT_EQ(ui::detail::FromHandle(hControl), &control);
    EXPECT_EQ(ui::detail::FromPlatformId(kPlatformId), &dialog);
    // A control has no platform window: an event without a window must not reach it.
    EXPECT_EQ(ui::detail::FromPlatformId(0), nullptr);

    // A handle without a window object still takes invalidations.
    HWND hBare = ui::RegisterWindow(20, 20);
    EXPECT_EQ(ui::detail::FromHandle(hBare), nullptr);
    EXPECT_EQ(InvalidateRect(hBare, nullptr, FALSE), TRUE);

    // Unregistering removes both ways to find the dialog at once, and leaves the control's entry
    // alone.
    ui::UnregisterWindow(hDialog);
    EXPECT_EQ(ui::detail::FromHandle(hDialog), nullptr);
    EXPECT_EQ(ui::detail::FromPlatformId(kPlatformId), nullptr);
    EXPECT_EQ(InvalidateRect(hDialog, nullptr, FALSE), FALSE);
    EXPECT_EQ(ui::detail::FromHandle(hControl), &control);

    // The registry gives back pointers to the local CWnd objects, so their handles are released
    // before those go out of scope.
    ui::UnregisterWindow(hControl);
    ui::UnregisterWindow(hBare);
}
} // namespace
