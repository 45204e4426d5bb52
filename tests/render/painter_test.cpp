/*
 * Draws with CPainter on a Canvas filled with a paper colour, then reads the pixels back to see
 * where the ink landed. Each test builds its own canvas and painter, so no drawing state passes
 * from one to the next. One suite looks at the device context instead and pins down which settings
 * a primitive may leave changed. Fills, rings and text are judged by exact counts, by the bounds
 * of the ink, by GDI's own Ellipse or, outside Windows, by FreeType's glyphs.
 */
#include "render/painter.h"
#include "tests/render/canvas.h"
#ifndef _WIN32
#include "tests/render/font_reference.h"
#endif

#include <gtest/gtest.h>

#include <string>

namespace
{
// COLORREF keeps blue in the high byte and red in the low one, so kInk is a plain red of 0xCC. The
// three must differ from one another: the tests tell paper, outline and filling apart by exact
// colour alone.
constexpr COLORREF kPaper = 0x203040;
constexpr COLORREF kInk = 0x0000CC;
constexpr COLORREF kEdge = 0xFAFAFA;

// The state a primitive may not disturb, set to values no primitive uses.
struct DcState
{
    // Handles, not contents: a primitive that leaves behind another pen of the same look still
    // fails the comparison.
    HGDIOBJ pen;
    HGDIOBJ brush;
    HGDIOBJ font;
    COLORREF text;
    COLORREF bk;
    int bkMode;
    int rop2;
};

DcState StateOf(CDC& dc)
{
    HDC h = dc.GetSafeHdc();
    return DcState{GetCurrentObject(h, OBJ_PEN),
                   GetCurrentObject(h, OBJ_BRUSH),
                   GetCurrentObject(h, OBJ_FONT),
                   dc.GetTextColor(),
                   dc.GetBkColor(),
                   dc.GetBkMode(),
                   dc.GetROP2()};
}

// Each flag picks one of two exact expectations: set, the value the primitive leaves (R2_COPYPEN,
// black, TRANSPARENT); clear, the value the test put there before the call.
struct StateCase
{
    const char* name;
    void (*draw)(CPainter&);
    // What the primitive leaves changed; the rest must be as it was.
    bool ropCopy;
    bool bkBlack;
    bool bkTransparent;
};

using test_support::PrintTo;

class PainterState : public ::testing::TestWithParam<StateCase>
{
};

// The first snapshot is taken before the painter exists and the second while it is still alive, so
// a change made by the constructor counts, and a restore left to the destructor would come too
// late.
TEST_P(PainterState, LeavesOnlyWhatItChanges)
{
    Canvas canvas(100, 100, kPaper);
    CDC& dc = canvas.dc;
    CPen pen(PS_SOLID, 3, 0x112233);
    CBrush brush(0x445566);
    CFont font;
    font.CreatePointFont(120, "IPAGothic");
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.SelectObject(&font);
    dc.SetTextColor(0x778899);
    dc.SetBkColor(0x123456);
    dc.SetBkMode(OPAQUE);
    // A fresh device context already has R2_COPYPEN, so starting from XOR is what makes a
    // primitive's switch to copying visible.
    dc.SetROP2(R2_XORPEN);
    DcState before = StateOf(dc);

    CPainter painter(&dc);
    GetParam().draw(painter);
    DcState after = StateOf(dc);

    EXPECT_EQ(after.pen, before.pen);
    EXPECT_EQ(after.brush, before.brush);
    EXPECT_EQ(after.font, before.font);
    EXPECT_EQ(after.text, before.text);
    EXPECT_EQ(after.rop2, GetParam().ropCopy ? R2_COPYPEN : R2_XORPEN);
    EXPECT_EQ(after.bk, GetParam().bkBlack ? 0x000000u : 0x123456u);
    EXPECT_EQ(after.bkMode, GetParam().bkTransparent ? TRANSPARENT : OPAQUE);
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, PainterState,
    ::testing::Values(StateCase{"FillRect",
                                [](CPainter& p) {
                                    p.FillRect(RECT{10, 10, 50, 50}, kEdge, kInk);
                                },
                                true, false, false},
                      StateCase{"FillEllipse",
                                [](CPainter& p) {
                                    p.FillEllipse(RECT{10, 10, 50, 50}, kEdge, kInk);
                                },
                                true, false, false},
                      StateCase{"DrawRing", [](CPainter& p) { p.DrawRing(50, 50, 20, kInk, 1); },
                                true, true, false},
                      StateCase{"DrawText",
                                [](CPainter& p) {
                                    p.DrawText(RECT{0, 0, 100, 100}, "Ab", 200, kInk);
                                },
                                false, false, true}),
    test_support::ByName());

TEST(PainterFill, SameColoursGiveASolidBoxWithinLeftTopToRightBottom)
{
    Canvas canvas(40, 40, kPaper);
    CPainter painter(&canvas.dc);
    painter.FillRect(RECT{5, 6, 25, 30}, kInk, kInk);

    // Equal counts in the box and on the whole canvas mean that the box is full and nothing
    // spilled: columns 5 to 24 by rows 6 to 29.
    EXPECT_EQ(canvas.Count(RECT{5, 6, 25, 30}, kInk), 20 * 24);
    EXPECT_EQ(canvas.Count(canvas.All(), kInk), 20 * 24);
}

TEST(PainterFill, OutlineOnTheEdgePixelsAndBrushInside)
{
    Canvas canvas(40, 40, kPaper);
    CPainter painter(&canvas.dc);
    painter.FillRect(RECT{5, 5, 15, 15}, kEdge, kInk);

    // The box ends before 15, so row and column 14 carry the far side of the outline and 15 must
    // still be paper.
    for (int i = 5; i < 15; ++i)
    {
        EXPECT_EQ(canvas.At(i, 5), kEdge) << i;
        EXPECT_EQ(canvas.At(i, 14), kEdge) << i;
        EXPECT_EQ(canvas.At(5, i), kEdge) << i;
        EXPECT_EQ(canvas.At(14, i), kEdge) << i;
        EXPECT_EQ(canvas.At(i, 15), kPaper) << i;
        EXPECT_EQ(canvas.At(15, i), kPaper) << i;
    }
    EXPECT_EQ(canvas.Count(RECT{6, 6, 14, 14}, kInk), 8 * 8);
}

TEST(PainterFill, EllipseIsInscribedAndSymmetric)
{
    Canvas canvas(60, 60, kPaper);
    CPainter painter(&canvas.dc);
    painter.FillEllipse(RECT{10, 10, 50, 40}, kEdge, kInk);

    EXPECT_EQ(canvas.At(30, 25), kInk);
    // The corner pixels lie outside the curve, 49 and 39 being the last column and row of the box;
    // the bounds below show that the curve still touches all four sides.
    for (POINT corner : {POINT{10, 10}, POINT{49, 10}, POINT{10, 39}, POINT{49, 39}})
        EXPECT_EQ(canvas.At(corner.x, corner.y), kPaper);
    auto box = canvas.BoundsNot(kPaper);
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, (RECT{10, 10, 50, 40}));
    // Columns 10 and 49 mirror each other, hence 59 - x, and rows 10 and 39, hence 49 - y.
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 50; ++x)
        {
            ASSERT_EQ(canvas.At(x, y), canvas.At(59 - x, y)) << x << "," << y;
            ASSERT_EQ(canvas.At(x, y), canvas.At(x, 49 - y)) << x << "," << y;
        }
}

