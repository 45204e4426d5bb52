#pragma once
// Painting as Windows does it: BeginPaint takes the window's pending update (erasing it with
// the dialog background when asked) and gives a DC on the window's client surface; EndPaint
// draws the window's visible controls and puts the surface on the screen.

#include "platform/gdi/afxgdi.h"
#include "platform/ui/wnd.h"

// On Windows painting is the system's.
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

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
#endif

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};
