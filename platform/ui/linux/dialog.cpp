// MFC's dialog over our window layer: its window and its modal loop.

#include "platform/ui/dialog.h"

#include "platform/ui/linux/backend.h"
#include "platform/ui/linux/dialog_templates.h"
#include "platform/ui/linux/dialog_window.h"
#include "platform/ui/linux/display.h"
#include "platform/ui/linux/modal_loop.h"
#include "platform/ui/linux/window_data.h"

using ui::detail::DialogData;
using ui::detail::TopLevelData;

CDialog::~CDialog()
{
    ui::detail::DestroyTopLevel(this);
}

INT_PTR CDialog::DoModal()
{
    if (!ui::detail::EnsureDisplay())
        return -1;
    if (ui::QuitRequested())
        return IDCANCEL;
    std::optional<res::DialogTemplate> t = ui::FindDialogTemplate(m_nIDTemplate);
    if (!t)
        return -1;
    // Without a parent the dialog belongs to the dialog running now, as MFC picks the owner.
    CWnd* owner = m_pParentWnd ? m_pParentWnd : ui::detail::TopModal();
    if (!ui::detail::CreateDialogWindow(this, *t, owner))
        return -1;

    HandleInitDialog();
    DialogData* d = ui::detail::DialogOf(this);
    if (!d->ended)
    {
        if (ui::detail::WindowData* o = ui::detail::DataOf(owner))
            o->enabled = false;
        ui::backend::ShowWindow(d->platformId, true);
        ui::backend::RaiseWindow(d->platformId);
        Invalidate(TRUE);
        ui::detail::RunModalLoop(this);
        if (ui::detail::WindowData* o = ui::detail::DataOf(owner))
        {
            o->enabled = true;
            if (TopLevelData* top = o->AsTopLevel())
                ui::backend::RaiseWindow(top->platformId);
        }
    }
    int result = d->result;
    ui::detail::DestroyTopLevel(this);
    return result;
}

void CDialog::EndDialog(int nResult)
{
    DialogData* d = ui::detail::DialogOf(this);
    if (!d || d->ended)
        return;
    d->ended = true;
    d->result = nResult;
    // The window goes at once; the loop ends when the current message is handled.
    ui::backend::ShowWindow(d->platformId, false);
}
