#include "worker/game_worker.h"

#include "model/board.h"
#include "platform/ui/wnd.h"

namespace
{
constexpr int kStages = 5;
constexpr DWORD kPauseMs = 1000;
constexpr DWORD kTickMs = 100;
} // namespace

// The thread runs this class's Run, so it must have ended before this part goes away.
CGameWorker::~CGameWorker()
{
    EndThread();
}

// Repaints after a change of the playfield or caption keep the background; those after a
// change of the banner, and the last one, erase it.
void CGameWorker::Run()
{
    for (int s = 1; s <= kStages; s++)
    {
        if (!PlayStage(s))
        {
            ShowBanner("Game Over!!");
            break;
        }
        ShowBanner(s == kStages ? "Game Clear!!" : "Stage Clear!!");
    }
    LeaveIfAbandoned();
    GetBoard()->m_bPlaying = FALSE;
    Repaint(TRUE);
}

// The only check point of a game is here, after a step that neither lost nor cleared the stage
// and its tick.
BOOL CGameWorker::PlayStage(int s)
{
    CBoard* pBoard = GetBoard();
    LeaveIfAbandoned();
    pBoard->Setup();
    LeaveIfAbandoned();
    CString caption;
    caption.Format("Stage%d/%d", s, kStages);
    pBoard->SetCaption(caption);
    Repaint(FALSE);
    Pause(kPauseMs);
    for (;;)
    {
        LeaveIfAbandoned();
        pBoard->Step();
        Repaint(FALSE);
        // Tested before IsCleared: a step that empties the board and loses the ball loses.
        if (pBoard->IsOver())
            return FALSE;
        if (pBoard->IsCleared())
            return TRUE;
        Pause(kTickMs);
        CheckPoint();
    }
}

void CGameWorker::Repaint(BOOL bErase)
{
    LeaveIfAbandoned();
    InvalidateRect(GetOwner()->m_hWnd, NULL, bErase);
}

void CGameWorker::ShowBanner(const char* pszText)
{
    SetMessageText(CString(pszText));
    Repaint(TRUE);
    Pause(kPauseMs);
    SetMessageText(CString(""));
    Repaint(TRUE);
}
