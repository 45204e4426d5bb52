#pragma once
// Delivering a window's pending paint, and putting its client surface on the screen with an
// open popup menu drawn over it (internal to platform/ui).

#include "platform/gdi/surface.h"

#include <memory>

class CWnd;

namespace ui::detail
{
struct TopLevelData;

// Sends WM_PAINT to a top-level window whose update is pending; a handler that did not paint
// still validates the window.
void PaintWindow(CWnd* wnd);
// Shows the window's client surface, with the popup menu over it when it is open there.
void PresentWindow(const TopLevelData& w);
// A copy of the window's client surface with the popup menu drawn on it; null when no menu is
// open over the window.
std::shared_ptr<gdi::Surface> FrameWithMenu(const TopLevelData& w);
} // namespace ui::detail
