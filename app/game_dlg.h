#pragma once
// The main dialog: the playfield and the game worker live in it for its whole life. Its four
// hidden controls only give the layout; the buttons the user sees are drawn by the board.

#include "model/board.h"
#include "platform/ui/afxwin.h"
#include "worker/game_worker.h"

class CGameDlg : public CDialog
{
public:
    explicit CGameDlg(CWnd* pParent = NULL);
    // m_worker goes first: its destructor abandons and joins a game still running, so the
    // thread has ended before the board goes.
    ~CGameDlg() override;

    BOOL OnInitDialog() override;

protected:
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    void OnPaint() override;
    HCURSOR OnQueryDragIcon() override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnClose() override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;

    HICON m_hIcon;
    CTargetBoard m_board;
    CGameWorker m_worker;
    // The wheel's parts of a notch not yet turned, in one direction (user-interface thread).
    int m_nWheelSum = 0;
};

// The rectangle of pWnd's child control nID in pWnd's client coordinates; empty when there is
// no window or no such control.
RECT GetControlRect(CWnd* pWnd, int nID);
