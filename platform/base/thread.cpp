#include "platform/base/thread.h"

#include <system_error>

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_thread([this, pfnThreadProc, pParam] { m_dwExitCode.store(pfnThreadProc(pParam)); })
{
}

CWinThread::~CWinThread()
{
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
    catch (const std::system_error&)
    {
        return nullptr;
    }
}
