#pragma once
// A lock for the handle tables, held for a lookup or an insertion of a few dozen instructions:
// taken with one atomic exchange and released with a plain store, where a mutex pays two atomic
// operations and a call each way. A waiter yields its time slice, in case the holder was
// preempted.

#include <atomic>
#include <thread>

namespace gdi::detail
{

class SpinLock
{
public:
    void lock()
    {
        while (m_held.exchange(true, std::memory_order_acquire))
            while (m_held.load(std::memory_order_relaxed))
                std::this_thread::yield();
    }
    void unlock() { m_held.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_held{false};
};

} // namespace gdi::detail
