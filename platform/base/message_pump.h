#pragma once
// The thread message queue calls of a worker's check point. Our worker threads own no windows
// and no message queue, so there is never a message to fetch: PeekMessage finds none.

#include "platform/base/types.h"

// On Windows they are the system's: a worker thread that owns no window has an empty queue too.
#ifndef _WIN32
struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// FALSE: the calling thread's queue is empty.
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
BOOL TranslateMessage(const MSG* lpMsg);
LRESULT DispatchMessage(const MSG* lpMsg);
#endif
