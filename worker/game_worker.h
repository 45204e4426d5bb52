#pragma once
// The worker that plays one game: five stages on the board, each announced in the caption,
// stepped every 100 ms until cleared or lost, and closed with a banner shown for a second.

#include "worker/panel_worker.h"

class CGameWorker : public CPanelWorker
{
public:
    CGameWorker() = default;
    ~CGameWorker() override;

    void Run() override;

private:
    // Plays stage s; FALSE when it is lost.
    BOOL PlayStage(int s);
    // Asks the owner for a repaint of its whole client area, unless the thread was abandoned.
    void Repaint(BOOL bErase);
    // Shows the banner for a second, then removes it.
    void ShowBanner(const char* pszText);
};
