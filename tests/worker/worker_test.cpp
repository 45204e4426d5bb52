// The worker base: check points, the stop sequence, halting and the texts.
#include "worker/worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

namespace
{
// On Windows the same strings are the test program's own string table (worker_test.rc).
#ifndef _WIN32
bool LoadTestString(UINT nID, std::string& out)
{
    // ID 4242, which the tests also ask for, has no entry here, so the lookup fails for it and an
    // empty text is expected.
    static const std::map<UINT, std::string> strings = {{101, "Pellin のﾊﾞｰｼﾞｮﾝ情報(&A)..."},
                                                        {7, "halted by resource"}};
    auto it = strings.find(nID);
    if (it == strings.end())
        return false;
    // Written only on success; for an unknown ID the caller's string stays as it was.
    out = it->second;
    return true;
}
#endif

// A job that records where it got to; each test gives it its body.
class CJob : public CWorker
{
public:
    // The worker thread calls this class's Run and hooks and uses its members, so it has to be
    // ended here, while they still exist. The base destructor runs too late for that.
    ~CJob() override { EndThread(); }

    void Run() override
    {
        // Counted before the body, while m_bReturned is set after it. A body left through an
        // exception, as at a stop, therefore counts as a run but leaves m_bReturned false, which
        // is how the tests tell unwinding from a normal return.
        ++m_nRuns;
        m_body(*this);
        m_bReturned = true;
    }
    // Each hook notes what the worker had done by the time it was called.
    void OnHalted() override
    {
        ++m_nHalted;
        m_bHaltedInOnHalted = m_bHalted.load();
        m_strHaltTextInOnHalted = HaltText().str();
    }
    void OnStopped() override
    {
        ++m_nStopped;
        // TRUE here shows that the request was still pending when the hook was called.
        m_bRequestInOnStopped = m_bStopRequested.load();
    }

    // Not guarded by a lock, so assign it only while no thread runs the job: before Start, or
    // before a direct call of WorkerThreadProc.
    std::function<void(CJob&)> m_body = [](CJob&) {};
    std::atomic<int> m_nRuns{0};
    std::atomic<int> m_nHalted{0};
    std::atomic<int> m_nStopped{0};
    std::atomic<bool> m_bReturned{false};
    std::atomic<BOOL> m_bHaltedInOnHalted{FALSE};
    std::atomic<BOOL> m_bRequestInOnStopped{FALSE};
    std::string m_strHaltTextInOnHalted; // the worker thread's until it has ended

    using CWorker::m_bHalted;
    using CWorker::m_bStopRequested;
    CString HaltText()
    {
        // The returned copy is made while the lock is still held, so a Halt on the worker thread
        // cannot change the text halfway through it.
        CSingleLock lock(&m_csHaltText, TRUE);
        return m_strHaltText;
    }
};

class WorkerTest : public ::testing::Test
{
protected:
#ifndef _WIN32
    void SetUp() override
    {
        SetStringResourceLoader(LoadTestString);
    }
    void TearDown() override
    {
        // Takes the loader out again so that it does not outlast the test that installed it.
        SetStringResourceLoader(nullptr);
    }
#endif

    // Declared before m_scope, which refers to it and so must be destroyed first. Jobs are locals
    // of the test bodies and are gone before either of them.
    base::VirtualClock m_clock;
    base::ScopedClock m_scope{m_clock};
};
} // namespace

TEST_F(WorkerTest, StopRequestedBeforeTheFirstCheckPointIsActedOnThere)
{
    CJob job;
    job.m_body = [](CJob& j) {
        j.CheckPoint();
        FAIL() << "the check point should have unwound Run";
    };
    // Start would clear this request, so the test calls WorkerThreadProc itself. The whole run
    // then happens on the test's own thread and is over when the call returns.
    job.RequestStop();

    EXPECT_EQ(CWorker::WorkerThreadProc(&job), 0u);
    EXPECT_EQ(job.m_nStopped, 1);
    EXPECT_EQ(job.m_bRequestInOnStopped, TRUE) << "OnStopped runs before the request is cleared";
    EXPECT_FALSE(job.m_bReturned);
    EXPECT_EQ(job.m_bStopRequested, FALSE);
    EXPECT_TRUE(m_clock.GetSleeps().empty()) << "a worker that is not halted does not wait";
}

