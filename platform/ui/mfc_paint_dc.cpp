// CPaintDC, the same in both builds: a CDC on the DC of BeginPaint at the window's scale,
// given back with EndPaint.

#include "platform/ui/paint_dc.h"

#include "platform/ui/wnd.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
    ui::ScalePaintDC(m_hWnd, m_hDC);
}

CPaintDC::~CPaintDC()
{
    // The DC goes with EndPaint, not with the CDC.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}
