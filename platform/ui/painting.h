#pragma once
// Painting as Windows does it, over our own window layer: InvalidateRect adds to a window's
// update area from any thread, and the window's own thread paints it between BeginPaint and
// EndPaint. On Windows these are the system's.

#include "platform/base/types.h"

#ifndef _WIN32
struct PAINTSTRUCT
{
    HDC hdc;
    BOOL fErase; // FALSE: BeginPaint has erased the background already
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

// lpRect null means the whole client area. The area grows to the union of every rectangle
// invalidated since the last paint; the erase flag sticks once any call asked for it. Safe from
// any thread at any time, also with a handle whose window no longer exists: then it does
// nothing and returns FALSE.
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
// Takes the window's pending update (erasing it with the dialog background when asked) and
// gives a DC on the window's client surface.
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint);
// Draws the window's visible controls over the painted area and puts the surface on the screen.
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
#endif

namespace ui
{
// Scales a window's paint DC to the window's resolution, so that the game draws in its 96-DPI
// pixels there. The Linux window layer's BeginPaint gives a DC at the window's scale already.
#ifdef _WIN32
void ScalePaintDC(HWND hWnd, HDC hDC);
#else
inline void ScalePaintDC(HWND, HDC) {}
#endif
} // namespace ui
