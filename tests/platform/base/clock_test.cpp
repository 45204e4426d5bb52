#include "platform/base/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
using std::chrono::steady_clock;

double SecondsSince(steady_clock::time_point start)
{
    return std::chrono::duration<double>(steady_clock::now() - start).count();
}
} // namespace

// On Windows Sleep is the system's and takes real time; only SleepFor goes through the clock.
#ifndef _WIN32
TEST(VirtualClock, SleepsReturnAtOnceAndAddUpInOrder)
{
    base::VirtualClock clock;
    base::ScopedClock scope(clock);
    AbandonToken token;

    const auto start = steady_clock::now();
    Sleep(1000);
    EXPECT_TRUE(SleepFor(100, token));
    Sleep(10);

    EXPECT_LT(SecondsSince(start), 0.5);
    EXPECT_EQ(clock.GetSleeps(), (std::vector<DWORD>{1000, 100, 10}));
    EXPECT_EQ(clock.GetNow(), 1110u);
}
#endif

TEST(VirtualClock, RaisedTokenCutsTheSleepShortWithoutAdvancingTime)
{
    base::VirtualClock clock;
    base::ScopedClock scope(clock);
    AbandonToken token;
    // The hook runs inside the sleep, as a thread raising the token meanwhile would.
    clock.SetSleepHook([&](DWORD, const AbandonToken*) { token.Raise(); });

    EXPECT_FALSE(SleepFor(1000, token));
    EXPECT_EQ(clock.GetNow(), 0u);
    EXPECT_EQ(clock.GetSleeps(), (std::vector<DWORD>{1000}));
}

TEST(ScopedClock, RestoresTheRealClock)
{
    base::Clock* pReal = &base::GetClock();
    {
        base::VirtualClock clock;
        base::ScopedClock scope(clock);
        EXPECT_EQ(&base::GetClock(), &clock);
    }
    EXPECT_EQ(&base::GetClock(), pReal);
}

TEST(RealClock, TokenRaisedFromAnotherThreadWakesALongSleep)
{
    AbandonToken token;
    std::thread raiser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        token.Raise();
    });
    const auto start = steady_clock::now();
    const bool full = SleepFor(60000, token);
    const double elapsed = SecondsSince(start);
    raiser.join();

    EXPECT_FALSE(full);
    EXPECT_LT(elapsed, 5.0);
}

TEST(RealClock, AlreadyRaisedTokenReturnsAtOnceAndRearmRestoresFullSleeps)
{
    AbandonToken token;
    token.Raise();
    EXPECT_FALSE(SleepFor(60000, token));

    token.Rearm();
    const auto start = steady_clock::now();
    EXPECT_TRUE(SleepFor(30, token));
    EXPECT_GE(SecondsSince(start), 0.029);
}

namespace
{
// A thread still sleeping on the real clock while the process exits and runs its static
// destructors, as a worker does when the program ends from under it.
[[noreturn]] void ExitWhileAThreadSleeps()
{
    std::thread([] {
        for (;;)
            Sleep(1);
    }).detach();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::exit(0);
}
} // namespace

TEST(RealClock, OutlivesTheStaticDestructorsOfAnExitingProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWhileAThreadSleeps(), ::testing::ExitedWithCode(0), "");
}
