// CWinApp's MFC logic, the same in both builds: the one application object, its Init hooks and
// the start of the program. Its Run and named icons are per build.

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
int CWinApp::ExitInstance()
{
    return 0;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ui::LoadIconResource(nIDResource);
}

CWinApp* AfxGetApp()
{
    return g_app;
}
CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

int AfxWinMain()
{
    CWinApp* app = AfxGetApp();
    int code = 0;
    if (app && app->InitApplication())
        code = app->InitInstance() ? app->Run() : app->ExitInstance();
    return code;
}
