/*
 * Keeps a sprite's centre, velocity and acceleration in doubles and its size in whole pixels.
 * Advance can move it by fractions of a pixel, which carry over from tick to tick; GetRect and
 * GetCenter drop them from their results but not from the stored position. The edge getters and
 * DistanceTo work on the untruncated values, while Overlaps compares the truncated rectangles.
 */
#include "model/sprite.h"

#include "platform/base/int_math.h"
#include "platform/base/rect.h"

#include <cmath>

CSprite::CSprite()
{
    Init();
}

void CSprite::Init()
{
    m_dX = 0.0;
    m_dY = 0.0;
    m_nWidth = 10;
    m_nHeight = 10;
    m_dVX = 0.0;
    m_dVY = 0.0;
    m_dAX = 0.0;
    m_dAY = 0.0;
    m_dStepX = 1.0;
    m_dStepY = 1.0;
}

BOOL CSprite::Overlaps(const CSprite* pOther) const
{
    RECT rcOther = pOther->GetRect();
    RECT rcThis = GetRect();
    RECT rcBoth;
    IntersectRect(&rcBoth, &rcOther, &rcThis);
    return IsRectEmpty(&rcBoth) ? FALSE : TRUE;
}

// An odd size loses a pixel: the rectangle is twice the truncated half size.
RECT CSprite::GetRect() const
{
    // Width 15 at x 100.9 gives half 7 and centre 100, so the rectangle runs from 93 to 107;
    // GetLeft and GetRight give 93.4 and 108.4.
    int nHalfWidth = m_nWidth / 2;
    int nHalfHeight = m_nHeight / 2;
    int cx = TruncToInt(m_dX);
    int cy = TruncToInt(m_dY);
    RECT rc;
    // Near the limits of int an edge stops at the limit; wrapping round would put left beyond
    // right.
    SetRect(&rc, SaturatingSub(cx, nHalfWidth), SaturatingSub(cy, nHalfHeight),
            SaturatingAdd(cx, nHalfWidth), SaturatingAdd(cy, nHalfHeight));
    return rc;
}

POINT CSprite::GetCenter() const
{
    return POINT{TruncToInt(m_dX), TruncToInt(m_dY)};
}

double CSprite::GetX() const
{
    return m_dX;
}
double CSprite::GetY() const
{
    return m_dY;
}
double CSprite::GetTop() const
{
    return m_dY - m_nHeight * 0.5;
}
double CSprite::GetBottom() const
{
    return m_nHeight * 0.5 + m_dY;
}
double CSprite::GetLeft() const
{
    return m_dX - m_nWidth * 0.5;
}
double CSprite::GetRight() const
{
    return m_nWidth * 0.5 + m_dX;
}

void CSprite::SetPosition(double x, double y)
{
    m_dX = x;
    m_dY = y;
}

void CSprite::SetPosition(int x, int y)
{
    m_dX = x;
    m_dY = y;
}

void CSprite::SetX(double x)
{
    m_dX = x;
}
void CSprite::SetY(double y)
{
    m_dY = y;
}

void CSprite::Offset(double dx, double dy)
{
    m_dX += dx;
    m_dY += dy;
}

void CSprite::StepLeft()
{
    m_dX -= m_dStepX;
}
void CSprite::StepRight()
{
    m_dX += m_dStepX;
}
void CSprite::StepUp()
{
    m_dY -= m_dStepY;
}
void CSprite::StepDown()
{
    m_dY += m_dStepY;
}

void CSprite::StepBoth()
{
    m_dX += m_dStepX;
    m_dY += m_dStepY;
}

// Position first, with the velocity from before this tick's acceleration.
void CSprite::Advance()
{
    // From y 0 with velocity 10 and acceleration 1, the first tick ends at 10 and the second at
    // 21.
    m_dX += m_dVX;
    m_dY += m_dVY;
    m_dVX += m_dAX;
    m_dVY += m_dAY;
}

int CSprite::GetWidth() const
{
    return m_nWidth;
}
void CSprite::SetWidth(int nWidth)
{
    m_nWidth = nWidth;
}
int CSprite::GetHeight() const
{
    return m_nHeight;
}
void CSprite::SetHeight(int nHeight)
{
    m_nHeight = nHeight;
}

void CSprite::SetSize(int nWidth, int nHeight)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
}

double CSprite::DistanceTo(const CSprite* pOther) const
{
    double dx = m_dX - pOther->GetX();
    double dy = m_dY - pOther->GetY();
    return std::sqrt(dx * dx + dy * dy);
}

// Unbounded in practice; it saturates rather than overflow after years of ticks.
void CRipple::Grow()
{
    // A ripple starts at Init's 10 pixels, and the board's Step grows it in the same tick that
    // adds it, so it is 15 wide when that Step returns.
    m_nWidth = SaturatingAdd(m_nWidth, 5);
    m_nHeight = SaturatingAdd(m_nHeight, 5);
}
