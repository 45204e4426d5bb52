#pragma once
// A dialog's window from its making to its end (internal to platform/ui).

#include "platform/res/dialog_template.h"

class CDialog;
class CWnd;

namespace ui::detail
{
struct TopLevelData;

// Builds dlg's window from template t, owned by owner (may be null): its client surface, its
// platform window (hidden) and its controls. False when the platform window could not be made.
bool CreateDialogWindow(CDialog* dlg, const res::DialogTemplate& t, CWnd* owner);
// Destroys a top-level window made by the dialog manager: its controls, font, handles and
// platform window, and the popup menu if one is open. Does nothing for a window that has none.
void DestroyTopLevel(CWnd* wnd);
} // namespace ui::detail