struct EmptyCase
{
    const char* name;
    RECT rc;
    bool ellipse;
};

class PainterEmpty : public ::testing::TestWithParam<EmptyCase>
{
};

TEST_P(PainterEmpty, DrawsNothing)
{
    Canvas canvas(40, 40, kPaper);
    CPainter painter(&canvas.dc);
    if (GetParam().ellipse)
        painter.FillEllipse(GetParam().rc, kEdge, kInk);
    else
        painter.FillRect(GetParam().rc, kEdge, kInk);
    // An outline drawn round an empty box would still leave a line of kEdge, so the search is for
    // anything but paper, not just for the filling.
    EXPECT_FALSE(canvas.BoundsNot(kPaper));
}

INSTANTIATE_TEST_SUITE_P(Boxes, PainterEmpty,
                         ::testing::Values(EmptyCase{"RectNoWidth", {10, 10, 10, 30}, false},
                                           EmptyCase{"RectNoHeight", {10, 10, 30, 10}, false},
                                           EmptyCase{"EllipseNoWidth", {10, 10, 10, 30}, true},
                                           EmptyCase{"EllipseNoHeight", {10, 10, 30, 10}, true}),
                         test_support::ByName());

struct RingCase
{
    const char* name;
    int radius;
    int width;
};

class PainterRing : public ::testing::TestWithParam<RingCase>
{
};

