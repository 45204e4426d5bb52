#pragma once
// Icons: RGBA images made from the resource module's icon groups (or by tests), drawn with
// alpha onto any device context.

#include "platform/base/types.h"

namespace ui
{
// The icon group nID of the current resource module, loaded once and shared; NULL if none.
HICON LoadIconResource(UINT nID);
} // namespace ui

// On Windows icons are the system's.
#ifndef _WIN32
#include "platform/res/icon_image.h"

#include <cstdint>
#include <vector>

// SM_CXICON / SM_CYICON give 32; other indices 0.
int GetSystemMetrics(int nIndex);
// Draws the icon's 32 by 32 image with its top left at (x, y).
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);

namespace ui
{
// A new icon of the given images; it lives as long as the process, like a shared icon.
HICON CreateIcon(std::vector<res::IconImage> images);
// The image of that size, else the largest one; null for an unknown handle.
const res::IconImage* GetIconImage(HICON hIcon, int size);
} // namespace ui
#endif
