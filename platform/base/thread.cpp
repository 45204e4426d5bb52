#include "platform/base/thread.h"

#include <mutex>
#include <new>
#include <set>
#include <system_error>

namespace
{
// Every thread object alive, for JoinAllThreads. Never destroyed.
struct ThreadRegistry
{
    std::mutex mutex; // guards threads
    std::set<CWinThread*> threads;
};

ThreadRegistry& Threads()
{
    static ThreadRegistry* registry = new ThreadRegistry;
    return *registry;
}
} // namespace

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_thread([this, pfnThreadProc, pParam] { m_dwExitCode.store(pfnThreadProc(pParam)); })
{
    ThreadRegistry& r = Threads();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.threads.insert(this);
}

CWinThread::~CWinThread()
{
    {
        ThreadRegistry& r = Threads();
        std::lock_guard<std::mutex> lock(r.mutex);
        r.threads.erase(this);
    }
    Join();
}

void CWinThread::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

std::unique_ptr<CWinThread> AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                                           int /*nPriority*/, UINT /*nStackSize*/,
                                           DWORD /*dwCreateFlags*/, void* /*lpSecurityAttrs*/)
{
    try
    {
        return std::make_unique<CWinThread>(pfnThreadProc, pParam);
    }
    // The system refuses a thread with EAGAIN when it is short of memory or of threads.
    catch (const std::system_error&)
    {
        return nullptr;
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

namespace base
{
void JoinAllThreads()
{
    ThreadRegistry& r = Threads();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (CWinThread* thread : r.threads)
        thread->Join();
}
} // namespace base
