#pragma once
// MFC's menu, as far as a system menu needs one: a list of string items and separators. On
// Windows it wraps the system's menu m_hMenu, which it never destroys.

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/messages.h"

#include <vector>

class CMenu
{
public:
#ifndef _WIN32
    struct Item
    {
        UINT flags = MF_STRING;
        UINT id = 0;
        CString text;
    };
#endif

    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    virtual ~CMenu() = default;

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    int GetMenuItemCount() const;
    // The command of the item at nPos; 0 for a separator, -1 (as UINT) when out of range.
    UINT GetMenuItemID(int nPos) const;
    // Copies the item's text (by command, or by position with MF_BYPOSITION); returns its length,
    // 0 when there is no such item.
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);

    HMENU m_hMenu = nullptr;

#ifndef _WIN32
    const std::vector<Item>& Items() const
    {
        return m_items;
    }

private:
    int Find(UINT nIDItem, UINT nFlags) const;
    std::vector<Item> m_items;
#endif
};
