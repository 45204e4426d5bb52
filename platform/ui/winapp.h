#pragma once
// MFC's application object. The one global object registers itself when it is constructed;
// the program's main (platform_ui_main) opens the display and calls its InitInstance.

#include "platform/base/types.h"
#include "platform/ui/wnd.h"

class CWinApp
{
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    // Only reached when InitInstance returns TRUE; there is no message loop outside dialogs.
    virtual int Run();
    virtual int ExitInstance();

    // The icon group nIDResource of the current resource module (shared, never destroyed);
    // NULL when there is none.
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;

    // There is no help file to open.
    void OnHelp() {}

    // MFC's 3-D controls and control containers: nothing to set up, our controls are drawn in
    // the three-dimensional look already and there are no ActiveX controls to host.
    BOOL Enable3dControls() { return TRUE; }

    LPCTSTR m_pszAppName;
    CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// What the program's main does with the application object, as MFC's own entry does: its
// InitApplication and InitInstance, then Run, or ExitInstance when InitInstance fails.
int AfxWinMain();
// Nothing to enable: there are no ActiveX controls to host.
inline void AfxEnableControlContainer() {}
