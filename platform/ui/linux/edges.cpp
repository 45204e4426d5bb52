#include "platform/ui/linux/edges.h"

#include "platform/base/rect.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/ui/messages.h"

namespace ui::detail
{
void Fill(gdi::Painter& painter, const RECT& r, COLORREF color)
{
    // The window layer draws in logical pixels; a scaled surface holds more device pixels.
    painter.FillRect(painter.Target().scale.ToDevice(gdi::IntRect::From(r)), gdi::ToPixel(color));
}

void Edge(gdi::Painter& painter, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return;
    // The bottom and right lines take the two corners they share with the others.
    Fill(painter, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    Fill(painter, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    Fill(painter, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    Fill(painter, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

void DrawGrayedText(HDC dc, const CString& text, RECT r, UINT format)
{
    RECT shadow = r;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc, ui::kBtnHighlight);
    DrawText(dc, text, -1, &shadow, format);
    SetTextColor(dc, ui::kBtnShadow);
    DrawText(dc, text, -1, &r, format);
}
} // namespace ui::detail