TEST_P(PainterRing, OutlinesACircleOfTheRadiusAndFillsNothing)
{
    const int r = GetParam().radius;
    Canvas canvas(120, 120, kPaper);
    CPainter painter(&canvas.dc);
    painter.DrawRing(60, 60, r, kInk, GetParam().width);

    // On the circle at the compass points of its box (x - r, y - r, x + r, y + r), whose right
    // and bottom edges are excluded; the centre left alone.
    EXPECT_EQ(canvas.At(60 + r - 1, 59), kInk);
    EXPECT_EQ(canvas.At(60 - r, 60), kInk);
    EXPECT_EQ(canvas.At(60, 60 - r), kInk);
    EXPECT_EQ(canvas.At(59, 60 + r - 1), kInk);
    EXPECT_EQ(canvas.At(60, 60), kPaper);
    EXPECT_EQ(canvas.At(60 + r / 2, 60), kPaper);
    // Nothing beyond the pen's half width.
    int reach = r + GetParam().width / 2 + 2;
    // Radius 30 with width 5 gives a reach of 30 + 2 + 2 = 34, two pixels of it slack, so ink may
    // lie from 26 to 94 both ways and nowhere else.
    EXPECT_EQ(canvas.Count(canvas.All(), kInk),
              canvas.Count(RECT{60 - reach, 60 - reach, 60 + reach + 1, 60 + reach + 1}, kInk));
    if (GetParam().width != 1)
        return;
    // With a 1-pixel pen: the outline Ellipse draws for the box, less the last point of each
    // quarter arc, which GDI leaves unpainted.
    Canvas outline(120, 120, kPaper);
    HDC dc = outline.dc.GetSafeHdc();
    HPEN pen = CreatePen(PS_SOLID, 1, kInk);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, 60 - r, 60 - r, 60 + r, 60 + r);
    // The old objects go back in first, because GDI does not delete a pen that is still selected
    // into a device context.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    // Each gap must be ink in the plain outline and paper in the painter's ring before it is
    // erased from the outline; after that the two canvases must agree everywhere. For radius 15
    // the gaps are (74, 60), (61, 45), (45, 58) and (60, 74).
    for (POINT gap :
         {POINT{60 + r - 1, 60}, POINT{61, 60 - r}, POINT{60 - r, 58}, POINT{60, 60 + r - 1}})
    {
        EXPECT_EQ(outline.At(gap.x, gap.y), kInk) << gap.x << "," << gap.y;
        EXPECT_EQ(canvas.At(gap.x, gap.y), kPaper) << gap.x << "," << gap.y;
        SetPixel(dc, gap.x, gap.y, kPaper);
    }
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(canvas.At(x, y), outline.At(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Rings, PainterRing,
                         ::testing::Values(RingCase{"Radius15", 15, 1}, RingCase{"Radius40", 40, 1},
                                           RingCase{"WidePen", 30, 5}),
                         test_support::ByName());

TEST(PainterText, CentredOnTheBoxAndLeavesTheRestUntouched)
{
    Canvas canvas(300, 100, kPaper);
    CPainter painter(&canvas.dc);
    RECT rc{40, 10, 260, 90};
    painter.DrawText(rc, "Stage1/5", 200, kInk);

    auto box = canvas.BoundsNot(kPaper);
    ASSERT_TRUE(box);
    EXPECT_GE(box->left, rc.left);
    EXPECT_LE(box->right, rc.right);
    // What is measured is the ink, and the blank margins of the glyphs and the tail of the g move
    // its middle away from the text's own, hence the tolerances about (150, 50).
    EXPECT_NEAR((box->left + box->right) / 2.0, (rc.left + rc.right) / 2.0, 3.0);
    EXPECT_NEAR((box->top + box->bottom) / 2.0, (rc.top + rc.bottom) / 2.0, 6.0);
    // 20 points at 96 dpi: a 26-pixel line, whose capitals are well over half of it.
    EXPECT_GT(box->bottom - box->top, 13);
    EXPECT_LE(box->bottom - box->top, 26);
    // Transparent: the paper between the letters stays paper.
    EXPECT_EQ(canvas.At(box->left, box->top), kPaper);
}

TEST(PainterText, WiderThanItsBoxIsCutAtTheEdges)
{
    Canvas canvas(200, 60, kPaper);
    CPainter painter(&canvas.dc);
    RECT rc{50, 10, 150, 50};
    painter.DrawText(rc, "WWWWWWWWWWWWWWWWWWWW", 200, kInk);

    auto box = canvas.BoundsNot(kPaper);
    ASSERT_TRUE(box);
    // Twenty capitals are far wider than the 100-pixel box, so ink has to reach both edges.
    // Equality puts the cut at columns 50 and 149, the right bound being exclusive.
    EXPECT_EQ(box->left, rc.left);
    EXPECT_EQ(box->right, rc.right);
    EXPECT_GE(box->top, rc.top);
    EXPECT_LE(box->bottom, rc.bottom);
}

struct NoTextCase
{
    const char* name;
    RECT rc;
    const char* text;
};

class PainterNoText : public ::testing::TestWithParam<NoTextCase>
{
};

TEST_P(PainterNoText, DrawsNothing)
{
    Canvas canvas(100, 60, kPaper);
    CPainter painter(&canvas.dc);
    painter.DrawText(GetParam().rc, GetParam().text, 200, kInk);
    EXPECT_FALSE(canvas.BoundsNot(kPaper));
}

INSTANTIATE_TEST_SUITE_P(Texts, PainterNoText,
                         ::testing::Values(NoTextCase{"EmptyString", {0, 0, 100, 60}, ""},
                                           NoTextCase{"NoHeight", {0, 30, 100, 30}, "Stage1/5"}),
                         test_support::ByName());

// FreeType's glyphs are the yardstick of our own text; the system's GDI draws its own.
#ifndef _WIN32
struct FaceCase
{
    const char* name;
    const char* text;
    // In tenths of a point, 720 to the inch: 400 gives 400 * 96 / 720 = 53.3, so 53 pixels, while
    // 90 comes to exactly 12.
    int tenths;
    int pixels; // tenths * 96 / 720, truncated
};

class PainterFace : public ::testing::TestWithParam<FaceCase>
{
};

// Light ink on dark paper, so that every pixel the glyphs touch at all changes colour.
TEST_P(PainterFace, DrawsTheFixedPitchGothicAtThePointSize)
{
    auto face = StandInFace();
    ASSERT_TRUE(face) << "no IPAGothic on this machine";
    ASSERT_TRUE(face->fixedPitch) << face->file;

    Canvas canvas(300, 100, kPaper);
    const RECT rc{20, 5, 280, 95};
    CPainter(&canvas.dc).DrawText(rc, GetParam().text, GetParam().tenths, kEdge);

    const TextInk painted = CanvasInk(canvas, canvas.All(), kPaper);
    EXPECT_TRUE(InkMatches(painted, GetParam().text, GetParam().pixels));
    // Centred: the pen starts half the spare width in from the left.
    const TextInk want = ReferenceInk(GetParam().text, GetParam().pixels);
    // InkMatches compares size and pixels but not place, so the position needs a check of its own.
    // With an advance of 52 the pen would start at 20 + (260 - 52) / 2 = 124, and want.left then
    // leads from the pen to the first inked column.
    EXPECT_EQ(painted.left, rc.left + (rc.right - rc.left - want.advance) / 2 + want.left);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PainterFace,
                         ::testing::Values(FaceCase{"Labels20Points", "開始", 200, 26},
                                           FaceCase{"Title40Points", "ぺりん", 400, 53},
                                           FaceCase{"Caption20Points", "Stage1/5", 200, 26},
                                           FaceCase{"Small9Points", "Game Over!!", 90, 12}),
                         test_support::ByName());
#endif

} // namespace
