// MFC's application object on Windows: icons from the executable's resources, and the
// system's message loop for an application that keeps running after InitInstance.

#include "platform/ui/winapp.h"

#include "platform/ui/icon.h"

namespace
{
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName)
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}
BOOL CWinApp::InitInstance()
{
    return TRUE;
}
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
int CWinApp::ExitInstance()
{
    return 0;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ui::LoadIconResource(nIDResource);
}
HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIconA(GetModuleHandleW(nullptr), lpszResourceName);
}

CWinApp* AfxGetApp()
{
    return g_app;
}
CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

namespace ui
{
// A shared icon of the system's, never destroyed.
HICON LoadIconResource(UINT nID)
{
    return ::LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nID));
}
} // namespace ui
