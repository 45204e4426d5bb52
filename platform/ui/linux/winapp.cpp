// MFC's application object over our window layer: no message loop outside dialogs, and icons
// only by number.

#include "platform/ui/winapp.h"

#include "platform/ui/icon.h"

int CWinApp::Run()
{
    return ExitInstance();
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    // Only numbered resources exist in the program.
    auto v = reinterpret_cast<std::uintptr_t>(lpszResourceName);
    return (v >> 16) == 0 ? ui::LoadIconResource(static_cast<UINT>(v)) : nullptr;
}
