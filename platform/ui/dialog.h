#pragma once
// MFC's dialog: a window built from a dialog template and run in a modal loop.

#include "platform/ui/wnd.h"

class CDialog : public CWnd
{
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Builds the window from the template, calls OnInitDialog and runs the modal loop until
    // EndDialog; returns EndDialog's result, or -1 when the window could not be made.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    // What the framework does with WM_INITDIALOG: OnInitDialog, then, if that has not moved
    // the window, CenterWindow. Each build calls it once the window is made.
    BOOL HandleInitDialog();
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // WM_CLOSE ends a dialog as its Cancel command does.
    void OnClose() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDHelp = 0;

protected:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
};
