// A thread the system refuses: AfxBeginThread answers null, and the next one starts as usual.
#include "platform/base/thread.h"

#include "thread_refusal.h"

#include <gtest/gtest.h>

namespace
{
UINT ReturnFive(LPVOID)
{
    return 5;
}
} // namespace

TEST(AfxBeginThread, IsNullWhenTheSystemRefusesAThreadAndStartsTheNextOne)
{
    {
        threadtest::ThreadRefusal refusal;
        EXPECT_EQ(AfxBeginThread(ReturnFive, nullptr), nullptr);
        EXPECT_EQ(refusal.Refused(), 1);
        // Nothing of the refused thread is left to join.
        base::JoinAllThreads();
    }
    std::unique_ptr<CWinThread> pThread = AfxBeginThread(ReturnFive, nullptr);
    ASSERT_NE(pThread, nullptr);
    pThread->Join();
    EXPECT_EQ(pThread->GetExitCode(), 5u);
}
