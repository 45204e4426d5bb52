#pragma once
// The one solid fill of the window layer's drawing (controls, dialog background, popup menu).

#include "platform/base/types.h"

namespace ui::detail
{
void FillSolid(HDC dc, const RECT& r, COLORREF color);
} // namespace ui::detail
