// MFC's application object on Windows: named icons from the executable's resources, and the
// system's message loop for an application that keeps running after InitInstance.

#include "platform/ui/winapp.h"

int CWinApp::Run()
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return ExitInstance();
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIconA(GetModuleHandleW(nullptr), lpszResourceName);
}
