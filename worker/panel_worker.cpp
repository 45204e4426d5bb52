#include "worker/panel_worker.h"

#include "model/board.h"
#include "platform/base/crt_rand.h"
#include "platform/ui/wnd.h"

CPanelWorker::CPanelWorker() : m_pBoard(nullptr)
{
    CrtSrand(0);
}

// The thread runs this class's overrides, so it must have ended before they go away.
CPanelWorker::~CPanelWorker()
{
    EndThread();
}

void CPanelWorker::Run() {}

void CPanelWorker::OnStopped()
{
    m_pBoard->m_bPlaying = FALSE;
    InvalidateRect(GetOwner()->m_hWnd, NULL, FALSE);
}
