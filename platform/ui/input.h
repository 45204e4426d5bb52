#pragma once
// Input routing (internal to platform/ui): the mouse, the keys and the close box go to the
// popup menu while it is open, else to the dialog on top, as the messages a dialog gets.

#include "platform/ui/backend.h"

class CWnd;

namespace ui::detail
{
// Takes a MouseMove, MouseDown, MouseUp, Wheel, KeyDown or Close event.
void RouteInput(const backend::Event& ev);
// The dialog's loop ends: a push button of it loses the pointer and its popup menu closes.
void ReleaseInputOf(CWnd* dlg);
} // namespace ui::detail
