/*
 * Keeps one file-wide pointer to the application object, set by its constructor, from which the
 * free functions find it and its main window.
 */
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
    // If a second object was constructed later, the pointer is its own and outlives this one.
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
    // Only numbered resources exist in the program.
    auto v = reinterpret_cast<std::uintptr_t>(lpszResourceName);
    // A resource number is a pointer value below 65536, so 101 loads icon 101 and a real string
    // address gives null.
    return (v >> 16) == 0 ? ui::LoadIconResource(static_cast<UINT>(v)) : nullptr;
}

CWinApp* AfxGetApp()
{
    return g_app;
}
CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}
