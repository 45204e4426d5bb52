#pragma once
// The window layer's side of painting (internal to platform/ui): delivering a window's pending
// paint, and the hook told of every invalidation. The Win32 calls are in platform/ui/painting.h.

#include "platform/base/types.h"

#include <functional>

class CWnd;

namespace ui
{
// Called after every InvalidateRect on a live window, on the invalidating thread, with the
// arguments as given; calls are not made concurrently with each other. The modal loop wakes
// from here; tests record the calls. An empty hook removes it.
using InvalidateHook = std::function<void(HWND hWnd, const RECT* lpRect, BOOL bErase)>;
void SetInvalidateHook(InvalidateHook hook);
} // namespace ui

namespace ui::detail
{
// Sends WM_PAINT to a top-level window whose update is pending; a handler that did not paint
// still validates the window.
void PaintWindow(CWnd* wnd);
} // namespace ui::detail
