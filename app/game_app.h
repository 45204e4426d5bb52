#pragma once
// The application object: runs the main dialog modally and ends the program when it ends.

#include "platform/ui/afxwin.h"

class CGameApp : public CWinApp
{
public:
    CGameApp();

    BOOL InitInstance() override;
};

// The one application object.
extern CGameApp theApp;
