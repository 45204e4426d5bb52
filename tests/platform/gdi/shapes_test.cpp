// Rectangle, Ellipse and Arc, pixel by pixel.

#include "gdi_fixture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <queue>

namespace
{

constexpr COLORREF kPen = RGB(0xFA, 0xFA, 0xFA);
constexpr COLORREF kBrush = RGB(0xCC, 0x00, 0x00);

struct BoxCase
{
    const char* name;
    RECT box;
};

class RectangleTest : public CanvasTest, public ::testing::WithParamInterface<BoxCase>
{
};

TEST_P(RectangleTest, OutlineOnTheEdgePixelsBrushInsideNothingAtRightOrBottom)
{
    UsePenBrush(kPen, kBrush);
    const RECT b = GetParam().box;
    ASSERT_TRUE(Rectangle(m_dc, b.left, b.top, b.right, b.bottom));
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
        {
            const bool inside = x >= b.left && x < b.right && y >= b.top && y < b.bottom;
            const bool edge = x == b.left || x == b.right - 1 || y == b.top || y == b.bottom - 1;
            const COLORREF want = !inside ? kPaper : edge ? kPen : kBrush;
            ASSERT_EQ(At(x, y), want) << "at " << x << "," << y << "\n" << Picture(kPen, kBrush);
        }
}

// A box whose pen and brush are one colour covers the pixels of the outlined, filled box.
TEST_P(RectangleTest, OneColourForPenAndBrushCoversTheSameBox)
{
    const RECT b = GetParam().box;
    UsePenBrush(kPen, kBrush);
    Rectangle(m_dc, b.left, b.top, b.right, b.bottom);
    std::string expected = Picture(kPen, kBrush);
    std::replace(expected.begin(), expected.end(), 'B', 'P');
    ReleaseCanvas();
    MakeCanvas(40, 30);
    UsePenBrush(kPen, kPen);
    Rectangle(m_dc, b.left, b.top, b.right, b.bottom);
    EXPECT_EQ(Picture(kPen, kBrush), expected);
}

INSTANTIATE_TEST_SUITE_P(Boxes, RectangleTest,
                         ::testing::Values(BoxCase{"Plain", {2, 3, 12, 9}},
                                           BoxCase{"TwoByOne", {5, 5, 7, 6}},
                                           BoxCase{"ThreeByThree", {1, 1, 4, 4}},
                                           BoxCase{"OverTopLeft", {-3, -2, 4, 5}},
                                           BoxCase{"OverBottomRight", {36, 26, 45, 35}}),
                         test_support::ByName());

struct EmptyCase
{
    const char* name;
    RECT box;
    bool ellipse;
};

class EmptyBoxTest : public CanvasTest, public ::testing::WithParamInterface<EmptyCase>
{
};

TEST_P(EmptyBoxTest, DrawsNothing)
{
    UsePenBrush(kPen, kBrush);
    const RECT b = GetParam().box;
    if (GetParam().ellipse)
        Ellipse(m_dc, b.left, b.top, b.right, b.bottom);
    else
        Rectangle(m_dc, b.left, b.top, b.right, b.bottom);
    EXPECT_EQ(Count(kPaper), Width() * Height()) << Picture(kPen, kBrush);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, EmptyBoxTest,
    ::testing::Values(EmptyCase{"RectOnePixel", {5, 5, 6, 6}, false},
                      EmptyCase{"EllipseOnePixel", {5, 5, 6, 6}, true},
                      EmptyCase{"RectNoWidth", {5, 5, 5, 10}, false},
                      EmptyCase{"RectNoHeight", {5, 5, 10, 5}, false},
                      EmptyCase{"EllipseNoWidth", {5, 5, 5, 10}, true},
                      EmptyCase{"EllipseNoHeight", {5, 5, 10, 5}, true},
                      EmptyCase{"OffTheCanvas", {50, 50, 60, 60}, false},
                      EmptyCase{"HugeEllipseOffTheCanvas", {-2000000, -5, -1000000, 5}, true}),
    test_support::ByName());

TEST_F(CanvasTest, ReversedCornersDrawTheSameBox)
{
    UsePenBrush(kPen, kBrush);
    Ellipse(m_dc, 2, 3, 30, 20);
    Rectangle(m_dc, 32, 2, 38, 9);
    const std::string normal = Picture(kPen, kBrush);
    Clear(kPaper);
    Ellipse(m_dc, 30, 20, 2, 3);
    Rectangle(m_dc, 38, 9, 32, 2);
    EXPECT_EQ(Picture(kPen, kBrush), normal);
}

class EllipseTest : public CanvasTest, public ::testing::WithParamInterface<BoxCase>
{
};

TEST_P(EllipseTest, InscribedInTheBoxSymmetricOutlinedAndFilled)
{
    UsePenBrush(kPen, kBrush);
    const RECT b = GetParam().box;
    ASSERT_TRUE(Ellipse(m_dc, b.left, b.top, b.right, b.bottom));
    const std::string pic = Picture(kPen, kBrush);

    // Touches every edge of its box and nothing beyond.
    EXPECT_EQ(Ink(), b) << pic;

    auto inked = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < Width() && y < Height() && At(x, y) != kPaper;
    };
    for (int y = b.top; y < b.bottom; ++y)
    {
        int runs = 0;
        for (int x = b.left; x < b.right; ++x)
        {
            // Mirror images across both centre lines.
            ASSERT_EQ(At(x, y), At(b.left + b.right - 1 - x, y)) << x << "," << y << "\n" << pic;
            ASSERT_EQ(At(x, y), At(x, b.top + b.bottom - 1 - y)) << x << "," << y << "\n" << pic;
            runs += inked(x, y) && !inked(x - 1, y);
            // The brush only where all four neighbours are part of the shape; the pen only on
            // its border.
            const bool border =
                !inked(x - 1, y) || !inked(x + 1, y) || !inked(x, y - 1) || !inked(x, y + 1);
            if (At(x, y) == kBrush)
            {
                ASSERT_FALSE(border) << x << "," << y << "\n" << pic;
            }
            if (At(x, y) == kPen)
            {
                ASSERT_TRUE(border) << x << "," << y << "\n" << pic;
            }
        }
        EXPECT_EQ(runs, 1) << "row " << y << "\n" << pic;
    }
    // About pi/4 of the box.
    const double area = Width() * Height() - Count(kPaper);
    const double box = double(b.right - b.left) * (b.bottom - b.top);
    if (box >= 100)
    {
        EXPECT_NEAR(area / box, M_PI / 4, 0.06) << pic;
    }
}

