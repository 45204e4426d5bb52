#include "platform/base/thread.h"

#include "platform/base/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
struct Job
{
    std::atomic<bool> release{false};
    std::atomic<bool> ran{false};
    int value = 0; // written by the thread, read after the join
};

UINT RunJob(LPVOID pParam)
{
    Job* pJob = static_cast<Job*>(pParam);
    while (!pJob->release.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    pJob->value = 42;
    pJob->ran.store(true);
    return 7;
}
} // namespace

TEST(AfxBeginThread, RunsTheProcedureWithItsParameterAndKeepsItsExitCode)
{
    Job job;
    std::unique_ptr<CWinThread> pThread = AfxBeginThread(RunJob, &job);
    ASSERT_NE(pThread, nullptr);
    EXPECT_EQ(pThread->GetExitCode(), STILL_ACTIVE);

    job.release.store(true);
    pThread->Join();
    EXPECT_EQ(job.value, 42);
    EXPECT_EQ(pThread->GetExitCode(), 7u);
    pThread->Join(); // a second join is harmless
}

TEST(AfxBeginThread, DestroyingTheThreadObjectJoinsTheThread)
{
    Job job;
    {
        std::unique_ptr<CWinThread> pThread = AfxBeginThread(RunJob, &job);
        ASSERT_NE(pThread, nullptr);
        job.release.store(true);
    }
    EXPECT_TRUE(job.ran.load());
    EXPECT_EQ(job.value, 42);
}

namespace
{
// Pauses on its own token until it is abandoned, as the game's worker does.
UINT PauseUntilAbandoned(LPVOID)
{
    AbandonToken token;
    while (SleepFor(60000, token))
    {
    }
    return 3;
}

// The way out of a process that must end at once: every pause is abandoned, tokens made later
// included, and every thread joined. Run in a child process, since it cannot be undone.
[[noreturn]] void AbandonAndJoinEveryThread()
{
    std::unique_ptr<CWinThread> first = AfxBeginThread(PauseUntilAbandoned, nullptr);
    std::unique_ptr<CWinThread> second = AfxBeginThread(PauseUntilAbandoned, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    AbandonToken::RaiseAll();
    base::JoinAllThreads();
    const bool joined = first->GetExitCode() == 3 && second->GetExitCode() == 3;
    AbandonToken later;
    std::_Exit(joined && later.IsRaised() && !SleepFor(60000, later) ? 0 : 1);
}
} // namespace

TEST(JoinAllThreads, AfterRaiseAllEveryThreadLeavesItsPauseAndIsJoined)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(AbandonAndJoinEveryThread(), ::testing::ExitedWithCode(0), "");
}
