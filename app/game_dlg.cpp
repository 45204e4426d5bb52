#include "app/game_dlg.h"

#include "app/about_dlg.h"
#include "app/resource.h"
#include "platform/base/rect.h"

#include <cstdio>

CGameDlg::CGameDlg(CWnd* pParent) : CDialog(IDD_GAME_DIALOG, pParent)
{
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

CGameDlg::~CGameDlg() = default;

BOOL CGameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu != NULL)
    {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty())
        {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_board.SetViewRect(GetControlRect(this, IDC_VIEW));
    m_board.SetTitle(CString("ぺりん"));
    m_board.m_rcTitle = GetControlRect(this, IDC_TITLE);
    m_board.m_rcStart = GetControlRect(this, IDC_START);
    m_board.m_rcExit = GetControlRect(this, IDC_EXIT);

    m_worker.SetOwner(this);
    m_worker.SetBoard(&m_board);
    return TRUE;
}

void CGameDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == IDM_ABOUTBOX)
    {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    }
    else
    {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CGameDlg::OnPaint()
{
    if (IsIconic())
    {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

        int cxIcon = GetSystemMetrics(SM_CXICON);
        int cyIcon = GetSystemMetrics(SM_CYICON);
        RECT rect;
        GetClientRect(&rect);
        int x = (rect.right - rect.left - cxIcon + 1) / 2;
        int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
        DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
    }
    else
    {
        CPaintDC dc(this);
        m_board.Paint(&dc, m_worker.GetMessageText());
    }
}

HCURSOR CGameDlg::OnQueryDragIcon()
{
    return reinterpret_cast<HCURSOR>(m_hIcon);
}

void CGameDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_board.m_bPlaying == 0)
    {
        // A thread still winding down from a stop is abandoned and joined by Start, so it
        // never plays beside the new game nor takes it out of play.
        // Without a thread there is no game: the title screen stays and the player is told why.
        if (PtInRect(&m_board.m_rcStart, point))
        {
            if (m_worker.Start() == 0)
            {
                m_board.m_bPlaying = 1;
                InvalidateRect(NULL, TRUE);
            }
            else
            {
                std::fputs("pellin: cannot start a game: the system refused a new thread "
                           "(short of memory or of threads)\n",
                           stderr);
            }
        }
        if (PtInRect(&m_board.m_rcExit, point))
            OnOK();
    }
    CDialog::OnLButtonUp(nFlags, point);
}

// The close box, Alt+F4 and the system menu's Close stop a game and never close the window.
void CGameDlg::OnClose()
{
    if (m_board.m_bPlaying == 1)
    {
        m_worker.RequestStop();
        m_board.m_bPlaying = 0;
        InvalidateRect(NULL, TRUE);
    }
}

// A message of a notch or more turns once, whatever its size; toward the user turns forward.
// Smooth wheels and touchpads send parts of a notch: they are added up until they make a notch
// in one direction, and a change of direction starts the sum again. The playfield is repainted
// at once, so the turn shows even while the worker waits in a pause.
BOOL CGameDlg::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    BOOL bTurn = FALSE;
    if (zDelta <= -WHEEL_DELTA || zDelta >= WHEEL_DELTA)
    {
        m_nWheelSum = 0;
        bTurn = TRUE;
    }
    else if (zDelta != 0)
    {
        if ((m_nWheelSum < 0) != (zDelta < 0))
            m_nWheelSum = 0;
        m_nWheelSum += zDelta;
        if (m_nWheelSum <= -WHEEL_DELTA || m_nWheelSum >= WHEEL_DELTA)
        {
            m_nWheelSum -= m_nWheelSum < 0 ? -WHEEL_DELTA : WHEEL_DELTA;
            bTurn = TRUE;
        }
    }
    if (bTurn)
    {
        m_board.Rotate(zDelta < 0 ? TRUE : FALSE);
        InvalidateRect(&m_board.m_rcView, FALSE);
    }
    return CDialog::OnMouseWheel(nFlags, zDelta, pt);
}

RECT GetControlRect(CWnd* pWnd, int nID)
{
    RECT rc;
    SetRectEmpty(&rc);
    if (pWnd == NULL)
        return rc;
    CWnd* pCtrl = pWnd->GetDlgItem(nID);
    if (pCtrl == NULL)
        return rc;
    pCtrl->GetWindowRect(&rc);
    pWnd->ScreenToClient(&rc);
    return rc;
}