TEST_F(WorkerTest, CheckPointWithoutARequestReturns)
{
    CJob job;
    job.m_body = [](CJob& j) { j.CheckPoint(); };

    EXPECT_EQ(CWorker::WorkerThreadProc(&job), 0u);
    EXPECT_TRUE(job.m_bReturned);
    EXPECT_EQ(job.m_nStopped, 0);
    EXPECT_TRUE(m_clock.GetSleeps().empty()) << "a worker that is not halted does not wait";
}

TEST_F(WorkerTest, AnyExceptionLeavingRunIsDiscarded)
{
    CJob job;
    job.m_body = [](CJob&) { throw std::runtime_error("lost"); };
    EXPECT_EQ(CWorker::WorkerThreadProc(&job), 0u);
    // An exception other than the stop ends the run without counting as one, so OnStopped is not
    // called.
    EXPECT_EQ(job.m_nStopped, 0);
}

TEST_F(WorkerTest, RequestWhileNoThreadRunsIsClearedByTheNextStart)
{
    CJob job;
    // Starts as true so that the test passes only if the body ran and found the flag cleared.
    std::atomic<bool> sawRequest{true};
    job.m_body = [&](CJob& j) {
        sawRequest = j.m_bStopRequested.load() != FALSE;
        j.CheckPoint();
    };
    EXPECT_EQ(job.RequestStop(), 0);
    EXPECT_EQ(job.m_bStopRequested, TRUE);
    EXPECT_EQ(job.m_nRuns, 0);

    EXPECT_EQ(job.Start(), 0);
    // m_bReturned is set after the body has stored sawRequest, so the value read below is final.
    // It also needs CheckPoint to return: a request that survived Start would unwind Run and this
    // loop would not end.
    while (!job.m_bReturned)
        std::this_thread::yield();
    EXPECT_FALSE(sawRequest);
    EXPECT_EQ(job.m_nStopped, 0);
}

TEST_F(WorkerTest, HaltedWorkerPollsEveryTenMillisecondsUntilAStopUnwindsHaltAndRun)
{
    CJob job;
    job.m_body = [](CJob& j) {
        j.Halt(CString("waiting for the user"));
        FAIL() << "Halt should leave only through the stop";
    };
    // A plain int is enough, because the hook runs on the thread that calls WorkerThreadProc,
    // which is this one. The fifth sleep makes the request and the look that follows it unwinds,
    // hence exactly five sleeps of 10.
    int polls = 0;
    m_clock.SetSleepHook([&](DWORD, const AbandonToken*) {
        EXPECT_EQ(job.m_nHalted, 1); // OnHalted runs before the first wait
        if (++polls == 5)
            job.RequestStop();
    });

    EXPECT_EQ(CWorker::WorkerThreadProc(&job), 0u);
    EXPECT_EQ(m_clock.GetSleeps(), (std::vector<DWORD>{10, 10, 10, 10, 10}));
    EXPECT_EQ(job.m_nStopped, 1);
    EXPECT_FALSE(job.m_bReturned);
    EXPECT_EQ(job.HaltText(), "waiting for the user");
    // Halt records its text and sets the flag before OnHalted, and OnHalted before the wait.
    EXPECT_EQ(job.m_strHaltTextInOnHalted, "waiting for the user");
    EXPECT_EQ(job.m_bHaltedInOnHalted, TRUE);
    EXPECT_EQ(job.m_bStopRequested, FALSE);
    EXPECT_EQ(job.m_bHalted, TRUE); // only Reset clears it
}

// Each pass of the halted wait pumps, sleeps 10 ms and only then looks at the request, so even a
// stop asked for before the halt costs one poll.
TEST_F(WorkerTest, HaltedWaitSleepsBeforeItLooksAtTheRequest)
{
    CJob job;
    job.m_body = [](CJob& j) {
        j.Halt(CString(""));
        FAIL() << "Halt should leave only through the stop";
    };
    job.RequestStop();

    EXPECT_EQ(CWorker::WorkerThreadProc(&job), 0u);
    EXPECT_EQ(m_clock.GetSleeps(), (std::vector<DWORD>{10}));
    EXPECT_EQ(job.m_nHalted, 1);
    EXPECT_EQ(job.m_nStopped, 1);
    EXPECT_EQ(job.m_bRequestInOnStopped, TRUE);
}

