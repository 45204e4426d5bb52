#pragma once
// A board with the playfield (10, 10, 410, 410) and the title screen's boxes, painted onto a
// memory DC bigger than the playfield, with the colours the screens are drawn in.

#include "model/board.h"
#include "tests/render/canvas.h"

#include <gtest/gtest.h>

inline constexpr COLORREF kWindow = 0x00FF00; // what the window held before the paint
inline constexpr COLORREF kBackground = 0x262626;
inline constexpr COLORREF kField = 0xFAFAFA;
inline constexpr COLORREF kBallFill = 0x8C8C8C;
inline constexpr COLORREF kBannerOutline = 0x8C8C8C;
inline constexpr COLORREF kBannerBox = 0x9875EF;
inline constexpr COLORREF kTitleBox = 0xF0F0FF;
inline constexpr COLORREF kTargetFill = 0x0000CC;
inline constexpr COLORREF kCaption = 0x00D1E5;
inline constexpr COLORREF kLabel = 0xCC000C;

// Blue is the strongest channel of the deep-blue labels and their anti-aliased edges.
inline bool IsLabelInk(COLORREF c)
{
    return GetBValue(c) > GetRValue(c) + 40 && GetBValue(c) > GetGValue(c) + 40;
}
// Gold and its blends over the disc: little blue, much red.
inline bool IsCaptionInk(COLORREF c)
{
    return GetRValue(c) > GetBValue(c) + 40;
}

class BoardPaint : public ::testing::Test
{
protected:
    BoardPaint() : window(480, 480, kWindow)
    {
        board.SetViewRect(RECT{10, 10, 410, 410});
        board.SetTitle("ぺりん");
        board.m_rcTitle = RECT{71, 98, 344, 153};
        board.m_rcStart = RECT{75, 206, 183, 242};
        board.m_rcExit = RECT{215, 206, 323, 242};
    }

    void Paint(CString banner = "") { board.Paint(&window.dc, banner); }

    void StartGame() { board.m_bPlaying = TRUE; }

    CTarget* AddTarget(int x, int y)
    {
        auto* t = new CTarget;
        t->SetPosition(x, y);
        t->SetSize(50, 50);
        board.m_targets.Add(t);
        return t;
    }

    CRipple* AddRing(int x, int y)
    {
        CRipple* r = board.m_ripples.AddNew();
        r->SetPosition(x, y);
        return r;
    }

    void PlaceBall(double x, double y)
    {
        board.m_ball.SetPosition(x, y);
        board.m_ball.SetSize(20, 20);
    }

    BITMAP ViewBuffer()
    {
        BITMAP bm{};
        board.m_bmpView.GetObject(sizeof(bm), &bm);
        return bm;
    }

    CTargetBoard board;
    Canvas window;
};
