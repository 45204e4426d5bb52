#pragma once
// AfxBeginThread over std::thread. Unlike MFC's thread object, ours never deletes itself and is
// never detached: its owner holds it and joins it, so a thread cannot outlive what it uses.

#include "platform/base/types.h"

#include <atomic>
#include <memory>
#include <thread>

// windows.h has these three already.
#ifndef _WIN32
typedef void* LPVOID;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr DWORD STILL_ACTIVE = 259;
#endif

typedef UINT (*AFX_THREADPROC)(LPVOID);

class CWinThread
{
public:
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;
    // Joins the thread if nobody has yet.
    virtual ~CWinThread();

    // Waits for the thread procedure to return. Not from the thread itself.
    void Join();
    // The procedure's result once it has returned, STILL_ACTIVE before.
    DWORD GetExitCode() const { return m_dwExitCode.load(); }

private:
    std::atomic<DWORD> m_dwExitCode{STILL_ACTIVE}; // written by the thread as it ends
    std::thread m_thread;                          // owner's thread only
};

// Starts pfnThreadProc(pParam) on a new thread, running at once. Only what the game asks for is
// supported: normal priority, the default stack, no creation flags, default security; the other
// arguments are accepted and ignored. Null when no thread could be started.
std::unique_ptr<CWinThread> AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                                           int nPriority = THREAD_PRIORITY_NORMAL,
                                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                                           void* lpSecurityAttrs = nullptr);

namespace base
{
// Joins every thread that AfxBeginThread started and nobody has joined yet, for a process that
// must end at once (raise AbandonToken::RaiseAll first, so that they leave their pauses). On the
// thread that owns them, and only on the way out: the thread objects stay, joined.
void JoinAllThreads();
} // namespace base
