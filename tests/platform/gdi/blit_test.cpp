// Block transfers: BitBlt and StretchBlt.

#include "gdi_fixture.h"

namespace
{

// A second memory DC holding a bitmap whose pixel (x, y) is Pattern(x, y).
class BlitTest : public CanvasTest
{
protected:
    static COLORREF Pattern(int x, int y) { return RGB(x * 8, y * 8, (x + y) & 1 ? 0xFF : 0); }

    void SetUp() override
    {
        MakeCanvas(40, 30);
        MakeSource(10, 10);
    }
    void TearDown() override
    {
        ReleaseSource();
        ReleaseCanvas();
    }
    void MakeSource(int w, int h)
    {
        ReleaseSource();
        m_src = CreateCompatibleDC(m_dc);
        m_srcBitmap = CreateCompatibleBitmap(m_dc, w, h);
        SelectObject(m_src, m_srcBitmap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                SetPixel(m_src, x, y, Pattern(x, y));
    }
    // A w by h source whose cells of cellW by cellH pixels each have the colour Pattern(cell).
    void MakeCellSource(int w, int h, int cellW, int cellH)
    {
        MakeSource(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                SetPixel(m_src, x, y, Pattern(x / cellW, y / cellH));
    }
    void FillSource(COLORREF c)
    {
        auto s = gdi::GetBitmapSurface(static_cast<HBITMAP>(GetCurrentObject(m_src, OBJ_BITMAP)));
        std::fill(s->pixels.begin(), s->pixels.end(), gdi::ToPixel(c));
    }
    void ReleaseSource()
    {
        if (!m_src)
            return;
        DeleteDC(m_src);
        DeleteObject(m_srcBitmap);
        m_src = nullptr;
    }

    HDC m_src = nullptr;
    HBITMAP m_srcBitmap = nullptr;
};

struct RopCase
{
    const char* name;
    DWORD rop;
    COLORREF (*expect)(COLORREF dst, COLORREF src);
};

class RasterOpTest : public BlitTest, public ::testing::WithParamInterface<RopCase>
{
};

TEST_P(RasterOpTest, CombinesEveryPixelOfTheBlock)
{
    ASSERT_TRUE(BitBlt(m_dc, 3, 4, 10, 10, m_src, 0, 0, GetParam().rop));
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
        {
            const bool inside = x >= 3 && x < 13 && y >= 4 && y < 14;
            const COLORREF want =
                inside ? GetParam().expect(kPaper, Pattern(x - 3, y - 4)) : kPaper;
            ASSERT_EQ(At(x, y), want) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Ops, RasterOpTest,
    ::testing::Values(RopCase{"SrcCopy", SRCCOPY, [](COLORREF, COLORREF s) { return s; }},
                      RopCase{"SrcPaint", SRCPAINT, [](COLORREF d, COLORREF s) { return d | s; }},
                      RopCase{"SrcAnd", SRCAND, [](COLORREF d, COLORREF s) { return d & s; }},
                      RopCase{"SrcInvert", SRCINVERT, [](COLORREF d, COLORREF s) { return d ^ s; }},
                      RopCase{"Blackness", BLACKNESS, [](COLORREF, COLORREF) { return 0u; }}),
    test_support::ByName());

TEST_F(BlitTest, ClippedToBothSurfaces)
{
    // Hangs over the canvas's left edge and reads past the source's right and bottom edges.
    ASSERT_TRUE(BitBlt(m_dc, -2, 25, 20, 20, m_src, 3, 4, SRCCOPY));
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
        {
            const int sx = x + 2 + 3, sy = y - 25 + 4;
            const bool copied = y >= 25 && sx < 10 && sy < 10;
            ASSERT_EQ(At(x, y), copied ? Pattern(sx, sy) : kPaper) << x << "," << y;
        }
}

// A negative extent covers the pixels x + cx + 1 .. x, and the source moves back by as much:
// the block is shifted, never mirrored.
struct NegativeBlit
{
    const char* name;
    int x, y, cx, cy, sx, sy;
    RECT covered;
};

class NegativeBlitTest : public BlitTest, public ::testing::WithParamInterface<NegativeBlit>
{
};

TEST_P(NegativeBlitTest, ShiftsTheBlockBackWithoutMirroring)
{
    const NegativeBlit& c = GetParam();
    ASSERT_TRUE(BitBlt(m_dc, c.x, c.y, c.cx, c.cy, m_src, c.sx, c.sy, SRCCOPY));
    const int dx = c.sx - c.x, dy = c.sy - c.y;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
        {
            const bool inside = x >= c.covered.left && x < c.covered.right && y >= c.covered.top &&
                                y < c.covered.bottom;
            ASSERT_EQ(At(x, y), inside ? Pattern(x + dx, y + dy) : kPaper) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Extents, NegativeBlitTest,
    ::testing::Values(NegativeBlit{"Width", 20, 5, -6, 4, 7, 1, {15, 5, 21, 9}},
                      NegativeBlit{"Height", 3, 12, 5, -3, 0, 6, {3, 10, 8, 13}},
                      NegativeBlit{"Both", 12, 12, -10, -10, 9, 9, {3, 3, 13, 13}},
                      // Sources left of column 0 are not read.
                      NegativeBlit{"SourcePastTheEdge", 20, 5, -6, 4, 2, 1, {18, 5, 21, 9}}),
    test_support::ByName());

TEST_F(BlitTest, WithinOneSurfaceReadsTheOriginalPixels)
{
    BitBlt(m_dc, 0, 0, 10, 10, m_src, 0, 0, SRCCOPY);
    BitBlt(m_dc, 2, 1, 10, 10, m_dc, 0, 0, SRCCOPY);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(At(x + 2, y + 1), Pattern(x, y)) << x << "," << y;
}

TEST_F(BlitTest, StretchDoublesTenByTenToTwentyByTwenty)
{
    ASSERT_TRUE(StretchBlt(m_dc, 5, 5, 20, 20, m_src, 0, 0, 10, 10, SRCCOPY));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(At(x + 5, y + 5), Pattern(x / 2, y / 2)) << x << "," << y;
    EXPECT_EQ(Ink(), (RECT{5, 5, 25, 25}));
}

TEST_F(BlitTest, StretchHalvesFortyByFortyTakingTheNearestPixel)
{
    MakeSource(40, 40);
    ASSERT_TRUE(StretchBlt(m_dc, 0, 0, 20, 20, m_src, 0, 0, 40, 40, SRCCOPY));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
        {
            const COLORREF c = At(x, y);
            ASSERT_TRUE(c == Pattern(2 * x, 2 * y) || c == Pattern(2 * x + 1, 2 * y + 1) ||
                        c == Pattern(2 * x + 1, 2 * y) || c == Pattern(2 * x, 2 * y + 1))
                << x << "," << y;
        }
}

// Sources that are not square and not the block's size, with cells that are whole multiples of
// the scale: each destination pixel takes its colour from one cell, whichever pixel of the cell
// a stretch picks.
struct StretchCase
{
    const char* name;
    int srcW, srcH, cellW, cellH; // the source bitmap and its cells
    RECT from;                    // x, y, width, height in the source
    RECT to;                      // x, y, width, height on the 40 by 30 canvas
    int drawnW, drawnH;           // destination pixels per cell
};

class StretchTest : public BlitTest, public ::testing::WithParamInterface<StretchCase>
{
};

TEST_P(StretchTest, EachBlockPixelTakesItsCellAndNothingElseChanges)
{
    const StretchCase& c = GetParam();
    MakeCellSource(c.srcW, c.srcH, c.cellW, c.cellH);
    const RECT& f = c.from;
    const RECT& t = c.to;
    ASSERT_TRUE(StretchBlt(m_dc, t.left, t.top, t.right, t.bottom, m_src, f.left, f.top, f.right,
                           f.bottom, SRCCOPY));
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
        {
            const int i = x - t.left, j = y - t.top;
            const bool inside = i >= 0 && i < t.right && j >= 0 && j < t.bottom;
            const COLORREF want =
                inside ? Pattern(f.left / c.cellW + i / c.drawnW, f.top / c.cellH + j / c.drawnH)
                       : kPaper;
            ASSERT_EQ(At(x, y), want) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, StretchTest,
    ::testing::Values(
        // 30 by 8 onto 20 by 28: two thirds across, three and a half times down.
        StretchCase{"WideSourceOntoATallBlock", 30, 8, 3, 2, {0, 0, 30, 8}, {2, 1, 20, 28}, 2, 7},
        // 8 by 24 onto 40 by 8: five times across, a third down.
        StretchCase{"TallSourceOntoAWideBlock", 8, 24, 2, 6, {0, 0, 8, 24}, {0, 0, 40, 8}, 10, 2},
        // Part of the source, from (6, 4): two thirds across, four and a half times down.
        StretchCase{"OffsetPartShrunkAcrossStretchedDown",
                    36,
                    12,
                    3,
                    2,
                    {6, 4, 24, 6},
                    {5, 2, 16, 27},
                    2,
                    9},
        // Unscaled across, five times down.
        StretchCase{"OneAxisOnly", 10, 10, 1, 1, {2, 3, 8, 5}, {30, 0, 8, 25}, 1, 5}),
    test_support::ByName());

TEST_F(BlitTest, StretchWithANegativeWidthMirrorsFromItsOriginPixel)
{
    // x 10 with width -10 covers 1 to 10, the source's first column on x 10.
    ASSERT_TRUE(StretchBlt(m_dc, 10, 0, -10, 10, m_src, 0, 0, 10, 10, SRCCOPY));
    for (int y = 0; y < 10; ++y)
    {
        ASSERT_EQ(At(0, y), kPaper) << y;
        for (int x = 1; x <= 10; ++x)
            ASSERT_EQ(At(x, y), Pattern(10 - x, y)) << x << "," << y;
    }
}

TEST_F(BlitTest, ShrinkCombinesTheSourcePixelsThatLandOnOneByAnd)
{
    // Source columns 0 and 1 land on destination pixel 0, columns 2 and 3 on pixel 1.
    MakeSource(4, 1);
    SetPixel(m_src, 0, 0, RGB(0xF0, 0x0F, 0x33));
    SetPixel(m_src, 1, 0, RGB(0x3C, 0xFF, 0x0F));
    SetPixel(m_src, 2, 0, RGB(0xFF, 0x11, 0xF0));
    SetPixel(m_src, 3, 0, RGB(0x0F, 0xF1, 0xFF));
    ASSERT_TRUE(StretchBlt(m_dc, 0, 0, 2, 1, m_src, 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(At(0, 0), RGB(0x30, 0x0F, 0x03));
    EXPECT_EQ(At(1, 0), RGB(0x0F, 0x11, 0xF0));
    EXPECT_EQ(At(2, 0), kPaper);
}

TEST_F(BlitTest, MaskedTransferIdentities)
{
    // (destination OR mask) AND image, as a sprite puts a shape through its mask.
    HDC mask = CreateCompatibleDC(m_dc);
    HBITMAP maskBitmap = CreateCompatibleBitmap(m_dc, 10, 10);
    SelectObject(mask, maskBitmap);
    struct Case
    {
        COLORREF mask, image;
        bool unchanged;
    };
    for (Case c : {Case{RGB(0, 0, 0), RGB(255, 255, 255), true},
                   Case{RGB(255, 255, 255), RGB(0x12, 0x34, 0x56), false}})
    {
        Clear(kPaper);
        auto ms = gdi::GetBitmapSurface(static_cast<HBITMAP>(GetCurrentObject(mask, OBJ_BITMAP)));
        std::fill(ms->pixels.begin(), ms->pixels.end(), gdi::ToPixel(c.mask));
        FillSource(c.image);
        BitBlt(m_dc, 4, 4, 10, 10, mask, 0, 0, SRCPAINT);
        BitBlt(m_dc, 4, 4, 10, 10, m_src, 0, 0, SRCAND);
        EXPECT_EQ(At(8, 8), c.unchanged ? kPaper : c.image);
        EXPECT_EQ(Count(kPaper), c.unchanged ? Width() * Height() : Width() * Height() - 100);
    }
    DeleteDC(mask);
    DeleteObject(maskBitmap);
}

TEST_F(BlitTest, BadArgumentsFailAndDrawNothing)
{
    EXPECT_FALSE(BitBlt(m_dc, 0, 0, 5, 5, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(m_dc, 0, 0, 5, 5, m_src, 0, 0, 0x00123456));
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 5, 5, m_src, 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(m_dc, 0, 0, 0, 5, m_src, 0, 0, SRCCOPY));
    EXPECT_TRUE(StretchBlt(m_dc, 0, 0, 5, 5, m_src, 0, 0, 0, 0, SRCCOPY));
    EXPECT_EQ(Count(kPaper), Width() * Height());
}

TEST_F(BlitTest, FromADcWithoutABitmapReadsItsOneBlackPixel)
{
    HDC empty = CreateCompatibleDC(m_dc);
    EXPECT_TRUE(BitBlt(m_dc, 0, 0, 3, 3, empty, 0, 0, SRCCOPY));
    EXPECT_EQ(At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(At(1, 0), kPaper);
    // And drawing on it changes nothing anyone can see.
    EXPECT_EQ(SetPixel(empty, 0, 0, RGB(255, 255, 255)), CLR_INVALID);
    EXPECT_EQ(GetPixel(empty, 0, 0), RGB(0, 0, 0));
    DeleteDC(empty);
}

} // namespace