TEST_F(WorkerTest, HaltedWorkerOnARealThreadStopsWhenAsked)
{
    CJob job;
    job.m_body = [](CJob& j) { j.Halt(CString("")); };
    job.Start();
    // Waits for the flag that Halt sets, so that the stop is asked for once the job has entered
    // Halt and not before its body has begun.
    while (job.m_bHalted == FALSE)
        std::this_thread::yield();
    job.RequestStop();
    while (job.m_nStopped == 0)
        std::this_thread::yield();
    EXPECT_FALSE(job.m_bReturned);
}

TEST_F(WorkerTest, StringResourceFormsLoadTheirText)
{
    struct Case
    {
        UINT nID;
        const char* expected;
    };
    for (const Case& c : {Case{101, "Pellin のﾊﾞｰｼﾞｮﾝ情報(&A)..."}, Case{4242, ""}})
    {
        SCOPED_TRACE(c.nID);
        CJob job;
        // An earlier text makes the missing ID tell: 4242 must replace "old" with an empty text,
        // not leave it standing.
        job.SetMessageText(CString("old"));
        job.SetMessageText(c.nID);
        EXPECT_EQ(job.GetMessageText(), c.expected);
    }

    for (const Case& c : {Case{7, "halted by resource"}, Case{4242, ""}})
    {
        SCOPED_TRACE(c.nID);
        CJob job;
        job.m_body = [&](CJob& j) { j.Halt(c.nID); };
        // The hook refers to this round's job, so each round sets its own. It asks for the stop in
        // the first sleep, which lets the halted wait end after one poll.
        m_clock.SetSleepHook([&](DWORD, const AbandonToken*) { job.RequestStop(); });
        EXPECT_EQ(CWorker::WorkerThreadProc(&job), 0u);
        EXPECT_EQ(job.HaltText(), c.expected);
        EXPECT_EQ(job.m_nHalted, 1);
        EXPECT_EQ(job.m_nStopped, 1);
    }
}

TEST_F(WorkerTest, ConstructionAndStartLeaveFlagsAndTextsClear)
{
    CJob job;
    EXPECT_EQ(job.m_bStopRequested, FALSE);
    EXPECT_EQ(job.m_bHalted, FALSE);
    EXPECT_EQ(job.GetMessageText(), "");
    EXPECT_EQ(job.GetOwner(), nullptr);

    // Leave texts and both flags set by a halted run that was stopped, then start again.
    job.m_body = [](CJob& j) {
        j.SetMessageText(CString("banner"));
        j.Halt(CString("halt"));
    };
    m_clock.SetSleepHook([&](DWORD, const AbandonToken*) { job.RequestStop(); });
    CWorker::WorkerThreadProc(&job);
    // Handling the first stop cleared the request, so it is made again here. Both flags and both
    // texts are then set when Start is called.
    job.RequestStop();
    ASSERT_EQ(job.m_bHalted, TRUE);

    // Set by the body alone, on the new thread, so it shows what Run finds on entry and stays
    // false if the body never ran.
    std::atomic<bool> clean{false};
    job.m_body = [&](CJob& j) {
        clean = j.m_bHalted == FALSE && j.m_bStopRequested == FALSE && j.GetMessageText() == "" &&
                j.HaltText() == "";
    };
    job.m_bReturned = false;
    job.Start();
    while (!job.m_bReturned)
        std::this_thread::yield();
    EXPECT_TRUE(clean);
}

TEST_F(WorkerTest, MessageTextReadDuringReplacementIsWholeOldOrNew)
{
    // The two texts differ in both letter and length, so a read that mixed them would match
    // neither.
    const std::string a(200, 'a');
    const std::string b(300, 'b');
    CJob job;
    std::atomic<bool> done{false};
    job.m_body = [&](CJob& j) {
        for (int i = 0; i < 20000; i++)
            j.SetMessageText(CString(i % 2 ? a : b));
        done = true;
    };
    job.Start();
    int reads = 0;
    // Reads go on for as long as the writer does, and for at least 1000 rounds if it finishes
    // early. An empty text is accepted because a read can come before the first SetMessageText.
    while (!done || reads < 1000)
    {
        const CString text = job.GetMessageText();
        ASSERT_TRUE(text == "" || text.str() == a || text.str() == b) << text.str();
        ++reads;
    }
}
