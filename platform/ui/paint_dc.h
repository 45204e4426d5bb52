#pragma once
// MFC's paint DC: a CDC on the DC of BeginPaint, given back with EndPaint.

#include "platform/gdi/afxgdi.h"
#include "platform/ui/painting.h"

class CWnd;

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};
