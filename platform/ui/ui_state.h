#pragma once
// State of the window layer shared by its source files (internal to platform/ui). Everything
// here belongs to the thread that runs the dialogs, except where noted.

#include "platform/ui/backend.h"
#include "platform/ui/window_data.h"

#include <vector>

class CDialog;

namespace ui::detail
{
// Handles of live windows (dialogs and their controls).
void AddHandle(HWND hWnd, CWnd* wnd);
void RemoveHandle(HWND hWnd);
CWnd* FromHandle(HWND hWnd);

// Opens the display on first use (DoModal needs it) and installs the invalidation wake-up.
bool EnsureDisplay();

// The running modal dialogs, outermost first.
std::vector<CDialog*>& ModalStack();
void RunModalLoop(CDialog* dlg);

// The popup system menu.
void OpenSystemMenu(CWnd* owner, POINT client, bool keyboard);
void CloseMenu();
bool MenuOpen();

// Destroys a window made by the dialog manager (its controls, font, platform window).
void DestroyWindowData(CWnd* wnd);

// The font's base units (dialog units to pixels).
SIZE BaseUnitsOf(HFONT font);
} // namespace ui::detail
