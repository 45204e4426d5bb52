#pragma once
// A system short of memory or of threads, for the tests of the code that starts threads: while a
// ThreadRefusal is alive, every pthread_create of the test program fails with EAGAIN, as it does
// under a low RLIMIT_AS or RLIMIT_NPROC. Linux only; link the thread_refusal library.

namespace threadtest
{
class ThreadRefusal
{
public:
    ThreadRefusal();
    ~ThreadRefusal();
    ThreadRefusal(const ThreadRefusal&) = delete;
    ThreadRefusal& operator=(const ThreadRefusal&) = delete;

    // How many threads were refused since this refusal began.
    int Refused() const;
};
} // namespace threadtest
