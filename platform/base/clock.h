#pragma once
// Sleep goes through one process-wide clock, so that tests can put a virtual clock in its place
// and run whole games in virtual time. A pacing sleep can also be cut short by an abandon token:
// the owner of a thread raises it to make the thread leave its pauses at once.

#include "platform/base/types.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

// Raised from any thread to end the waits of the thread that sleeps on it. It stays raised until
// it is re-armed.
class AbandonToken
{
public:
    AbandonToken();
    AbandonToken(const AbandonToken&) = delete;
    AbandonToken& operator=(const AbandonToken&) = delete;
    ~AbandonToken();

    void Raise();
    bool IsRaised() const;
    // Only while no thread sleeps on the token.
    void Rearm() { m_bRaised.store(false); }
    // Raises every token, those made later included, for good: the process is ending and every
    // thread is to leave its pauses (see base::JoinAllThreads).
    static void RaiseAll();
    // Waits up to ms milliseconds of real time; true when the token is raised.
    bool WaitFor(DWORD ms) const;

private:
    mutable std::mutex m_mutex;           // pairs with m_cv; taken by Raise and WaitFor
    mutable std::condition_variable m_cv; // wakes WaitFor when the token is raised
    std::atomic<bool> m_bRaised{false};   // atomic: read by sleepers without the mutex
};

namespace base
{
class Clock
{
public:
    virtual ~Clock() = default;
    // Sleeps ms milliseconds, or less when pToken is raised meanwhile. Returns false when the
    // sleep was cut short (or pToken was already raised), true when it ran its full length.
    virtual bool SleepFor(DWORD ms, const AbandonToken* pToken) = 0;
};

// Real time: std::this_thread::sleep_for, or a wait on the token's condition variable.
class RealClock final : public Clock
{
public:
    bool SleepFor(DWORD ms, const AbandonToken* pToken) override;
};

// Virtual time for tests: every sleep returns at once, adds its length to the virtual time and
// is recorded. A hook sees each sleep on the sleeping thread before it returns; it may block
// there, for instance to hold a thread inside a pause until the token is raised.
class VirtualClock final : public Clock
{
public:
    using SleepHook = std::function<void(DWORD ms, const AbandonToken* pToken)>;

    bool SleepFor(DWORD ms, const AbandonToken* pToken) override;

    void SetSleepHook(SleepHook hook);
    // Every sleep asked for, in order, cut short or not.
    std::vector<DWORD> GetSleeps() const;
    // Milliseconds of virtual time slept in full.
    std::uint64_t GetNow() const;

private:
    mutable std::mutex m_mutex; // guards every member below
    SleepHook m_hook;
    std::vector<DWORD> m_sleeps;
    std::uint64_t m_now = 0;
};

// The process-wide clock; the real one unless replaced. Replace it only while no thread sleeps.
Clock& GetClock();
// Installs pClock (null: the real clock) and returns the clock it replaces.
Clock* SetClock(Clock* pClock);

// Installs a clock for the life of the scope.
class ScopedClock
{
public:
    explicit ScopedClock(Clock& clock) : m_pPrevious(SetClock(&clock)) {}
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
    ~ScopedClock() { SetClock(m_pPrevious); }

private:
    Clock* m_pPrevious;
};
} // namespace base

#ifndef _WIN32
// Win32's Sleep, through the process-wide clock. On Windows it is the system's, in real time;
// the game paces itself with SleepFor, which goes through the clock on both.
void Sleep(DWORD dwMilliseconds);
#endif
// Sleep that the token cuts short; false when it did.
bool SleepFor(DWORD dwMilliseconds, const AbandonToken& token);
