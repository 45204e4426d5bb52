#include "platform/base/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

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
