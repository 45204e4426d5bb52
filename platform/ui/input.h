#pragma once
// Input routing (internal to platform/ui): the mouse, the keys and the close box go to the
// popup menu while it is open, else to the dialog on top, as the messages a dialog gets.

#include "platform/ui/backend.h"

class CWnd;

namespace ui::detail
{
struct ControlData;
struct TopLevelData;

// Takes a MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp or Close event.
void RouteInput(const backend::Event& ev);
// The dialog's loop ends: a push button of it loses the pointer, the space bar and its popup
// menu.
void ReleaseInputOf(CWnd* dlg);
// The dialog lost the keyboard: a push button held down by the space bar comes up unclicked.
void ReleaseKeysOf(CWnd* dlg);
// The push button that has the focus: the first visible, enabled tab stop among the buttons.
const ControlData* FocusedButton(const TopLevelData& dialog);
} // namespace ui::detail
