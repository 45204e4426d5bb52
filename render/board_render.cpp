// How the board puts itself on the screen: the whole screen is drawn into a view buffer laid out
// in the dialog's client coordinates, then the playfield is copied to the window in one block.

#include "model/board.h"
#include "render/painter.h"

#include "platform/base/int_math.h"

namespace
{
constexpr COLORREF kBackground = 0x262626;
constexpr COLORREF kField = 0xFAFAFA;
constexpr COLORREF kButton = 0xFAFAFA;
constexpr COLORREF kBannerText = 0xFAFAFA;
constexpr COLORREF kBannerOutline = 0x8C8C8C;
constexpr COLORREF kBannerBox = 0x9875EF;
constexpr COLORREF kTitleBox = 0xF0F0FF;
constexpr COLORREF kCaption = 0x00D1E5;
constexpr COLORREF kLabel = 0xCC000C;

constexpr int kTitleSize = 400;
constexpr int kTextSize = 200;
constexpr int kBannerHeight = 60;
constexpr int kBannerInset = 10;
// The caption strip ends at this client y, wherever the playfield starts.
constexpr int kCaptionBottom = 35;

const char kStartLabel[] = "開始";
const char kExitLabel[] = "終了";
} // namespace

void CBoard::Paint(CDC* pDC, CString strBanner)
{
    // Made once, at the first paint, as large as the view's right and bottom edges so that the
    // view's own coordinates address it.
    if (m_bRebuildView)
    {
        m_bmpView.DeleteObject();
        m_bmpView.CreateCompatibleBitmap(pDC, m_rcView.right, m_rcView.bottom);
        m_dcView.DeleteDC();
        m_dcView.CreateCompatibleDC(pDC);
        m_dcView.SelectObject(&m_bmpView);
        m_bRebuildView = FALSE;
    }

    Draw(&m_dcView, strBanner);

    pDC->BitBlt(m_rcView.left, m_rcView.top, SaturatingSub(m_rcView.right, m_rcView.left),
                SaturatingSub(m_rcView.bottom, m_rcView.top), &m_dcView, m_rcView.left,
                m_rcView.top, SRCCOPY);
}

void CBoard::DrawBackground(CDC* pDC, COLORREF crColor)
{
    CPainter painter(pDC);
    painter.FillRect(m_rcView, crColor, crColor);
}

void CBoard::DrawField(CDC* pDC)
{
    CPainter painter(pDC);
    painter.FillEllipse(m_rcView, kField, kField);
}

void CBoard::DrawTitle(CDC* pDC)
{
    CPainter painter(pDC);
    painter.FillRect(m_rcTitle, kTitleBox, kTitleBox);
    painter.DrawText(m_rcTitle, m_strTitle, kTitleSize, kLabel);
}

void CBoard::DrawButtons(CDC* pDC, int nSize)
{
    struct Button
    {
        const RECT& rc;
        const char* pszLabel;
    };
    const Button buttons[] = {{m_rcStart, kStartLabel}, {m_rcExit, kExitLabel}};
    for (const Button& button : buttons)
    {
        CPainter painter(pDC);
        painter.FillRect(button.rc, kButton, kButton);
        painter.DrawText(button.rc, button.pszLabel, nSize, kLabel);
    }
}

// A box of the given height across the playfield's middle, 10 pixels in from each side, with
// the text centred on the whole playfield; no box for an empty text.
void CBoard::DrawBanner(CDC* pDC, CString strText, int nSize, COLORREF crText, COLORREF crBox,
                        int nBoxHeight)
{
    int cy = Midpoint(m_rcView.top, m_rcView.bottom);
    int half = nBoxHeight / 2;
    CPainter painter(pDC);
    if (!strText.IsEmpty())
    {
        RECT rcBox{SaturatingAdd(m_rcView.left, kBannerInset), SaturatingSub(cy, half),
                   SaturatingSub(m_rcView.right, kBannerInset), SaturatingAdd(cy, half)};
        painter.FillRect(rcBox, kBannerOutline, crBox);
    }
    painter.DrawText(m_rcView, strText, nSize, crText);
}

// The strip from the playfield's top down to the fixed client y nBottom.
void CBoard::DrawCaption(CDC* pDC, COLORREF crText, int nBottom)
{
    RECT rcStrip{m_rcView.left, m_rcView.top, m_rcView.right, nBottom};
    CPainter painter(pDC);
    painter.DrawText(rcStrip, GetCaption(), kTextSize, crText);
}

void CTargetBoard::Draw(CDC* pDC, CString strBanner)
{
    DrawBackground(pDC, kBackground);
    if (!m_bPlaying.load())
    {
        DrawTitle(pDC);
        DrawButtons(pDC, kTextSize);
        return;
    }

    DrawField(pDC);
    {
        // One consistent frame: Setup and Step wait while the sprites are drawn.
        CSingleLock lock(&m_csBoard, TRUE);
        DrawTargets(pDC);
        DrawBall(pDC);
        DrawRipples(pDC);
    }
    DrawBanner(pDC, strBanner, kTextSize, kBannerText, kBannerBox, kBannerHeight);
    // Takes the caption lock, so only once the board lock is released.
    DrawCaption(pDC, kCaption, kCaptionBottom);
}

// Each target is drawn under its list's lock, so it cannot be deleted while it is drawn; one
// gone meanwhile is skipped. The caller holds the board lock.
void CTargetBoard::DrawTargets(CDC* pDC)
{
    int n = m_targets.GetCount();
    for (int i = 0; i < n; ++i)
        m_targets.WithAt(i, [pDC](CTarget* t) { t->Draw(pDC); });
}

void CTargetBoard::DrawBall(CDC* pDC)
{
    m_ball.Draw(pDC);
}

// As DrawTargets, over the rings.
void CTargetBoard::DrawRipples(CDC* pDC)
{
    int n = m_ripples.GetCount();
    for (int i = 0; i < n; ++i)
        m_ripples.WithAt(i, [pDC](CRipple* r) { r->Draw(pDC); });
}
