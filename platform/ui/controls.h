#pragma once
// Drawing of a dialog's background and controls in the classic three-dimensional look
// (internal to platform/ui).

#include "platform/base/types.h"

namespace ui::detail
{
struct TopLevelData;
struct ControlData;

void EraseBackground(HDC hdc, const RECT& area);
// The visible controls of the dialog that overlap area.
void DrawControls(const TopLevelData& dialog, HDC hdc, const RECT& area);
void DrawControl(const TopLevelData& dialog, const ControlData& control, HDC hdc);
} // namespace ui::detail
