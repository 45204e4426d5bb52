#include "platform/ui/win32/end_session.h"

#include "platform/base/clock.h"
#include "platform/base/thread.h"
#include "platform/ui/dialog.h"
#include "platform/ui/win32/window_map.h"

namespace
{
// Ends the modal loop of each dialog of this thread, the nested ones too; each loop returns
// once the handler that ended it has returned to it.
BOOL CALLBACK EndDialogOf(HWND hWnd, LPARAM)
{
    if (auto* dlg = dynamic_cast<CDialog*>(ui::win32::FindAttached(hWnd)))
        dlg->EndDialog(IDCANCEL);
    return TRUE;
}

// What the dialogs' destructors would do once their loops return, done now: a game's thread
// leaves its pause at once, without touching the board again, and is waited for.
void EndAllThreads()
{
    AbandonToken::RaiseAll();
    base::JoinAllThreads();
}
} // namespace

namespace ui::win32
{
INT_PTR AnswerEndSession(HWND hWnd, UINT message, WPARAM wParam)
{
    LRESULT result = 0;
    if (message == WM_QUERYENDSESSION)
        result = TRUE;
    else if (message == WM_ENDSESSION && wParam)
    {
        EnumThreadWindows(GetCurrentThreadId(), EndDialogOf, 0);
        EndAllThreads();
    }
    SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}
} // namespace ui::win32
