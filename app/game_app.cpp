#include "app/game_app.h"

#include "app/game_dlg.h"
#include "platform/res/resource_module.h"

// ID_HELP would go to CWinApp::OnHelp; the program has no help file and nothing sends the
// command, so there is no entry to dispatch it.

CGameApp theApp;

CGameApp::CGameApp() : CWinApp(NULL) {}

BOOL CGameApp::InitInstance()
{
    // The resources travel inside the executable; the dialogs, the icon and the strings are
    // read from them, so they are installed before anything is made.
    res::UseEmbeddedResources();

    AfxEnableControlContainer();
    Enable3dControls();

    CGameDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The dialog is gone with this scope; the program ends without a message loop.
    m_pMainWnd = NULL;
    return FALSE;
}
