#pragma once
// MFC's window class. m_hWnd is set once the window is created and stays valid (possibly as a
// dead handle) for the object's lifetime, so other threads may read it without a lock.

#include "platform/base/types.h"
#include "platform/ui/invalidate.h"

class CWnd
{
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd() = default;

    HWND GetSafeHwnd() const { return m_hWnd; }

    HWND m_hWnd = nullptr;
};
