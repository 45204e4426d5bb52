#pragma once
// A dialog laid out at a DPI as its 96-DPI layout scaled (internal to platform/ui on Windows).
// The dialog manager lays a dialog out with its font's base units at the DPI, which round to
// other proportions than the 96-DPI ones; from the template and the 96-DPI base units the window
// layer places the window's client area and its controls at their 96-DPI rectangles times
// dpi/96, so that in logical pixels the dialog is the same at every DPI.

#include "platform/base/types.h"

#include <cstddef>

namespace ui::win32
{
// The end of a dialog template's string or ordinal field (sz_Or_Ord) that starts at word i of
// the n words at t.
size_t SkipSzOrOrd(const WORD* t, size_t n, size_t i);

// The base units of the dialog's font at 96 DPI, the font having been made at dpi.
SIZE DialogBaseUnitsAt96(HWND hDlg, int dpi);

// Sizes the client area of the dialog made from the template and places its controls for the
// DPI, keeping the window's top left corner. At 96 DPI it leaves the dialog manager's layout.
void LayOutDialogAtDpi(HWND hDlg, const void* dialogTemplate, size_t bytes, SIZE base96, int dpi);
} // namespace ui::win32
