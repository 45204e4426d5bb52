#pragma once
// The X server's resource database (the RESOURCE_MANAGER string that xrdb loads), where the
// desktop keeps settings such as Xft.dpi.

#include <string>

namespace ui::backend
{
// The database of the display named by DISPLAY; empty when there is none or no X server.
std::string ReadXResources();
} // namespace ui::backend
