#include "platform/ui/linux/input.h"

#include "platform/base/rect.h"
#include "platform/res/winres_defs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/linux/popup_menu.h"
#include "platform/ui/linux/window_data.h"
#include "platform/ui/linux/window_registry.h"
#include "platform/ui/linux/window_scale.h"

#include <algorithm>

using ui::backend::Event;
using ui::detail::ControlData;
using ui::detail::ControlKind;
using ui::detail::TopLevelData;

namespace
{
// The push button held down with the pointer, between its press and release; a handle, so a
// button destroyed meanwhile is simply not found.
HWND g_pressedButton = nullptr;
// The push button held down with the space bar, between the key's press and release.
HWND g_spaceButton = nullptr;
// Per button (1 left, 2 middle, 3 right): its next release is not delivered, because its press
// only closed a popup menu.
bool g_releaseSwallowed[4] = {};

bool IsPointer(const Event& ev)
{
    return ev.type == Event::MouseMove || ev.type == Event::MouseDown ||
           ev.type == Event::MouseUp || ev.type == Event::Wheel;
}

UINT MouseFlags(const Event& ev)
{
    UINT f = ev.buttons;
    if (ev.mods & ui::backend::kShift)
        f |= MK_SHIFT;
    if (ev.mods & ui::backend::kCtrl)
        f |= MK_CONTROL;
    return f;
}

// The visible, enabled push button under the point, if any; other controls let the dialog
// have the mouse.
CWnd* ButtonAt(const TopLevelData& d, POINT pt)
{
    for (const auto& child : d.children)
    {
        const ControlData* c = ui::detail::ControlOf(child.get());
        if (c->visible && c->enabled && c->kind == ControlKind::Button && PtInRect(&c->rect, pt))
            return child.get();
    }
    return nullptr;
}

// The command Enter gives: the default push button's, else IDOK.
int DefaultCommand(const TopLevelData& d)
{
    for (const auto& child : d.children)
    {
        const ControlData* c = ui::detail::ControlOf(child.get());
        if (c->kind == ControlKind::Button && (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            c->visible)
            return c->enabled ? c->id : 0;
    }
    return IDOK;
}

// Draws a push button of the dialog down or up.
void PressButton(CDialog* dlg, ControlData& c, bool pressed)
{
    c.pressed = pressed;
    dlg->InvalidateRect(&c.rect, TRUE);
}

// The button's click, as its dialog gets it.
void ClickButton(CDialog* dlg, CWnd* button)
{
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(ui::detail::ControlOf(button)->id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button->m_hWnd));
}

// The space bar is the push button with the focus: its press shows the button pressed, its
// release clicks it. A button destroyed meanwhile is not found, and one of another dialog (the
// key went down before a dialog opened over it) only comes up.
void SpaceInput(CDialog* dlg, const Event& ev)
{
    if (ev.type == Event::KeyDown)
    {
        if (ev.repeat || g_spaceButton)
            return;
        const ControlData* focus = ui::detail::FocusedButton(*ui::detail::TopLevelOf(dlg));
        if (!focus)
            return;
        g_spaceButton = focus->self->m_hWnd;
        PressButton(dlg, *ui::detail::ControlOf(focus->self), true);
        return;
    }
    CWnd* b = ui::detail::FromHandle(g_spaceButton);
    g_spaceButton = nullptr;
    ControlData* c = ui::detail::ControlOf(b);
    if (!c || !c->pressed)
        return;
    if (c->parent != dlg)
    {
        c->pressed = false;
        c->parent->InvalidateRect(&c->rect, TRUE);
        return;
    }
    PressButton(dlg, *c, false);
    ClickButton(dlg, b);
}

// The dialog keys: Enter and Escape, Alt+F4, the space bar, and the keys that open the system
// menu. Only the space bar does anything on its release.
void KeyInput(CDialog* dlg, const Event& ev)
{
    if (ev.type == Event::KeyUp)
    {
        if (ev.vk == VK_SPACE)
            SpaceInput(dlg, ev);
        return;
    }
    const TopLevelData& d = *ui::detail::TopLevelOf(dlg);
    bool shift = ev.mods & ui::backend::kShift, alt = ev.mods & ui::backend::kAlt;
    if ((ev.vk == VK_F10 && shift) || ev.vk == VK_APPS || (ev.vk == VK_SPACE && alt))
    {
        ui::detail::ThePopupMenu().Open(dlg, POINT{0, 0}, true);
        return;
    }
    if (ev.vk == VK_F4 && alt)
    {
        dlg->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    if (ev.vk == VK_SPACE)
    {
        SpaceInput(dlg, ev);
        return;
    }
    if (ev.repeat)
        return;
    if (ev.vk == VK_RETURN)
    {
        int id = DefaultCommand(d);
        if (id)
            dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }
    else if (ev.vk == VK_ESCAPE)
    {
        dlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    }
}

// The wheel's vertical turn, as one WM_MOUSEWHEEL at the pointer's screen position.
void WheelInput(CDialog* dlg, const Event& ev)
{
    if (ev.wheelDelta == 0)
        return; // horizontal motion is no wheel message
    const int delta = ev.wheelDelta;
    POINT screen{ev.x, ev.y};
    dlg->ClientToScreen(&screen);
    dlg->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(MouseFlags(ev)), delta),
                     MAKELPARAM(screen.x, screen.y));
}

