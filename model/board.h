#pragma once
// The playfield and the rules of a stage. CBoard holds the state the screens are drawn from
// and a game interface whose defaults do nothing; CTargetBoard plays the game.
//
// Threads: the worker calls Setup, Step, IsOver, IsCleared and SetCaption; the user-interface
// thread calls Rotate and paints. m_csBoard keeps them apart. Lock order: m_csBoard, then a
// list's own lock; m_csCaption is never taken while m_csBoard is held.

#include "model/locked_list.h"
#include "model/sprite.h"
#include "platform/base/cstring.h"
#include "platform/base/sync.h"
#include "platform/base/types.h"
#include "platform/gdi/afxgdi.h"

#include <atomic>

class CBoard
{
public:
    CBoard();
    CBoard(const CBoard&) = delete;
    CBoard& operator=(const CBoard&) = delete;
    virtual ~CBoard();

    virtual void Setup() {}
    virtual void Step() {}
    virtual BOOL IsCleared() { return FALSE; }
    virtual BOOL IsOver() { return FALSE; }
    // The title or the game screen; Paint is its only caller.
    virtual void Draw(CDC* pDC, CString strBanner) = 0;
    virtual void SetViewRect(RECT rc);

    void SetTitle(CString strTitle);
    void SetCaption(CString strCaption);
    CString GetCaption();
    // Draws the screen into the view buffer, made at the first call, and copies the
    // playfield to pDC. Defined in render/, like the drawing steps below.
    void Paint(CDC* pDC, CString strBanner);

    // Held by whatever reads or moves the sprites and m_rcView (Setup, Step, Rotate, drawing).
    CCriticalSection& GetBoardLock() { return m_csBoard; }

private:
    void Init();

public:
    CLockedList<CTarget> m_targets;
    RECT m_rcView;
    RECT m_rcTitle;
    RECT m_rcStart;
    RECT m_rcExit;
    // Written by the dialog and the workers on their own threads, hence atomic.
    std::atomic<BOOL> m_bPlaying;
    CString m_strTitle;
    BOOL m_bRebuildView;
    // The view buffer; only Paint touches it, on the painting thread.
    CDC m_dcView;
    CBitmap m_bmpView;

private:
    CCriticalSection m_csCaption; // guards m_strCaption
    CString m_strCaption;

protected:
    void DrawBackground(CDC* pDC, COLORREF crColor);
    void DrawField(CDC* pDC);
    void DrawTitle(CDC* pDC);
    void DrawButtons(CDC* pDC, int nSize);
    void DrawBanner(CDC* pDC, CString strText, int nSize, COLORREF crText, COLORREF crBox,
                    int nBoxHeight);
    void DrawCaption(CDC* pDC, COLORREF crText, int nBottom);

    CCriticalSection m_csBoard; // guards the sprites' state and m_rcView across threads
};

class CTargetBoard : public CBoard
{
public:
    CTargetBoard() = default;
    ~CTargetBoard() override;

    void Setup() override;
    void Step() override;
    BOOL IsCleared() override;
    BOOL IsOver() override;
    void Draw(CDC* pDC, CString strBanner) override;

    // Turns every target 5 degrees about the playfield's centre: clockwise on screen when
    // bClockwise is TRUE.
    void Rotate(BOOL bClockwise);

    CBall m_ball;
    CLockedList<CRipple> m_ripples;

protected:
    // The caller holds m_csBoard.
    void DrawTargets(CDC* pDC);
    void DrawBall(CDC* pDC);
    void DrawRipples(CDC* pDC);
};
