#pragma once
// MFC's critical section and its scoped lock. Nothing in the game re-enters a lock, so a plain
// mutex stands in for the Win32 critical section.

#include "platform/base/types.h"

#include <mutex>

class CCriticalSection
{
public:
    CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;
    virtual ~CCriticalSection() = default;

    BOOL Lock()
    {
        m_mutex.lock();
        return TRUE;
    }
    BOOL Unlock()
    {
        m_mutex.unlock();
        return TRUE;
    }

private:
    std::mutex m_mutex;
};

// Takes the lock at construction when bInitialLock is TRUE and releases it, if held, at
// destruction.
class CSingleLock
{
public:
    explicit CSingleLock(CCriticalSection* pObject, BOOL bInitialLock = FALSE) : m_pObject(pObject)
    {
        if (bInitialLock)
            Lock();
    }
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    ~CSingleLock() { Unlock(); }

    BOOL Lock()
    {
        if (!m_bAcquired && m_pObject)
            m_bAcquired = m_pObject->Lock();
        return m_bAcquired;
    }
    BOOL Unlock()
    {
        if (m_bAcquired)
        {
            m_pObject->Unlock();
            m_bAcquired = FALSE;
        }
        return TRUE;
    }

private:
    CCriticalSection* m_pObject;
    BOOL m_bAcquired = FALSE;
};
