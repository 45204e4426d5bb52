#include "worker/worker.h"

#include "platform/base/message_pump.h"

CWorker::CWorker() : m_bStopRequested(FALSE), m_bHalted(FALSE)
{
    Reset();
    m_pOwner = nullptr;
}

CWorker::~CWorker()
{
    RequestStop();
    EndThread();
}

// Runs on the UI thread while no worker thread exists, so the texts need no lock here.
void CWorker::Reset()
{
    m_bStopRequested = FALSE;
    m_bHalted = FALSE;
    m_strMessage = "";
    m_strHaltText = "";
}

int CWorker::Start()
{
    // A thread still winding down from a stop request would have its request cleared by Reset
    // and play on beside the new one; it is abandoned and joined first.
    EndThread();
    Reset();
    m_abandon.Rearm();
    m_pThread = AfxBeginThread(WorkerThreadProc, this, THREAD_PRIORITY_NORMAL, 0, 0, NULL);
    return m_pThread ? 0 : -1;
}

int CWorker::RequestStop()
{
    m_bStopRequested = TRUE;
    return 0;
}

UINT CWorker::WorkerThreadProc(LPVOID pParam)
{
    CWorker* pWorker = static_cast<CWorker*>(pParam);
    try
    {
        pWorker->Run();
    }
    catch (...)
    {
    }
    return 0;
}

void CWorker::EndThread()
{
    if (!m_pThread)
        return;
    m_abandon.Raise();
    m_pThread->Join();
    m_pThread.reset();
}

void CWorker::Pause(DWORD ms)
{
    if (!SleepFor(ms, m_abandon))
        throw -1;
}

void CWorker::LeaveIfAbandoned() const
{
    if (m_abandon.IsRaised())
        throw -1;
}

void CWorker::CheckPoint()
{
    LeaveIfAbandoned();
    while (m_bHalted)
    {
        PumpMessages();
        Pause(10);
        if (m_bStopRequested)
            StopSequence();
    }
    PumpMessages();
    if (m_bStopRequested)
        StopSequence();
}

void CWorker::StopSequence()
{
    LeaveIfAbandoned();
    OnStopped();
    m_bStopRequested = FALSE;
    throw -1;
}

void CWorker::PumpMessages()
{
    MSG msg;
    while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void CWorker::OnHalted() {}

void CWorker::OnStopped() {}

void CWorker::SetMessageText(UINT nID)
{
    CSingleLock lock(&m_csMessage, TRUE);
    m_strMessage.LoadString(nID);
}

void CWorker::SetMessageText(CString text)
{
    CSingleLock lock(&m_csMessage, TRUE);
    m_strMessage = text;
}

CString CWorker::GetMessageText()
{
    CSingleLock lock(&m_csMessage, TRUE);
    return m_strMessage;
}

void CWorker::Halt(UINT nID)
{
    CString text;
    text.LoadString(nID);
    Halt(text);
}

// Only Reset clears m_bHalted, so a halted worker leaves through the stop sequence.
void CWorker::Halt(CString text)
{
    {
        CSingleLock lock(&m_csHaltText, TRUE);
        m_strHaltText = text;
    }
    m_bHalted = TRUE;
    OnHalted();
    CheckPoint();
}
