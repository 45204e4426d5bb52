#pragma once
// Input routing (internal to platform/ui): the mouse, the keys and the close box go to the
// popup menu while it is open, else to the dialog on top, as the messages a dialog gets.

#include "platform/ui/linux/backend.h"

class CDialog;
class CWnd;

namespace ui::detail
{
// Takes a MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp or Close event; top is the
// dialog whose modal loop runs now, the only one that takes input.
void RouteInput(const backend::Event& ev, CDialog* top);
// The dialog's loop ends: a push button of it loses the pointer, the space bar and its popup
// menu.
void ReleaseInputOf(CWnd* dlg);
// The dialog lost the keyboard: a push button held down by the space bar comes up unclicked.
void ReleaseKeysOf(CWnd* dlg);
} // namespace ui::detail
