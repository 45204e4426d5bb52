// How each kind of sprite draws itself on the game screen.

#include "model/sprite.h"
#include "render/painter.h"

namespace
{
constexpr COLORREF kOutline = 0xFAFAFA;
constexpr COLORREF kBallFill = 0x8C8C8C;
constexpr COLORREF kTargetFill = 0x0000CC;
constexpr COLORREF kRing = 0x262626;
} // namespace

// A grey disc with a near-white outline.
void CBall::Draw(CDC* pDC) const
{
    CPainter painter(pDC);
    painter.FillEllipse(GetRect(), kOutline, kBallFill);
}

// A red disc with a near-white outline.
void CTarget::Draw(CDC* pDC) const
{
    CPainter painter(pDC);
    painter.FillEllipse(GetRect(), kOutline, kTargetFill);
}

// The ring's radius is its full width, not half of it: a ring 15 wide is 30 pixels across.
void CRipple::Draw(CDC* pDC) const
{
    CPainter painter(pDC);
    POINT ptCenter = GetCenter();
    painter.DrawRing(ptCenter.x, ptCenter.y, GetWidth(), kRing, 1);
}
