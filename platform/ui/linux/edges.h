#pragma once
// The classic look's solid fills and two-colour edges, drawn through a gdi painter, and its
// greyed text: shared by the dialog controls and the popup menu (internal to platform/ui).

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/gdi/painter.h"

namespace ui::detail
{
void Fill(gdi::Painter& painter, const RECT& r, COLORREF color);
// The box's top and left lines in one colour, its bottom and right lines in another: raised
// with a light top left, sunken with a dark one. Nothing for an empty box.
void Edge(gdi::Painter& painter, const RECT& r, COLORREF topLeft, COLORREF bottomRight);
// Text greyed out: a highlight copy one pixel down and right, the text in the shadow colour over
// it. Leaves the DC's text colour at the shadow's.
void DrawGrayedText(HDC dc, const CString& text, RECT r, UINT format);
} // namespace ui::detail
