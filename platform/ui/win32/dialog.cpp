// MFC's dialog over the system's dialog manager: DialogBoxParamW builds the window from the
// template linked into the executable and runs the modal loop; the dialog procedure hands the
// messages the game handles to the virtual handlers and leaves the rest to the system.

#include "platform/ui/dialog.h"

#include "platform/ui/win32/window_map.h"
#include "platform/ui/winapp.h"

namespace
{
INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        auto* dlg = reinterpret_cast<CDialog*>(lParam);
        ui::win32::AttachWindow(hWnd, dlg);
        return dlg->HandleInitDialog();
    }
    // Messages before WM_INITDIALOG find no dialog and get the system's handling.
    auto* dlg = dynamic_cast<CDialog*>(ui::win32::FindAttached(hWnd));
    if (!dlg)
        return FALSE;
    switch (message)
    {
    case WM_PAINT:
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_CLOSE:
    case WM_SYSCOMMAND:
    case WM_COMMAND: {
        const LRESULT result = dlg->WindowProc(message, wParam, lParam);
        SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
    case WM_QUERYDRAGICON:
        // One of the few messages whose answer is the procedure's own result.
        return static_cast<INT_PTR>(dlg->WindowProc(message, wParam, lParam));
    default:
        return FALSE;
    }
}
} // namespace

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal()
{
    // Without a parent the dialog belongs to the application's main window, as MFC picks the
    // owner, so that the about box sits over the game.
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND hOwner = owner && owner != this && IsWindow(owner->m_hWnd) ? owner->m_hWnd : nullptr;
    const INT_PTR result =
        DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_nIDTemplate), hOwner,
                        DialogProc, reinterpret_cast<LPARAM>(this));
    // m_hWnd stays, dead, for threads that still read it; the handle no longer finds us.
    ui::win32::DetachWindow(this);
    return result;
}

void CDialog::EndDialog(int nResult)
{
    ::EndDialog(m_hWnd, nResult);
}
