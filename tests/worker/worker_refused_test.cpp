// A worker whose thread the system refuses: Start says so and the worker stays idle, ready for
// the next Start.
#include "worker/worker.h"

#include "thread_refusal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
class CCountingJob : public CWorker
{
public:
    ~CCountingJob() override { EndThread(); }
    void Run() override { ++m_nRuns; }
    std::atomic<int> m_nRuns{0};
};

void WaitForRuns(CCountingJob& job, int runs)
{
    while (job.m_nRuns < runs)
        std::this_thread::yield();
}
} // namespace

TEST(WorkerStart, ReportsARefusedThreadAndTheNextStartRunsTheJob)
{
    CCountingJob job;
    ASSERT_EQ(job.Start(), 0);
    WaitForRuns(job, 1);
    {
        threadtest::ThreadRefusal refusal;
        EXPECT_EQ(job.Start(), -1);
        EXPECT_EQ(refusal.Refused(), 1);
    }
    EXPECT_EQ(job.m_nRuns, 1) << "a refused start ran the job";
    EXPECT_EQ(job.RequestStop(), 0) << "a refused worker still takes a stop request";

    EXPECT_EQ(job.Start(), 0);
    WaitForRuns(job, 2);
}
