/*
 * Holds a menu as a vector of items in the order they were appended, so an item's position is its
 * index. Lookups by id or by position go through Find, and its callers turn the -1 of a miss into
 * their own failure value.
 */
#include "platform/ui/menu.h"

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    Item item;
    item.flags = nFlags;
    if (nFlags & MF_SEPARATOR)
    {
        item.id = 0;
    }
    else
    {
        item.id = static_cast<UINT>(nIDNewItem);
        item.text = lpszNewItem ? lpszNewItem : "";
    }
    m_items.push_back(std::move(item));
    return TRUE;
}

int CMenu::GetMenuItemCount() const
{
    return static_cast<int>(m_items.size());
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    if (nPos < 0 || nPos >= GetMenuItemCount())
        return static_cast<UINT>(-1);
    return m_items[nPos].id;
}

int CMenu::Find(UINT nIDItem, UINT nFlags) const
{
    if (nFlags & MF_BYPOSITION)
        return nIDItem < m_items.size() ? static_cast<int>(nIDItem) : -1;
    // Separators are skipped, so a search for id 0 does not land on one; of items with the same id
    // the first wins.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (!(m_items[i].flags & MF_SEPARATOR) && m_items[i].id == nIDItem)
            return static_cast<int>(i);
    return -1;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    int i = Find(nIDItem, nFlags);
    if (i < 0)
    {
        rString.Empty();
        return 0;
    }
    rString = m_items[i].text;
    return rString.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    int i = Find(nID, nFlags);
    return i < 0 ? static_cast<UINT>(-1) : m_items[i].flags;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    int i = Find(nPosition, nFlags);
    if (i < 0)
        return FALSE;
    // The items behind it move up, so positions a caller took earlier are one too high.
    m_items.erase(m_items.begin() + i);
    return TRUE;
}