// A push button takes the pointer on its press and is clicked by a release over it; the rest
// of the mouse goes to the dialog.
void MouseInput(CDialog* dlg, const Event& ev)
{
    const TopLevelData& d = *ui::detail::TopLevelOf(dlg);
    POINT pt{ev.x, ev.y};
    switch (ev.type)
    {
    case Event::MouseMove:
        if (ControlData* c = ui::detail::ControlOf(ui::detail::FromHandle(g_pressedButton)))
        {
            bool inside = PtInRect(&c->rect, pt) != FALSE;
            if (inside != c->pressed)
            {
                c->pressed = inside;
                dlg->InvalidateRect(&c->rect, TRUE);
            }
        }
        break;
    case Event::MouseDown:
        if (ev.button == 1)
        {
            if (CWnd* b = ButtonAt(d, pt))
            {
                g_pressedButton = b->m_hWnd;
                PressButton(dlg, *ui::detail::ControlOf(b), true);
            }
        }
        break;
    case Event::MouseUp:
        if (ev.button == 1)
        {
            CWnd* b = ui::detail::FromHandle(g_pressedButton); // null: none, or destroyed
            g_pressedButton = nullptr;
            if (ControlData* c = ui::detail::ControlOf(b))
            {
                bool inside = PtInRect(&c->rect, pt) != FALSE;
                PressButton(dlg, *c, false);
                if (inside)
                    ClickButton(dlg, b);
                return;
            }
            if (ButtonAt(d, pt))
                return; // the button has the mouse; without a press a release does nothing
            dlg->SendMessage(WM_LBUTTONUP, MouseFlags(ev), MAKELPARAM(ev.x, ev.y));
        }
        else if (ev.button == 3)
        {
            ui::detail::ThePopupMenu().Open(dlg, pt, false);
        }
        break;
    case Event::Wheel:
        WheelInput(dlg, ev);
        break;
    default:
        break;
    }
}

// The pointer's device position in the window's logical pixels, rounded down.
Event ToLogical(Event ev)
{
    const ui::DeviceScale scale = ui::WindowScale();
    if (IsPointer(ev) && !scale.IsOne())
    {
        ev.x = static_cast<int>(scale.ToLogical(ev.x));
        ev.y = static_cast<int>(scale.ToLogical(ev.y));
    }
    return ev;
}
} // namespace

namespace ui::detail
{
void RouteInput(const Event& input, CDialog* top)
{
    const Event ev = ToLogical(input);
    const bool mouse = IsPointer(ev);
    bool button = ev.button >= 1 && ev.button <= 3;
    if (ev.type == Event::MouseUp && button && g_releaseSwallowed[ev.button])
    {
        g_releaseSwallowed[ev.button] = false;
        return;
    }
    PopupMenu& menu = ThePopupMenu();
    if (menu.IsOpen() && ev.type == Event::KeyUp)
        return;
    if (menu.IsOpen() && (mouse || ev.type == Event::KeyDown))
    {
        if (ev.type != Event::Wheel && menu.HandleInput(ev) && button)
            g_releaseSwallowed[ev.button] = true;
        return;
    }
    // Only the dialog on top takes input; the ones under it are disabled.
    CWnd* target = FromPlatformId(ev.windowId);
    WindowData* d = DataOf(target);
    if (!d || target != top || !d->enabled)
    {
        if (ev.type == Event::MouseDown)
            if (TopLevelData* t = TopLevelOf(top))
                backend::RaiseWindow(t->platformId);
        return;
    }
    if (ev.type == Event::Close)
    {
        // The close box is the system menu's Close, as in Windows.
        top->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    if (ev.type == Event::KeyDown || ev.type == Event::KeyUp)
        KeyInput(top, ev);
    else if (mouse)
        MouseInput(top, ev);
}

void ReleaseInputOf(CWnd* dlg)
{
    if (ControlData* c = ControlOf(FromHandle(g_pressedButton)); c && c->parent == dlg)
        g_pressedButton = nullptr;
    if (ControlData* c = ControlOf(FromHandle(g_spaceButton)); c && c->parent == dlg)
        g_spaceButton = nullptr;
    if (ThePopupMenu().Owner() == dlg)
        ThePopupMenu().Close();
}

void ReleaseKeysOf(CWnd* dlg)
{
    ControlData* c = ControlOf(FromHandle(g_spaceButton));
    if (!c || c->parent != dlg)
        return;
    g_spaceButton = nullptr;
    c->pressed = false;
    dlg->InvalidateRect(&c->rect, TRUE);
}
} // namespace ui::detail
