#pragma once
// A job that runs on a thread of its own and stops cooperatively: Run calls CheckPoint where it
// may be interrupted, and a stop request seen there unwinds Run by throwing the int -1.
//
// One worker runs one thread at a time. Start and the destructor abandon a thread that is still
// running: its pacing sleeps wake at once and it unwinds by the same int -1, without OnStopped
// and without touching anything again, so that they can join it within milliseconds.

#include "platform/base/clock.h"
#include "platform/base/cstring.h"
#include "platform/base/sync.h"
#include "platform/base/thread.h"
#include "platform/base/types.h"

#include <atomic>
#include <memory>

class CWnd;

class CWorker
{
public:
    CWorker();
    // Requests a stop, then abandons and joins a thread still running. A class that derives
    // further and overrides what the thread calls must call EndThread in its own destructor.
    virtual ~CWorker();

    void Reset();
    // 0 once the thread runs; -1 when the system refused a thread, and the worker stays idle.
    int Start();
    int RequestStop();
    static UINT WorkerThreadProc(LPVOID pParam);

    virtual void CheckPoint();
    virtual void Run() = 0;
    virtual void OnHalted();
    virtual void OnStopped();
    virtual void SetMessageText(UINT nID);
    virtual void SetMessageText(CString text);
    CString GetMessageText();
    virtual void Halt(UINT nID);
    virtual void Halt(CString text);

    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetOwner() { return m_pOwner; }

protected:
    // Abandons the running thread, if any, and joins it. UI thread only; returns within
    // milliseconds.
    void EndThread();
    // Sleep for the job's pacing; an abandoned thread leaves it at once, unwinding Run.
    void Pause(DWORD ms);
    // Unwinds Run at once if the thread has been abandoned.
    void LeaveIfAbandoned() const;

    std::atomic<BOOL> m_bStopRequested; // atomic: set on the UI thread, read by the worker
    std::atomic<BOOL> m_bHalted;        // atomic: set by the worker, read on every poll
    CCriticalSection m_csMessage;       // guards m_strMessage
    CString m_strMessage;               // under m_csMessage
    CCriticalSection m_csHaltText;      // guards m_strHaltText
    CString m_strHaltText;              // under m_csHaltText
    CWnd* m_pOwner;                     // set before Start; the thread only reads it

private:
    [[noreturn]] void StopSequence();
    static void PumpMessages();

    std::unique_ptr<CWinThread> m_pThread; // the current or last thread; UI thread only
    AbandonToken m_abandon; // raised to abandon m_pThread; re-armed only while no thread runs
};
