// A dialog's window from its making to its end (internal to platform/ui): the window built from
// a template, with its client surface, platform window and controls, and its destruction.

#include "platform/ui/linux/dialog_window.h"

#include "platform/gdi/gdi.h"
#include "platform/res/winres_defs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/icon.h"
#include "platform/ui/linux/backend.h"
#include "platform/ui/linux/client_surface.h"
#include "platform/ui/linux/dialog_templates.h"
#include "platform/ui/linux/popup_menu.h"
#include "platform/ui/linux/window_data.h"
#include "platform/ui/linux/window_registry.h"
#include "platform/ui/linux/window_scale.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <strings.h>

using ui::detail::ControlData;
using ui::detail::ControlKind;
using ui::detail::DialogData;
using ui::detail::TopLevelData;

namespace
{
// The window classes of a template's items, by their predefined ordinals.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;

ControlKind KindOf(const res::DialogItem& item)
{
    bool button = false, stat = false;
    if (item.windowClass.isId)
    {
        button = item.windowClass.id == kButtonClass;
        stat = item.windowClass.id == kStaticClass;
    }
    else
    {
        button = strcasecmp(item.windowClass.name.c_str(), "button") == 0;
        stat = strcasecmp(item.windowClass.name.c_str(), "static") == 0;
    }
    if (stat)
        return (item.style & SS_TYPEMASK) == SS_ICON ? ControlKind::IconStatic
                                                     : ControlKind::Static;
    if (button)
    {
        DWORD type = item.style & BS_TYPEMASK;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
            return ControlKind::Button;
    }
    return ControlKind::Other;
}

// A control of the dialog from its template item, in pixels of the dialog's base units.
std::unique_ptr<CWnd> CreateControl(CDialog* dlg, const res::DialogItem& item, bool extended,
                                    SIZE base)
{
    auto c = std::make_unique<ControlData>();
    auto child = std::make_unique<CWnd>();
    c->self = child.get();
    c->parent = dlg;
    c->style = item.style;
    c->kind = KindOf(item);
    c->id = extended ? static_cast<int>(item.id) : static_cast<short>(item.id);
    c->rect = ui::DialogItemToPixels(item.x, item.y, item.cx, item.cy, base);
    if (c->kind == ControlKind::IconStatic)
    {
        if (item.title.isId)
            c->icon = ui::LoadIconResource(item.title.id);
        // An icon control takes the size of its icon.
        c->rect.right = c->rect.left + GetSystemMetrics(SM_CXICON);
        c->rect.bottom = c->rect.top + GetSystemMetrics(SM_CYICON);
    }
    else if (!item.title.isId)
    {
        c->text = item.title.name;
    }
    c->width = c->rect.right - c->rect.left;
    c->height = c->rect.bottom - c->rect.top;
    c->visible = (item.style & WS_VISIBLE) != 0;
    c->enabled = (item.style & WS_DISABLED) == 0;
    child->m_hWnd = ui::detail::RegisterWindow(child.get(), 0, c->width, c->height);
    ui::detail::WindowDataAccess::Attach(*child, std::move(c));
    return child;
}

// The platform window of a dialog of that logical size at the scale in force. The first one made
// without an owner fits a scale chosen at start-up to its screen first: made at that scale, it
// is made again at a lower one when it and its frame would not fit the screen's usable area.
unsigned CreatePlatformWindow(const std::string& caption, SIZE logical, bool owned)
{
    using ui::backend::WindowKind;
    const WindowKind kind = owned ? WindowKind::Dialog : WindowKind::Main;
    const auto create = [&](ui::DeviceScale scale) {
        return ui::backend::CreateWindow(caption.c_str(), 0, 0,
                                         static_cast<int>(scale.ToDevice(logical.cx)),
                                         static_cast<int>(scale.ToDevice(logical.cy)), kind);
    };
    const std::optional<ui::ScaleChoice> chosen = owned ? std::nullopt : ui::ScaleChoiceToFit();
    const unsigned id = create(ui::WindowScale());
    if (!chosen || !id)
        return id;
    const ui::backend::FrameWidths frame = ui::backend::GetExpectedFrame(id);
    const RECT usable = ui::backend::GetUsableArea(id);
    const ui::ScaleChoice fitted =
        ui::FitScale(*chosen, logical, SIZE{frame.left + frame.right, frame.top + frame.bottom},
                     SIZE{usable.right - usable.left, usable.bottom - usable.top});
    ui::SetWindowScale(fitted.scale);
    if (!fitted.warning.empty())
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, fitted.warning.c_str());
    if (fitted.scale == chosen->scale)
        return id;
    ui::backend::DestroyWindow(id);
    return create(fitted.scale);
}

} // namespace

namespace ui::detail
{
bool CreateDialogWindow(CDialog* dlg, const res::DialogTemplate& t, CWnd* owner)
{
    auto d = std::make_unique<DialogData>();
    d->self = dlg;
    d->parent = owner;
    d->style = t.style;
    d->font = ui::detail::CreateDialogFont(t);
    SIZE base = ui::detail::BaseUnitsOf(d->font);
    RECT rc = ui::DialogItemToPixels(t.x, t.y, t.cx, t.cy, base);
    d->width = std::max<LONG>(rc.right - rc.left, 1);
    d->height = std::max<LONG>(rc.bottom - rc.top, 1);
    d->text = t.caption;

    // Made hidden at the screen's corner: the dialog is placed after OnInitDialog, centred over
    // its owner or on the work area.
    TopLevelData* ownerData = ui::detail::TopLevelOf(owner);
    d->platformId =
        CreatePlatformWindow(t.caption, SIZE{d->width, d->height}, ownerData != nullptr);
    if (!d->platformId)
    {
        if (d->font)
            DeleteObject(d->font);
        return false;
    }
    // At a window scale the client surface and the window hold that many device pixels per
    // logical one; the dialog and its controls keep their logical sizes.
    const ui::DeviceScale scale = ui::WindowScale();
    d->surface = MakeClientSurface(d->platformId, static_cast<int>(scale.ToDevice(d->width)),
                                   static_cast<int>(scale.ToDevice(d->height)), scale);
    // Where a window manager makes the window larger, the dialog's face shows beside it.
    ui::backend::SetBackground(d->platformId, gdi::ToPixel(ui::kBtnFace));
    d->origin = ui::backend::GetPosition(d->platformId);
    if (ownerData)
        ui::backend::SetModalFor(d->platformId, ownerData->platformId);

    dlg->m_hWnd = ui::detail::RegisterWindow(dlg, d->platformId, d->width, d->height);
    for (const res::DialogItem& item : t.items)
        d->children.push_back(CreateControl(dlg, item, t.extended, base));
    ui::detail::WindowDataAccess::Attach(*dlg, std::move(d));
    return true;
}

void DestroyTopLevel(CWnd* wnd)
{
    if (!TopLevelOf(wnd))
        return;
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
    // Whoever still holds the surface keeps its last picture when the window's pixels go.
    if (d.surface && d.surface.use_count() > 1)
        d.surface->Own();
    backend::DestroyWindow(d.platformId);
}
} // namespace ui::detail
