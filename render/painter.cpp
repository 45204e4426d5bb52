#include "render/painter.h"

#include "platform/base/int_math.h"

namespace
{
// The playfield's face; the font layer maps it onto the installed Japanese Gothic face.
const char kFaceName[] = "ＭＳ ゴシック";
constexpr UINT kTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr COLORREF kBlack = 0x000000;
} // namespace

CPenBrushScope::CPenBrushScope(CDC* pDC) : m_pDC(pDC) {}

void CPenBrushScope::Select()
{
    m_pOldPen = m_pDC->SelectObject(&m_pen);
    m_pOldBrush = m_pDC->SelectObject(&m_brush);
}

// A failed selection left the old object in place and gave nothing to put back.
CPenBrushScope::~CPenBrushScope()
{
    if (m_pOldPen)
        m_pDC->SelectObject(m_pOldPen);
    if (m_pOldBrush)
        m_pDC->SelectObject(m_pOldBrush);
    m_pen.DeleteObject();
    m_brush.DeleteObject();
    m_pDC->SetROP2(R2_COPYPEN);
}

CFillPenBrushScope::CFillPenBrushScope(CDC* pDC, COLORREF crPen, COLORREF crBrush)
    : CPenBrushScope(pDC)
{
    m_pen.Attach(::CreatePen(PS_SOLID, 1, crPen));
    m_brush.Attach(::CreateSolidBrush(crBrush));
    Select();
}

CRingPenBrushScope::CRingPenBrushScope(CDC* pDC, COLORREF crPen, int nPenWidth)
    : CPenBrushScope(pDC)
{
    m_pDC->SetBkColor(kBlack);
    m_pen.Attach(::CreatePen(PS_SOLID, nPenWidth, crPen));
    m_brush.Attach(::CreateSolidBrush(kBlack));
    Select();
}

void CPainter::FillRect(RECT rc, COLORREF crPen, COLORREF crBrush)
{
    CFillPenBrushScope scope(m_pDC, crPen, crBrush);
    ::Rectangle(m_pDC->GetSafeHdc(), rc.left, rc.top, rc.right, rc.bottom);
}

void CPainter::FillEllipse(RECT rc, COLORREF crPen, COLORREF crBrush)
{
    CFillPenBrushScope scope(m_pDC, crPen, crBrush);
    ::Ellipse(m_pDC->GetSafeHdc(), rc.left, rc.top, rc.right, rc.bottom);
}

void CPainter::DrawText(RECT rc, CString strText, int nSize, COLORREF crText)
{
    CFont font;
    font.CreatePointFont(nSize, kFaceName, nullptr);
    CFont* pOldFont = m_pDC->SelectObject(&font);
    COLORREF crOldText = m_pDC->SetTextColor(crText);
    m_pDC->SetBkMode(TRANSPARENT);
    m_pDC->DrawText(strText, strText.GetLength(), &rc, kTextFormat);
    m_pDC->SetTextColor(crOldText);
    if (pOldFont)
        m_pDC->SelectObject(pOldFont);
    font.DeleteObject();
}

// Four counter-clockwise quarters, starting at three o'clock: upper right, upper left, lower
// left, lower right.
void CPainter::DrawRing(int x, int y, int nRadius, COLORREF crPen, int nPenWidth)
{
    CRingPenBrushScope scope(m_pDC, crPen, nPenWidth);
    // The point (x, y) grown by the radius on every side, held to int's range: a ring keeps
    // growing for as long as a stage lasts.
    int left = SaturatingSub(x, nRadius);
    int top = SaturatingSub(y, nRadius);
    int right = SaturatingAdd(x, nRadius);
    int bottom = SaturatingAdd(y, nRadius);
    HDC hDC = m_pDC->GetSafeHdc();
    ::Arc(hDC, left, top, right, bottom, right, y, x, top);
    ::Arc(hDC, left, top, right, bottom, x, top, left, y);
    ::Arc(hDC, left, top, right, bottom, left, y, x, bottom);
    ::Arc(hDC, left, top, right, bottom, x, bottom, right, y);
}
