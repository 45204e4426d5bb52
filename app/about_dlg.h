#pragma once
// The about box: the icon, the version and copyright lines and an OK button, all from its
// template; OK, Enter and Escape end it as any dialog's.

#include "platform/ui/afxwin.h"

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
};
