// How each kind of sprite draws itself: the ball and the targets as discs with a near-white
// outline, a ring as a dark circle whose radius is its width.

#include "model/sprite.h"
#include "tests/render/canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace
{
constexpr COLORREF kPaper = 0x203040;
constexpr COLORREF kOutline = 0xFAFAFA;

// The disc GDI draws inscribed in the box with a 1-pixel pen and a solid brush.
void ReferenceDisc(Canvas& canvas, RECT box, COLORREF pen, COLORREF brush)
{
    HDC dc = canvas.dc.GetSafeHdc();
    HPEN hPen = CreatePen(PS_SOLID, 1, pen);
    HBRUSH hBrush = CreateSolidBrush(brush);
    HGDIOBJ oldPen = SelectObject(dc, hPen);
    HGDIOBJ oldBrush = SelectObject(dc, hBrush);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(hPen);
    DeleteObject(hBrush);
}

// The first pixel where the two canvases differ, named by what the reference has there.
std::string FirstDifference(const Canvas& drawn, const Canvas& want, COLORREF fill)
{
    for (int y = 0; y < want.Height(); ++y)
        for (int x = 0; x < want.Width(); ++x)
            if (drawn.At(x, y) != want.At(x, y))
            {
                const COLORREF w = want.At(x, y);
                std::ostringstream s;
                s << std::hex << "at " << std::dec << x << "," << y << std::hex << " the "
                  << (w == kOutline ? "outline"
                      : w == fill   ? "fill"
                                    : "paper")
                  << " should be 0x" << w << " but is 0x" << drawn.At(x, y);
                return s.str();
            }
    return "";
}

struct DiscCase
{
    const char* name;
    std::function<std::unique_ptr<CSprite>()> make;
    double x, y;
    int size;
    RECT box; // GetRect worked out by hand: centre truncated, half the size either side
    COLORREF fill;
};

using test_support::PrintTo;

class SpriteDisc : public ::testing::TestWithParam<DiscCase>
{
};

TEST_P(SpriteDisc, FillsTheInscribedEllipseWithANearWhiteOutline)
{
    const DiscCase& c = GetParam();
    std::unique_ptr<CSprite> sprite = c.make();
    sprite->SetPosition(c.x, c.y);
    sprite->SetSize(c.size, c.size);
    Canvas drawn(80, 80, kPaper);
    if (auto* ball = dynamic_cast<CBall*>(sprite.get()))
        ball->Draw(&drawn.dc);
    else
        static_cast<CTarget*>(sprite.get())->Draw(&drawn.dc);

    Canvas want(80, 80, kPaper);
    ReferenceDisc(want, c.box, kOutline, c.fill);
    EXPECT_EQ(FirstDifference(drawn, want, c.fill), "");
    EXPECT_EQ(drawn.BoundsNot(kPaper), c.box);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpriteDisc,
    ::testing::Values(DiscCase{"Ball", [] { return std::make_unique<CBall>(); }, 30.7, 25.2, 20,
                               RECT{20, 15, 40, 35}, 0x8C8C8C},
                      DiscCase{"Target", [] { return std::make_unique<CTarget>(); }, 40.0, 40.9, 50,
                               RECT{15, 15, 65, 65}, 0x0000CC},
                      DiscCase{"TargetOfOddSize", [] { return std::make_unique<CTarget>(); }, 40.0,
                               40.0, 15, RECT{33, 33, 47, 47}, 0x0000CC}),
    test_support::ByName());

TEST(SpriteRing, DarkCircleAboutTheTruncatedCentreWithItsWidthAsRadius)
{
    CRipple ring;
    ring.SetPosition(40.9, 39.6);
    ring.SetSize(15, 15);
    Canvas drawn(80, 80, kPaper);
    ring.Draw(&drawn.dc);

    // The outline of the circle about (40, 39) with radius 15 in a 1-pixel dark pen, less the
    // last point of each of the four quarter arcs.
    Canvas want(80, 80, kPaper);
    HDC dc = want.dc.GetSafeHdc();
    HPEN pen = CreatePen(PS_SOLID, 1, 0x262626);
    HGDIOBJ old = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, 25, 24, 55, 54);
    SelectObject(dc, oldBrush);
    SelectObject(dc, old);
    DeleteObject(pen);
    for (POINT gap : {POINT{54, 39}, POINT{41, 24}, POINT{25, 37}, POINT{40, 53}})
        SetPixel(dc, gap.x, gap.y, kPaper);
    EXPECT_EQ(FirstDifference(drawn, want, 0x262626), "");
    EXPECT_EQ(drawn.BoundsNot(kPaper), (RECT{25, 24, 55, 54}));
}

} // namespace
