#pragma once
// The one table of live windows (internal to platform/ui): each handle's window object,
// platform window, client size and pending update, under one lock. A window accumulates an
// update area and an erase flag until its own thread paints, as Win32 keeps them; InvalidateRect
// adds to it from any thread, also with a handle whose window no longer exists.

#include "platform/base/types.h"

class CWnd;

namespace ui
{
// A window's handle lives in the registry from creation to destruction. Handles are never
// reused, so a stale handle can only miss, never hit another window. A handle made here has no
// window object behind it (tests, and windows that only take invalidations).
HWND RegisterWindow(int clientWidth, int clientHeight);
void UnregisterWindow(HWND hWnd);

struct PendingUpdate
{
    bool pending = false; // something was invalidated since the last TakeUpdate
    RECT rcUpdate{};      // the union of the invalidated areas, in client pixels
    bool erase = false;   // some invalidation asked for the background to be erased
};
// Reads the window's accumulated update and clears it (the paint of the window's own thread).
PendingUpdate TakeUpdate(HWND hWnd);
PendingUpdate PeekUpdate(HWND hWnd);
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

// Adds lpRect (null: the whole client area), clipped to the client, to the window's update;
// an empty area adds nothing, but the erase request still sticks once anything is pending, as
// Windows marks the window for erasing whenever it is invalidated with bErase. False for a
// handle that is not live.
bool AddToUpdate(HWND hWnd, const RECT* lpRect, BOOL bErase);
} // namespace ui::detail
