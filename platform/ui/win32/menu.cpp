// MFC's menu over the system's: items reach the system as UTF-16 and come back as UTF-8.

#include "platform/ui/menu.h"

#include "platform/base/utf16.h"

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    const bool text = (nFlags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) == 0;
    // Null text becomes an empty string; the wide copy must outlive the AppendMenuW call.
    const std::wstring item = text ? base::Utf8ToWide(lpszNewItem ? lpszNewItem : "") : L"";
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, text ? item.c_str() : nullptr) ? TRUE : FALSE;
}

int CMenu::GetMenuItemCount() const
{
    return ::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    wchar_t text[256] = {};
    // The buffer takes 255 characters and the null; longer text is cut.
    const int n = ::GetMenuStringW(m_hMenu, nIDItem, text, 256, nFlags);
    rString = CString(base::WideToUtf8(text, n));
    // Counts UTF-8 bytes, not characters: "é" gives 2.
    return rString.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    // A missing item gives 0xFFFFFFFF, which has every flag bit set, so compare with that before
    // testing flags.
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return ::DeleteMenu(m_hMenu, nPosition, nFlags) ? TRUE : FALSE;
}
