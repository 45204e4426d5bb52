#pragma once
// The one table of live windows: each handle's window object, platform window, client size and
// pending update, under one lock. Invalidation works as Win32 does it: a window accumulates an
// update area and an erase flag until its own thread paints. InvalidateRect may be called from
// any thread at any time, also with a handle whose window no longer exists; then it does nothing
// and returns FALSE.

#include "platform/base/types.h"

// On Windows InvalidateRect and the windows are the system's.
#ifndef _WIN32
#include <functional>

class CWnd;

// lpRect null means the whole client area. The area grows to the union of every rectangle
// invalidated since the last paint; the erase flag sticks once any call asked for it.
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);

namespace ui
{
// A window's handle lives in the registry from creation to destruction. Handles are never
// reused, so a stale handle can only miss, never hit another window. A handle made here has no
// window object behind it (tests, and windows that only take invalidations).
HWND RegisterWindow(int clientWidth, int clientHeight);
void UnregisterWindow(HWND hWnd);
bool IsLiveWindow(HWND hWnd);
void SetClientSize(HWND hWnd, int clientWidth, int clientHeight);

struct PendingUpdate
{
    bool pending = false; // something was invalidated since the last TakeUpdate
    RECT rcUpdate{};      // the union of the invalidated areas, in client pixels
    bool erase = false;   // some invalidation asked for the background to be erased
};
// Reads the window's accumulated update and clears it (the paint of the window's own thread).
PendingUpdate TakeUpdate(HWND hWnd);
PendingUpdate PeekUpdate(HWND hWnd);

// Called after every InvalidateRect on a live window, on the invalidating thread, with the
// arguments as given; calls are not made concurrently with each other. The modal loop wakes
// from here; tests record the calls. An empty hook removes it.
using InvalidateHook = std::function<void(HWND hWnd, const RECT* lpRect, BOOL bErase)>;
void SetInvalidateHook(InvalidateHook hook);
} // namespace ui

namespace ui::detail
{
// The handle of a window made by the window layer: wnd is found again from it, and from its
// platform window for a top-level window (platformId 0 for a control).
HWND RegisterWindow(CWnd* wnd, unsigned platformId, int clientWidth, int clientHeight);
// The window object of a live handle or platform window, or null. Only the loop's thread may
// use the object.
CWnd* FromHandle(HWND hWnd);
CWnd* FromPlatformId(unsigned platformId);
} // namespace ui::detail
#endif
