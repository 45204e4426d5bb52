#pragma once
// The drawing primitives the board draws with: a filled rectangle, a filled ellipse, one line of
// centred text and a circle outline. Each primitive makes its own pen, brush or font for that one
// call and puts the device context's previous selection back before it returns.

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/gdi/afxgdi.h"

// Selects a pen and a brush for the span of one primitive and restores the previous ones.
// Leaves the mix mode R2_COPYPEN, whatever it was.
class CPenBrushScope
{
public:
    explicit CPenBrushScope(CDC* pDC);
    CPenBrushScope(const CPenBrushScope&) = delete;
    CPenBrushScope& operator=(const CPenBrushScope&) = delete;
    virtual ~CPenBrushScope();

protected:
    // Creates nothing: the kinds attach the objects and call Select.
    void Select();

    CBrush* m_pOldBrush = nullptr;
    CPen* m_pOldPen = nullptr;
    CBrush m_brush;
    CPen m_pen;
    CDC* m_pDC;
};

// A 1-pixel solid outline and a solid fill.
class CFillPenBrushScope : public CPenBrushScope
{
public:
    CFillPenBrushScope(CDC* pDC, COLORREF crPen, COLORREF crBrush);
    ~CFillPenBrushScope() override = default;
};

// A solid pen of the given width over a black brush; leaves the background colour black.
class CRingPenBrushScope : public CPenBrushScope
{
public:
    CRingPenBrushScope(CDC* pDC, COLORREF crPen, int nPenWidth);
    ~CRingPenBrushScope() override = default;
};

class CPainter
{
public:
    explicit CPainter(CDC* pDC) : m_pDC(pDC) {}
    virtual ~CPainter() = default;

    // The box goes to GDI as it is: outline on its edge pixels, nothing at right or bottom.
    void FillRect(RECT rc, COLORREF crPen, COLORREF crBrush);
    // The ellipse inscribed in the box, outlined and filled like FillRect.
    void FillEllipse(RECT rc, COLORREF crPen, COLORREF crBrush);
    // One line centred in the box and clipped to it; nSize is in tenths of a point. Leaves the
    // background mode transparent.
    void DrawText(RECT rc, CString strText, int nSize, COLORREF crText);
    // A circle outline of the given radius about (x, y), drawn as four quarter arcs.
    void DrawRing(int x, int y, int nRadius, COLORREF crPen, int nPenWidth);

private:
    CDC* m_pDC; // not owned
};
