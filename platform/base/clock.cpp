/*
 * Ends pauses early by pairing each token's flag with a condition variable, and sends sleeps to
 * whichever clock is installed. The real clock waits on the token; the virtual one records the
 * sleep, runs the hook and then adds the time. Tokens register themselves while they live so that
 * RaiseAll can wake their waiters. RaiseAll takes the registry's mutex first and a token's second;
 * IsRaised takes neither, so WaitFor can call it with the token's mutex held.
 */
#include "platform/base/clock.h"

#include <chrono>
#include <set>
#include <thread>

namespace
{
// Every live token, for RaiseAll. Never destroyed: threads may still make and drop tokens
// while the process ends.
struct TokenRegistry
{
    std::mutex mutex; // guards tokens
    std::set<AbandonToken*> tokens;
    std::atomic<bool> allRaised{false};
};

TokenRegistry& Tokens()
{
    static TokenRegistry* registry = new TokenRegistry;
    return *registry;
}
} // namespace

AbandonToken::AbandonToken()
{
    TokenRegistry& r = Tokens();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.tokens.insert(this);
}

AbandonToken::~AbandonToken()
{
    TokenRegistry& r = Tokens();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.tokens.erase(this);
}

bool AbandonToken::IsRaised() const
{
    return m_bRaised.load() || Tokens().allRaised.load();
}

void AbandonToken::RaiseAll()
{
    TokenRegistry& r = Tokens();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Set before the loop and never cleared: tokens made later read as raised, and Rearm cannot
    // undo it.
    r.allRaised.store(true);
    for (AbandonToken* token : r.tokens)
        token->Raise();
}

void AbandonToken::Raise()
{
    {
        // Without the mutex, the flag could change between a waiter's check and its wait, and the
        // notification would be lost.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bRaised.store(true);
    }
    m_cv.notify_all();
}

bool AbandonToken::WaitFor(DWORD ms) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return IsRaised(); });
}

namespace base
{
namespace
{
// Never destroyed: a thread still sleeping while the process ends must find it whole.
RealClock& TheRealClock()
{
    static RealClock* clock = new RealClock;
    return *clock;
}
std::atomic<Clock*> g_pClock{nullptr}; // null: the real clock
} // namespace

bool RealClock::SleepFor(DWORD ms, const AbandonToken* pToken)
{
    if (!pToken)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return true;
    }
    return !pToken->WaitFor(ms);
}

bool VirtualClock::SleepFor(DWORD ms, const AbandonToken* pToken)
{
    SleepHook hook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sleeps.push_back(ms);
        hook = m_hook;
    }
    // Called on a copy with the mutex free, so a hook may block or call GetNow without a deadlock.
    if (hook)
        hook(ms, pToken);
    // A sleep cut short stays in the record but adds no time: 100 in full, then 50 cut short,
    // leaves m_now at 100.
    if (pToken && pToken->IsRaised())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_now += ms;
    return true;
}

void VirtualClock::SetSleepHook(SleepHook hook)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hook = std::move(hook);
}

std::vector<DWORD> VirtualClock::GetSleeps() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sleeps;
}

std::uint64_t VirtualClock::GetNow() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_now;
}

Clock& GetClock()
{
    Clock* pClock = g_pClock.load();
    return pClock ? *pClock : TheRealClock();
}

Clock* SetClock(Clock* pClock)
{
    // The real clock is stored as null, so the pointer returned here can be passed back later to
    // restore it, as ScopedClock does.
    Clock* pPrevious = g_pClock.exchange(pClock == &TheRealClock() ? nullptr : pClock);
    return pPrevious ? pPrevious : &TheRealClock();
}
} // namespace base

#ifndef _WIN32
void Sleep(DWORD dwMilliseconds)
{
    base::GetClock().SleepFor(dwMilliseconds, nullptr);
}
#endif

bool SleepFor(DWORD dwMilliseconds, const AbandonToken& token)
{
    return base::GetClock().SleepFor(dwMilliseconds, &token);
}