// A disc whose pen and brush are one colour covers the pixels of the outlined, filled shape,
// whole, clipped at the left and top, or cut off at the bottom.
TEST_P(EllipseTest, OneColourForPenAndBrushCoversTheSameShape)
{
    const RECT b = GetParam().box;
    UsePenBrush(kPen, kBrush);
    Ellipse(m_dc, b.left, b.top, b.right, b.bottom);
    Ellipse(m_dc, b.left - 7, b.top - 4, b.right - 7, b.bottom - 4);
    Ellipse(m_dc, b.left, b.top + 21, b.right, b.bottom + 21);
    const std::string twoColours = Picture(kPen, kBrush);
    ReleaseCanvas();
    MakeCanvas(40, 30);
    UsePenBrush(kPen, kPen);
    Ellipse(m_dc, b.left, b.top, b.right, b.bottom);
    Ellipse(m_dc, b.left - 7, b.top - 4, b.right - 7, b.bottom - 4);
    Ellipse(m_dc, b.left, b.top + 21, b.right, b.bottom + 21);
    std::string oneColour = Picture(kPen, kBrush);
    std::string expected = twoColours;
    std::replace(expected.begin(), expected.end(), 'B', 'P');
    EXPECT_EQ(oneColour, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, EllipseTest,
    ::testing::Values(BoxCase{"Circle20", {0, 0, 20, 20}}, BoxCase{"Circle21", {10, 5, 31, 26}},
                      BoxCase{"Wide", {3, 2, 38, 17}}, BoxCase{"Tall", {1, 1, 9, 29}},
                      BoxCase{"TwoByTwo", {5, 5, 7, 7}}, BoxCase{"OneRow", {2, 4, 30, 5}}),
    test_support::ByName());

TEST_F(CanvasTest, NullPenFillsOneShortAtRightAndBottomAndHollowBrushLeavesTheInside)
{
    SelectObject(m_dc, GetStockObject(NULL_PEN));
    m_brush = CreateSolidBrush(kBrush);
    SelectObject(m_dc, m_brush);
    Rectangle(m_dc, 2, 2, 10, 8);
    EXPECT_EQ(Count(kBrush), 7 * 5);
    EXPECT_EQ(Ink(), (RECT{2, 2, 9, 7}));

    Clear(kPaper);
    m_pen = CreatePen(PS_SOLID, 1, kPen);
    SelectObject(m_dc, m_pen);
    SelectObject(m_dc, GetStockObject(NULL_BRUSH));
    Rectangle(m_dc, 2, 2, 10, 8);
    EXPECT_EQ(Count(kPen), 2 * 8 + 2 * 4);
    EXPECT_EQ(At(5, 5), kPaper);
}

TEST_F(CanvasTest, WidePenIsCentredOnTheOutlineWithRoundCorners)
{
    UsePenBrush(kPen, kBrush, 3);
    Rectangle(m_dc, 2, 2, 14, 12);
    // Edge pixels 2 and 13 grow to 1..3 and 12..14; the outermost corner pixels are left out.
    EXPECT_EQ(Ink(), (RECT{1, 1, 15, 13}));
    EXPECT_EQ(At(1, 6), kPen);
    EXPECT_EQ(At(3, 6), kPen);
    EXPECT_EQ(At(4, 6), kBrush);
    EXPECT_EQ(At(11, 6), kBrush);
    EXPECT_EQ(At(12, 6), kPen);
    EXPECT_EQ(At(1, 1), kPaper);
    EXPECT_EQ(At(2, 1), kPen);
    EXPECT_EQ(At(14, 12), kPaper);
    EXPECT_EQ(Count(kBrush), 8 * 6);
}

TEST_F(CanvasTest, WidePenCornersAreTheQuartersOfTheEllipseOfThePensWidth)
{
    UsePenBrush(kPen, kBrush, 10);
    Rectangle(m_dc, 6, 6, 30, 24);
    // The 10 by 10 ellipse's top rows start 3, 2 and 1 pixels in; the outer box is 1..33, 1..27.
    EXPECT_EQ(Ink(), (RECT{1, 1, 34, 28}));
    for (int row = 0; row < 4; ++row)
    {
        const int cut = 3 - row;
        EXPECT_EQ(At(1 + cut, 1 + row), kPen) << row;
        EXPECT_EQ(At(33 - cut, 27 - row), kPen) << row;
        if (cut > 0)
        {
            EXPECT_EQ(At(cut, 1 + row), kPaper) << row;
            EXPECT_EQ(At(34 - cut, 27 - row), kPaper) << row;
        }
    }
}

TEST_F(CanvasTest, TwoPixelPenIsDraggedAlongTheEllipse)
{
    MakeCanvas(10, 10);
    UsePenBrush(kPen, kBrush, 2);
    Ellipse(m_dc, 1, 1, 10, 10);
    // The square up and left of each outline pixel, and on each diagonal step the pixel the
    // lower square's bottom row reaches towards the upper one.
    EXPECT_EQ(Picture(kPen, kBrush), "...PPPP...\n"
                                     ".PPPPPPPP.\n"
                                     ".PPPPPPPP.\n"
                                     "PPPBBBBPPP\n"
                                     "PPPBBBBPPP\n"
                                     "PPBBBBBBPP\n"
                                     "PPPBBBBPPP\n"
                                     "PPPPBBPPPP\n"
                                     ".PPPPPPPP.\n"
                                     "..PPPPPP..\n");
}

TEST_F(CanvasTest, WiderPenIsItsEllipseOnEachPixelAndReachesUnevenlyAcrossDiagonalSteps)
{
    MakeCanvas(14, 14);
    UsePenBrush(kPen, kBrush, 3);
    Ellipse(m_dc, 2, 2, 12, 12);
    // The plus-shaped 3 by 3 ellipse on every outline pixel; each diagonal step also covers the
    // diagonals across it, two pixels out on its lower left side and three on its upper right
    // (of a step falling to the right), so the ring is not mirror-symmetric.
    EXPECT_EQ(Picture(kPen, kBrush), "..............\n"
                                     ".....PPPPPP...\n"
                                     "...PPPPPPPPP..\n"
                                     "..PPPPPPPPPPP.\n"
                                     ".PPPPPPBPPPP..\n"
                                     ".PPPPPBBBPPPP.\n"
                                     ".PPPPBBBBBPPP.\n"
                                     ".PPPPBBBBBPPP.\n"
                                     ".PPPPPBBBPPPP.\n"
                                     ".PPPPPPBPPPP..\n"
                                     "..PPPPPPPPPPP.\n"
                                     "...PPPPPPPPP..\n"
                                     ".....PPPPPP...\n"
                                     "..............\n");
}

TEST_F(CanvasTest, WidePenAndBrushMixEachPixelOnce)
{
    const COLORREF pen = RGB(0xFF, 0, 0), brush = RGB(0, 0xFF, 0);
    for (int width : {2, 3, 6})
    {
        UsePenBrush(pen, brush, width);
        SetROP2(m_dc, R2_XORPEN);
        Ellipse(m_dc, 8, 6, 30, 24);
        EXPECT_EQ(Count(kPaper ^ pen ^ brush), 0) << width;
        EXPECT_GT(Count(kPaper ^ pen), 0) << width;
        EXPECT_GT(Count(kPaper ^ brush), 0) << width;
        ReleaseCanvas();
        MakeCanvas(40, 30);
    }
}

struct MixCase
{
    const char* name;
    int rop2;
    COLORREF expected; // of the pen 0x0000FF over the paper
};

class MixModeTest : public CanvasTest, public ::testing::WithParamInterface<MixCase>
{
};

TEST_P(MixModeTest, PenAndBrushMixWithTheDestination)
{
    UsePenBrush(RGB(0xFF, 0, 0), RGB(0xFF, 0, 0));
    SetROP2(m_dc, GetParam().rop2);
    Rectangle(m_dc, 0, 0, 4, 4);
    EXPECT_EQ(At(0, 0), GetParam().expected);
    EXPECT_EQ(At(2, 2), GetParam().expected);
    EXPECT_EQ(At(5, 5), kPaper);
}

INSTANTIATE_TEST_SUITE_P(Modes, MixModeTest,
                         ::testing::Values(MixCase{"CopyPen", R2_COPYPEN, RGB(0xFF, 0, 0)},
                                           MixCase{"Nop", R2_NOP, CanvasTest::kPaper},
                                           MixCase{"Not", R2_NOT, RGB(0xEF, 0xDF, 0xCF)},
                                           MixCase{"XorPen", R2_XORPEN, RGB(0xEF, 0x20, 0x30)},
                                           MixCase{"MergePen", R2_MERGEPEN, RGB(0xFF, 0x20, 0x30)},
                                           MixCase{"MaskPen", R2_MASKPEN, RGB(0x10, 0, 0)},
                                           MixCase{"Black", R2_BLACK, RGB(0, 0, 0)},
                                           MixCase{"White", R2_WHITE, RGB(0xFF, 0xFF, 0xFF)},
                                           MixCase{"NotCopyPen", R2_NOTCOPYPEN,
                                                   RGB(0, 0xFF, 0xFF)}),
                         test_support::ByName());

// A box one pixel across is its outline drawn down and back: under R2_XORPEN the pixels between
// the two ends are mixed twice and come back to the paper.
struct LineBoxCase
{
    const char* name;
    BOOL (*draw)(HDC, int, int, int, int);
    RECT box;
};

class LineBoxTest : public CanvasTest, public ::testing::WithParamInterface<LineBoxCase>
{
};

TEST_P(LineBoxTest, UnderXorKeepsOnlyItsTwoEnds)
{
    const RECT b = GetParam().box;
    UsePenBrush(RGB(0xFF, 0, 0), RGB(0, 0xFF, 0));
    SetROP2(m_dc, R2_XORPEN);
    GetParam().draw(m_dc, b.left, b.top, b.right, b.bottom);
    const COLORREF end = RGB(0xEF, 0x20, 0x30);
    EXPECT_EQ(At(b.left, b.top), end);
    EXPECT_EQ(At(b.right - 1, b.bottom - 1), end);
    EXPECT_EQ(Count(end), 2) << Picture(end, kPaper);
}

INSTANTIATE_TEST_SUITE_P(Boxes, LineBoxTest,
                         ::testing::Values(LineBoxCase{"RectangleColumn", Rectangle, {3, 2, 4, 9}},
                                           LineBoxCase{"RectangleRow", Rectangle, {3, 2, 12, 3}},
                                           LineBoxCase{"EllipseColumn", Ellipse, {5, 1, 6, 4}},
                                           LineBoxCase{"EllipseRow", Ellipse, {5, 1, 8, 2}}),
                         test_support::ByName());

// The four quarter arcs of a ring, as the game draws its rings.
void Ring(HDC dc, int x, int y, int r)
{
    Arc(dc, x - r, y - r, x + r, y + r, x + r, y, x, y - r);
    Arc(dc, x - r, y - r, x + r, y + r, x, y - r, x - r, y);
    Arc(dc, x - r, y - r, x + r, y + r, x - r, y, x, y + r);
    Arc(dc, x - r, y - r, x + r, y + r, x, y + r, x + r, y);
}

class ArcTest : public CanvasTest
{
protected:
    void SetUp() override { MakeCanvas(80, 80); }

    // Whether paper pixels reachable from (x, y) through paper include the canvas corner.
    bool Leaks(int x, int y)
    {
        std::vector<char> seen(Width() * Height());
        std::queue<std::pair<int, int>> todo;
        todo.push({x, y});
        while (!todo.empty())
        {
            auto [px, py] = todo.front();
            todo.pop();
            if (px < 0 || py < 0 || px >= Width() || py >= Height())
                continue;
            if (seen[py * Width() + px] || At(px, py) != kPaper)
                continue;
            if (px == 0 && py == 0)
                return true;
            seen[py * Width() + px] = 1;
            todo.push({px + 1, py});
            todo.push({px - 1, py});
            todo.push({px, py + 1});
            todo.push({px, py - 1});
        }
        return false;
    }
};

TEST_F(ArcTest, FourQuartersAreTheCircleOutlineLessTheLastPointOfEach)
{
    for (int r : {1, 4, 5, 15, 20, 33})
    {
        SCOPED_TRACE(r);
        UsePenBrush(kPen, RGB(0, 0, 0));
        SelectObject(m_dc, GetStockObject(NULL_BRUSH));
        Ellipse(m_dc, 40 - r, 40 - r, 40 + r, 40 + r);
        const std::string outline = Picture(kPen, 0);
        // The last point of each quarter, where the next one starts: relative to the centre.
        std::vector<POINT> gaps = {{r - 1, 0}, {1, -r}, {-r, -2}, {0, r - 1}};
        if (r == 1)
            gaps = {{0, 0}};
        for (POINT g : gaps)
            ASSERT_EQ(At(40 + g.x, 40 + g.y), kPen) << g.x << "," << g.y << "\n" << outline;

        Clear(kPaper);
        UsePenBrush(kPen, RGB(0, 0, 0));
        Ring(m_dc, 40, 40, r);
        for (POINT g : gaps)
            EXPECT_EQ(At(40 + g.x, 40 + g.y), kPaper) << g.x << "," << g.y;
        // Nothing filled: the black brush does not show; the rest is the outline.
        EXPECT_EQ(Count(RGB(0, 0, 0)), 0);
        for (POINT g : gaps)
            SetPixel(m_dc, 40 + g.x, 40 + g.y, kPen);
        EXPECT_EQ(Picture(kPen, 0), outline);
        ReleaseCanvas();
        MakeCanvas(80, 80);
    }
}

TEST_F(ArcTest, QuartersNeitherOverlapAndStopOnePixelShortOfTheNext)
{
    UsePenBrush(kPen, kBrush);
    SelectObject(m_dc, GetStockObject(NULL_BRUSH));
    Ellipse(m_dc, 10, 12, 63, 50);
    const int outline = Width() * Height() - Count(kPaper);

    // Drawn with XOR, a pixel drawn twice would vanish again.
    Clear(kPaper);
    SetROP2(m_dc, R2_XORPEN);
    Arc(m_dc, 10, 12, 63, 50, 63, 31, 36, 12);
    Arc(m_dc, 10, 12, 63, 50, 36, 12, 10, 31);
    Arc(m_dc, 10, 12, 63, 50, 10, 31, 36, 50);
    Arc(m_dc, 10, 12, 63, 50, 36, 50, 63, 31);
    EXPECT_EQ(Count(kPen ^ kPaper), outline - 4);
    EXPECT_EQ(Count(kPaper), Width() * Height() - (outline - 4));

    // Start and end on one radial: the whole ellipse but the pixel there.
    Clear(kPaper);
    SetROP2(m_dc, R2_COPYPEN);
    Arc(m_dc, 10, 12, 63, 50, 70, 31, 70, 31);
    EXPECT_EQ(Count(kPen), outline - 1);
}

TEST_F(ArcTest, RunsCounterClockwiseFromStartToEnd)
{
    UsePenBrush(kPen, kBrush);
    // From the right to the top: the upper right quarter only.
    Arc(m_dc, 20, 20, 60, 60, 60, 40, 40, 20);
    const RECT ink = Ink();
    EXPECT_GE(ink.left, 40);
    EXPECT_LE(ink.bottom, 40);
    EXPECT_EQ(ink.right, 60);
    EXPECT_EQ(ink.top, 20);

    // From the top to the right: the other three quarters.
    Clear(kPaper);
    Arc(m_dc, 20, 20, 60, 60, 40, 20, 60, 40);
    EXPECT_EQ(Ink(), (RECT{20, 20, 60, 60}));
    EXPECT_EQ(At(59, 41), kPen);
    EXPECT_EQ(At(59, 40), kPaper); // the end point
    for (int y = 20; y < 39; ++y)
        for (int x = 41; x < 60; ++x)
            ASSERT_EQ(At(x, y), kPaper) << x << "," << y;
}

TEST_F(ArcTest, WidePenIsCentredOnTheCurve)
{
    UsePenBrush(kPen, kBrush, 3);
    Ring(m_dc, 40, 40, 20);
    EXPECT_EQ(Ink(), (RECT{19, 19, 61, 61}));
    EXPECT_EQ(At(40, 40), kPaper);
    EXPECT_EQ(At(19, 40), kPen);
    EXPECT_EQ(At(21, 40), kPen);
    EXPECT_EQ(At(22, 40), kPaper);
    EXPECT_FALSE(Leaks(40, 40));
}

// A whole turn (start and end on the positive x axis) in a box 2 or less across walks the same
// curve as a larger box: a box 1 wide and 3 long has one middle pixel, the turn's own end, so
// nothing is painted; one 2 wide and 5 long only its middle row; one 5 high its whole row.
struct SmallArcCase
{
    const char* name;
    RECT box;
    RECT painted; // empty: nothing
};

class SmallArcTest : public ArcTest, public ::testing::WithParamInterface<SmallArcCase>
{
};

TEST_P(SmallArcTest, WalksTheCurveOfLargerBoxes)
{
    const SmallArcCase& c = GetParam();
    UsePenBrush(kPen, kBrush);
    const int axis = (c.box.top + c.box.bottom) / 2;
    Arc(m_dc, c.box.left, c.box.top, c.box.right, c.box.bottom, 70, axis, 70, axis);
    EXPECT_EQ(Ink(), c.painted) << Picture(kPen, kBrush);
    const RECT& p = c.painted;
    EXPECT_EQ(Count(kPen), (p.right - p.left) * (p.bottom - p.top));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, SmallArcTest,
    ::testing::Values(SmallArcCase{"OneByThree", {10, 10, 11, 13}, {}},
                      SmallArcCase{"TwoByFive", {10, 10, 12, 15}, {10, 12, 12, 13}},
                      SmallArcCase{"FiveByOne", {10, 10, 15, 11}, {10, 10, 15, 11}}),
    test_support::ByName());

// An arc whose one-pixel path is empty (its ends on neighbouring pixels) leaves the wide pen a
// path of the end pixel alone, which draws nothing.
TEST_F(ArcTest, WidePenOnAPathOfOnePixelDrawsNothing)
{
    for (int width : {1, 4})
    {
        UsePenBrush(kPen, kBrush, width);
        Arc(m_dc, 10, 10, 44, 42, -9, 55, 6, 46);
        EXPECT_EQ(Count(kPaper), 80 * 80) << width;
        ReleaseCanvas();
        MakeCanvas(80, 80);
    }
}

TEST_F(ArcTest, NullPenDrawsNothing)
{
    SelectObject(m_dc, GetStockObject(NULL_PEN));
    Ring(m_dc, 40, 40, 20);
    EXPECT_EQ(Count(kPaper), Width() * Height());
}

TEST_F(ArcTest, FarAwayRadialPointsGiveTheSameArcAsNearOnesInTheirDirection)
{
    // (INT_MAX, 10 - k) lies on the same diagonal through the centre (40, 40) as (50, 30): the
    // radials' cross products no longer fit 64 bits, the arc must not change.
    constexpr int k = INT_MAX - 40;
    UsePenBrush(kPen, kBrush);
    Arc(m_dc, 20, 20, 60, 60, 50, 30, 30, 50);
    const std::string nearPoints = Picture(kPen, kBrush);
    Clear(kPaper);
    Arc(m_dc, 20, 20, 60, 60, 40 + k, 40 - k, 40 - k, 40 + k);
    EXPECT_EQ(Picture(kPen, kBrush), nearPoints);
    EXPECT_NE(Count(kPen), 0);
}

} // namespace
