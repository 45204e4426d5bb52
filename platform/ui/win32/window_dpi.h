#pragma once
// The resolution each window of the program is drawn and measured at (internal to platform/ui on
// Windows). The game lives in 96-DPI pixels: a window's client coordinates, as CWnd reports and
// takes them, are those logical pixels, and its paint DC scales them to the window's DPI. Screen
// coordinates stay the system's device pixels.

#include "platform/base/types.h"

namespace ui::win32
{
constexpr int kLogicalDpi = 96;

// The DPI the system gives the window now: its monitor's where the system tells windows apart,
// else the screen's.
int SystemDpiOf(HWND hWnd);

// The DPI the window layer keeps for a window of its own (or for the top-level window that holds
// a child), set when the window is made and when it moves to another DPI; 96 for others.
int WindowDpi(HWND hWnd);
void SetWindowDpi(HWND hWnd, int dpi);
void ForgetWindowDpi(HWND hWnd);

// A client-area edge or length between device pixels and logical ones, rounded to the nearest.
// A logical value taken to device pixels and back is itself again.
LONG ToDevice(int dpi, LONG logical);
LONG ToLogical(int dpi, LONG device);
// The logical pixel whose device pixels, as a shape fills them, hold the device pixel.
POINT PixelToLogical(int dpi, POINT device);
} // namespace ui::win32
