#pragma once
// An owning, ordered list of element pointers with its own lock. Every operation but GetCount
// holds the lock for that one operation; ForEach and WithAt let a reader on another thread use
// elements while the lock keeps the deleting thread out.

#include "platform/base/sync.h"

#include <atomic>
#include <iterator>
#include <list>
#include <memory>

template <class T> class CLockedList
{
public:
    CLockedList() = default;
    CLockedList(const CLockedList&) = delete;
    CLockedList& operator=(const CLockedList&) = delete;
    // Deletes no element still in the list: owners call RemoveAll first.
    virtual ~CLockedList() = default;

    // Lock-free: callers read it once and then fetch by index, skipping nulls.
    int GetCount() const { return m_nCount.load(std::memory_order_acquire); }

    // The pointer is unprotected once this returns; only the thread that deletes may use it.
    T* GetAt(int nIndex)
    {
        CSingleLock lock(&m_cs, TRUE);
        auto it = Find(nIndex);
        return it == m_list.end() ? nullptr : *it;
    }

    void Add(T* pElement)
    {
        std::unique_ptr<T> owner(pElement);
        CSingleLock lock(&m_cs, TRUE);
        m_list.push_back(pElement);
        (void)owner.release(); // the list owns it now
        Recount();
    }

    T* AddNew()
    {
        auto owner = std::make_unique<T>();
        CSingleLock lock(&m_cs, TRUE);
        m_list.push_back(owner.get());
        Recount();
        return owner.release();
    }

    void RemoveAt(int nIndex)
    {
        CSingleLock lock(&m_cs, TRUE);
        auto it = Find(nIndex);
        if (it == m_list.end())
            return;
        T* pElement = *it;
        m_list.erase(it);
        Recount();
        delete pElement;
    }

    // Newest first, holding the lock until the list is empty.
    void RemoveAll()
    {
        CSingleLock lock(&m_cs, TRUE);
        while (!m_list.empty())
        {
            T* pElement = m_list.back();
            m_list.pop_back();
            Recount();
            delete pElement;
        }
    }

    // Calls fn(T*) for every element, head to tail, under the lock.
    template <class F> void ForEach(F fn)
    {
        CSingleLock lock(&m_cs, TRUE);
        for (T* pElement : m_list)
            fn(pElement);
    }

    // Calls fn(T*) under the lock for the element at nIndex; false when there is none.
    template <class F> bool WithAt(int nIndex, F fn)
    {
        CSingleLock lock(&m_cs, TRUE);
        auto it = Find(nIndex);
        if (it == m_list.end() || *it == nullptr)
            return false;
        fn(*it);
        return true;
    }

private:
    // Walks from the head; end() when nIndex is out of range. Caller holds m_cs.
    typename std::list<T*>::iterator Find(int nIndex)
    {
        if (nIndex < 0 || nIndex >= static_cast<int>(m_list.size()))
            return m_list.end();
        return std::next(m_list.begin(), nIndex);
    }
    void Recount() { m_nCount.store(static_cast<int>(m_list.size()), std::memory_order_release); }

    CCriticalSection m_cs; // guards m_list
    std::list<T*> m_list;
    std::atomic<int> m_nCount{0}; // written under m_cs, read without it
};
