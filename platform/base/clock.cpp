#include "platform/base/clock.h"

#include <chrono>
#include <thread>

void AbandonToken::Raise()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bRaised.store(true);
    }
    m_cv.notify_all();
}

bool AbandonToken::WaitFor(DWORD ms) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_bRaised.load(); });
}

namespace base
{
namespace
{
RealClock g_realClock;
std::atomic<Clock*> g_pClock{&g_realClock};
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
    if (hook)
        hook(ms, pToken);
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
    return *g_pClock.load();
}

Clock* SetClock(Clock* pClock)
{
    return g_pClock.exchange(pClock ? pClock : &g_realClock);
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
