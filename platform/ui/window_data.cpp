/*
 * Reaches the private state hung on a window object, narrows it to a top-level window, dialog or
 * control, and takes a top-level window apart. The narrowing lookups give null both for a window
 * without state and for one of another sort, so callers test a single result.
 */
#include "platform/ui/window_data.h"

#include "platform/gdi/gdi.h"
#include "platform/ui/backend.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/window_registry.h"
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

void DestroyTopLevel(CWnd* wnd)
{
    // A second call finds the state already detached and stops here.
    if (!TopLevelOf(wnd))
        return;
    // The local pointer keeps the state alive to the end of the function, since its children, font
    // and platform id are still read below.
    std::unique_ptr<WindowData> data = WindowDataAccess::Detach(*wnd);
    TopLevelData& d = *data->AsTopLevel();
    if (ThePopupMenu().IsOpen())
        ThePopupMenu().Close();
    for (auto& child : d.children)
    {
        std::unique_ptr<WindowData> c = WindowDataAccess::Detach(*child);
        UnregisterWindow(child->m_hWnd);
    }
    d.children.clear();
    UnregisterWindow(wnd->m_hWnd);
    if (d.font)
        DeleteObject(d.font);
    backend::DestroyWindow(d.platformId);
}
} // namespace ui::detail
