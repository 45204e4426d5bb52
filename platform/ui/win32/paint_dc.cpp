// A paint DC from the system's BeginPaint, given back with EndPaint.

#include "platform/ui/paint_dc.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // The DC is the system's to release, not ours to delete.
    Detach();
}
