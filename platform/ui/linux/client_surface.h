#pragma once
// A top-level window's client surface (internal to platform/ui): where the platform allows it,
// the platform window's own pixels, which saves a window-sized buffer and a copy of every frame.

#include "platform/gdi/surface.h"

#include <memory>

namespace ui::detail
{
struct TopLevelData;

// The client surface of a new platform window, width by height device pixels at that scale, in
// the dialog's face: the window's own pixels where the platform lets the dialog draw into them,
// pixels of its own where not.
std::shared_ptr<gdi::Surface> MakeClientSurface(unsigned platformId, int width, int height,
                                                gdi::DeviceScale scale);
// When the platform has made the window's pixels anew (after a resize) the surface takes the
// new ones, or pixels of its own where it cannot, and the whole client is invalidated to be
// painted again; true then. Called before the surface is drawn on or shown.
bool KeepSurfaceOnWindow(const TopLevelData& d);
} // namespace ui::detail
