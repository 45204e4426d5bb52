// CreatePen and CreateSolidBrush, and the stock pens and brushes.

#include "platform/gdi/pen_brush.h"

namespace gdi::detail
{

// Builds a new object on each call and does not register it; a null result tells the caller that
// the index is no pen or brush.
std::shared_ptr<Object> MakeStockPenOrBrush(int index)
{
    switch (index)
    {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH: {
        // Indexed by the stock number itself, as WHITE_BRUSH to NULL_BRUSH run from 0 to 5:
        // DKGRAY_BRUSH is 3 and gives 64. The last entry only fills NULL_BRUSH's place, which
        // hollow marks.
        static constexpr BYTE kGrey[] = {255, 192, 128, 64, 0, 0};
        auto b = std::make_shared<Brush>();
        b->color = RGB(kGrey[index], kGrey[index], kGrey[index]);
        b->hollow = index == NULL_BRUSH;
        return b;
    }
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN: {
        auto p = std::make_shared<Pen>();
        p->color = index == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0);
        p->style = index == NULL_PEN ? PS_NULL : PS_SOLID;
        return p;
    }
    default:
        return nullptr;
    }
}

} // namespace gdi::detail

using namespace gdi::detail;

HPEN CreatePen(int iStyle, int cWidth, COLORREF color)
{
    if (iStyle != PS_SOLID && iStyle != PS_NULL)
        return nullptr;
    auto pen = std::make_shared<Pen>();
    pen->style = iStyle;
    pen->width = cWidth < 1 ? 1 : cWidth; // width 0 draws one pixel wide, as GDI
    // Keeps the three colour bytes and clears the top one, so 0x02123456 is stored as 0x00123456.
    pen->color = color & 0x00FFFFFF;
    return static_cast<HPEN>(Register(std::move(pen)));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto brush = std::make_shared<Brush>();
    brush->color = color & 0x00FFFFFF;
    return static_cast<HBRUSH>(Register(std::move(brush)));
}
