#pragma once
// The classic look's solid fills and two-colour edges, drawn through a gdi painter: shared by
// the dialog controls and the popup menu (internal to platform/ui).

#include "platform/base/types.h"
#include "platform/gdi/painter.h"

namespace ui::detail
{
void Fill(gdi::Painter& painter, const RECT& r, COLORREF color);
// The box's top and left lines in one colour, its bottom and right lines in another: raised
// with a light top left, sunken with a dark one. Nothing for an empty box.
void Edge(gdi::Painter& painter, const RECT& r, COLORREF topLeft, COLORREF bottomRight);
} // namespace ui::detail
