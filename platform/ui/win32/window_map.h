#pragma once
// Which CWnd or CMenu stands for a system handle (internal to platform/ui on Windows).

#include "platform/ui/menu.h"
#include "platform/ui/wnd.h"

namespace ui::win32
{
// A window the layer made (a dialog) is entered from its creation until its CWnd goes.
void AttachWindow(HWND hWnd, CWnd* pWnd);
void DetachWindow(CWnd* pWnd);
// The attached CWnd of the handle, or null.
CWnd* FindAttached(HWND hWnd);
// The attached CWnd of the handle, else a wrapper of it that lives as long as the process;
// null for a null handle.
CWnd* FromHandle(HWND hWnd);
CMenu* FromHandle(HMENU hMenu);
} // namespace ui::win32
