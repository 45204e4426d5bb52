#pragma once
// A worker bound to the board it drives and to the window that shows it: a stop takes the board
// out of play and repaints the owner.

#include "worker/worker.h"

class CBoard;

class CPanelWorker : public CWorker
{
public:
    // Seeds the runtime generator on the constructing thread; the draws of a game happen on its
    // own thread, which starts from the default state whatever the seed here.
    CPanelWorker();
    ~CPanelWorker() override;

    void Run() override;
    void OnStopped() override;

    // Start may only be called once the owner and the board are set.
    void SetBoard(CBoard* pBoard) { m_pBoard = pBoard; }
    CBoard* GetBoard() { return m_pBoard; }

protected:
    CBoard* m_pBoard; // set before Start; the thread only reads it
};
