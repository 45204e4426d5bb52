/*
 * Fills a rectangle with a brush that lives only for the call.
 */
#include "platform/ui/solid_fill.h"

#include "platform/gdi/gdi.h"

namespace ui::detail
{
void FillSolid(HDC dc, const RECT& r, COLORREF color)
{
    HBRUSH b = CreateSolidBrush(color);
    FillRect(dc, &r, b);
    DeleteObject(b);
}
} // namespace ui::detail
