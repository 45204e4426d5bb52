/*
 * Reaches the state held inside a CWnd and narrows it to the kind a caller needs. The lookups go
 * through WindowDataAccess and then the state's virtual As functions, so a wrong kind comes back
 * as null.
 */
#include "platform/ui/linux/window_data.h"

#include "platform/res/winres_defs.h"
#include "platform/ui/wnd.h"

namespace ui::detail
{
WindowData* WindowDataAccess::Get(const CWnd* wnd)
{
    return wnd ? wnd->m_pData.get() : nullptr;
}

void WindowDataAccess::Attach(CWnd& wnd, std::unique_ptr<WindowData> data)
{
    wnd.m_pData = std::move(data);
}

std::unique_ptr<WindowData> WindowDataAccess::Detach(CWnd& wnd)
{
    // Leaves the window with a null pointer, so lookups on it give null until data is attached
    // again.
    return std::move(wnd.m_pData);
}

WindowData* DataOf(const CWnd* wnd)
{
    return WindowDataAccess::Get(wnd);
}

TopLevelData* TopLevelOf(const CWnd* wnd)
{
    WindowData* d = DataOf(wnd);
    return d ? d->AsTopLevel() : nullptr;
}

DialogData* DialogOf(const CWnd* wnd)
{
    WindowData* d = DataOf(wnd);
    return d ? d->AsDialog() : nullptr;
}

ControlData* ControlOf(const CWnd* wnd)
{
    WindowData* d = DataOf(wnd);
    return d ? d->AsControl() : nullptr;
}

const ControlData* FocusedButton(const TopLevelData& dialog)
{
    for (const auto& child : dialog.children)
    {
        const ControlData* c = ControlOf(child.get());
        // Each child must be a control with its data attached, since c is used unchecked.
        if (c->kind == ControlKind::Button && c->visible && c->enabled && (c->style & WS_TABSTOP))
            return c;
    }
    return nullptr;
}
} // namespace ui::detail
