/*
 * Starts a board empty and not playing, then takes its layout and texts through the setters. The
 * view rectangle and the caption each change under a lock of their own.
 */
#include "model/board.h"

#include "platform/base/rect.h"

CBoard::CBoard()
{
    Init();
}

// The targets are the list's to delete, and the list deletes nothing on its own.
CBoard::~CBoard()
{
    m_targets.RemoveAll();
}

void CBoard::Init()
{
    SetRectEmpty(&m_rcView);
    SetRectEmpty(&m_rcTitle);
    SetRectEmpty(&m_rcStart);
    SetRectEmpty(&m_rcExit);
    m_strTitle = "";
    SetCaption("");
    m_bPlaying = FALSE;
    m_bRebuildView = TRUE;
}

void CBoard::SetViewRect(RECT rc)
{
    CSingleLock lock(&m_csBoard, TRUE);
    m_rcView = rc;
}

void CBoard::SetTitle(CString strTitle)
{
    m_strTitle = strTitle;
}

void CBoard::SetCaption(CString strCaption)
{
    CSingleLock lock(&m_csCaption, TRUE);
    m_strCaption = strCaption;
}

CString CBoard::GetCaption()
{
    CSingleLock lock(&m_csCaption, TRUE);
    // Copied while the lock is held, so a later SetCaption leaves the caller's text alone.
    CString strCopy = m_strCaption;
    return strCopy;
}
