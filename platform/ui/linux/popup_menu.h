#pragma once
// The popup system menu (internal to platform/ui): drawn over its owner's client surface, it
// takes all input while it is open and sends the chosen item to its owner as WM_SYSCOMMAND. It is
// the one thing drawn over a window, so what the screen shows of a window is decided here too.

#include "platform/base/types.h"
#include "platform/gdi/surface.h"
#include "platform/ui/linux/backend.h"
#include "platform/ui/menu.h"

#include <memory>
#include <vector>

class CWnd;

namespace ui::detail
{
struct TopLevelData;

class PopupMenu
{
public:
    // Opens owner's system menu at a point of its client area, kept inside the window; opened
    // from the keyboard, its first item is selected. Needs a top-level window with WS_SYSMENU.
    void Open(CWnd* owner, POINT client, bool keyboard);
    void Close();
    bool IsOpen() const { return m_owner != nullptr; }
    CWnd* Owner() const { return m_owner; }

    // Handles a mouse or key event while the menu is open. Returns true when the event was a
    // press outside the menu, which only closes it.
    bool HandleInput(const backend::Event& ev);
    void Draw(HDC dc) const;

    const std::vector<CMenu::Item>& Items() const { return m_items; }
    int Selected() const { return m_selected; } // -1: none
    const RECT& Rect() const { return m_rect; } // in the owner's client coordinates
    const std::vector<RECT>& ItemRects() const { return m_itemRects; }

private:
    void Layout(POINT at, int clientWidth, int clientHeight);
    bool Selectable(int i) const;
    int ItemAt(POINT pt) const;
    void SelectNext(int dir);
    void Choose(int i);
    void HandleKey(const backend::Event& ev);
    // Puts the owner on the screen again with the menu as it is now.
    void ShowOnOwner() const;

    CWnd* m_owner = nullptr; // null while closed
    std::vector<CMenu::Item> m_items;
    RECT m_rect{};
    std::vector<RECT> m_itemRects;
    int m_selected = -1;
};

// The one popup menu: at most one is open at a time, on the loop's thread.
PopupMenu& ThePopupMenu();

// Shows the window's client surface, with the popup menu over it when it is open there.
void PresentWindow(const TopLevelData& w);
// A copy of the window's client surface with the popup menu drawn on it; null when no menu is
// open over the window.
std::shared_ptr<gdi::Surface> FrameWithMenu(const TopLevelData& w);
} // namespace ui::detail
