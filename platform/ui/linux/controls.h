#pragma once
// Drawing of a dialog's background and controls in the classic three-dimensional look
// (internal to platform/ui).

#include "platform/base/types.h"

namespace ui::detail
{
struct TopLevelData;

void EraseBackground(HDC hdc, const RECT& area);
// The visible controls of the dialog that overlap area.
void DrawControls(const TopLevelData& dialog, HDC hdc, const RECT& area);
} // namespace ui::detail
