// CDialog's MFC logic, the same in both builds: the default handlers end the dialog with the
// command's result. Making the window and running its modal loop is per build.

#include "platform/ui/dialog.h"

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

BOOL CDialog::HandleInitDialog()
{
    RECT before{}, after{};
    GetWindowRect(&before);
    const BOOL result = OnInitDialog();
    GetWindowRect(&after);
    if (after.left == before.left && after.top == before.top)
        CenterWindow();
    return result;
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}
void CDialog::OnOK()
{
    EndDialog(IDOK);
}
void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}
void CDialog::OnClose()
{
    SendMessage(WM_COMMAND, IDCANCEL, 0);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam))
    {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}
