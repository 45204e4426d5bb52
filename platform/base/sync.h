#pragma once
// MFC's critical section and its scoped lock. On Windows it is the system's critical section;
// elsewhere, since nothing in the game re-enters a lock, a plain mutex stands in for it.

#include "platform/base/types.h"

#ifndef _WIN32
#include <mutex>
#endif

class CCriticalSection
{
public:
#ifdef _WIN32
    CCriticalSection()
    {
        InitializeCriticalSection(&m_sect);
    }
    virtual ~CCriticalSection()
    {
        DeleteCriticalSection(&m_sect);
    }
    BOOL Lock()
    {
        EnterCriticalSection(&m_sect);
        return TRUE;
    }
    BOOL Unlock()
    {
        LeaveCriticalSection(&m_sect);
        return TRUE;
    }
#else
    CCriticalSection() = default;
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
#endif
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

private:
#ifdef _WIN32
    CRITICAL_SECTION m_sect;
#else
    std::mutex m_mutex;
#endif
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
