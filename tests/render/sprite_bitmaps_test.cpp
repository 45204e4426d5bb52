/*
 * Checks how a sprite puts bitmap resources on a canvas: stretched to its rectangle by DrawBitmap,
 * or unscaled through a mask by DrawMaskedBitmap. A test first registers made-up pixels under an
 * id, then sizes the sprite where needed, draws, and compares the canvas with the colours it
 * registered. The registered bitmaps are shared state outside the fixture, which clears them as
 * each test ends, so an id can be used again with other pixels. Counting what is still paper shows
 * whether anything beyond the expected area was touched.
 */
#include "model/sprite.h"
#include "platform/gdi/gdi.h"
#include "tests/render/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr COLORREF kPaper = 0x405060;
constexpr UINT kPicture = 201;
constexpr UINT kImage = 202;
constexpr UINT kMask = 203;
constexpr UINT kMissing = 299;

// A colour of its own for every cell (x, y).
std::uint32_t CellColour(int x, int y)
{
    // Cell (2, 1) is 0x300000 + 0xE00 + 0x33 = 0x300E33. The first two terms are multiples of
    // 0x100, so blue is 0x33 in every cell and cannot equal the paper's 0x40, which keeps the
    // counts of paper exact.
    return 0x00100000u * static_cast<std::uint32_t>(x + 1) + 0x00000100u * (y + 1) * 7 + 0x33;
}

// w by h pixels, each of the colour of its cell: the cells are cellW by cellH pixels.
void RegisterPattern(UINT id, int w, int h, int cellW, int cellH)
{
    std::vector<std::uint32_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.push_back(CellColour(x / cellW, y / cellH));
    gdi::RegisterBitmapResource(id, w, h, std::move(px));
}
void RegisterPattern(UINT id, int w, int h, int cell = 1)
{
    RegisterPattern(id, w, h, cell, cell);
}

void RegisterSolid(UINT id, int w, int h, std::uint32_t xrgb)
{
    gdi::RegisterBitmapResource(id, w, h, std::vector<std::uint32_t>(std::size_t(w) * h, xrgb));
}

// A 20 by 20 sprite at (10, 10, 30, 30) over a 40 by 40 canvas of paper.
class SpriteBitmap : public ::testing::Test
{
protected:
    SpriteBitmap() : canvas(40, 40, kPaper)
    {
        // The position is the centre: 20 less half of 20 puts the left and top edges at 10.
        sprite.SetPosition(20, 20);
        sprite.SetSize(20, 20);
    }
    ~SpriteBitmap() override { gdi::ClearBitmapResources(); }

    // Patterns are registered as xrgb but the canvas is read as COLORREF, with red and blue the
    // other way round, so expected colours have to go through this conversion.
    COLORREF Cell(int x, int y) { return gdi::ToColorRef(CellColour(x, y)); }

    CTarget sprite;
    Canvas canvas;
};

// The bitmap's cells are whole multiples of the scale, so that every sprite pixel takes its
// colour from one cell whichever source pixel a stretch picks within it.
struct StretchCase
{
    const char* name;
    // Both sides of a row must have the same number of cells: bitmapW / cellW equals spriteW /
    // drawnW, and likewise for the heights. The 30 by 12 bitmap has 30 / 3 = 10 by 12 / 2 = 6
    // cells, and its sprite 20 / 2 = 10 by 30 / 5 = 6.
    int bitmapW, bitmapH;
    int cellW, cellH; // bitmap pixels per cell
    int spriteW, spriteH;
    int drawnW, drawnH; // sprite pixels per cell
};

using test_support::PrintTo;

class SpriteStretch : public SpriteBitmap, public ::testing::WithParamInterface<StretchCase>
{
};

TEST_P(SpriteStretch, FillsTheSpritesRectangle)
{
    const StretchCase& c = GetParam();
    RegisterPattern(kPicture, c.bitmapW, c.bitmapH, c.cellW, c.cellH);
    sprite.SetSize(c.spriteW, c.spriteH);
    sprite.DrawBitmap(&canvas.dc, kPicture);

    // The sprite sits at (20, 20) on the 40 by 40 canvas.
    const int left = 20 - c.spriteW / 2, top = 20 - c.spriteH / 2;
    for (int y = 0; y < c.spriteH; ++y)
        for (int x = 0; x < c.spriteW; ++x)
            ASSERT_EQ(canvas.At(left + x, top + y), Cell(x / c.drawnW, y / c.drawnH))
                << x << "," << y;
    // Holds just while the sprite's rectangle lies within the canvas, so 40 is the longest side a
    // row can use.
    EXPECT_EQ(canvas.Count(canvas.All(), kPaper), 40 * 40 - c.spriteW * c.spriteH);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SpriteStretch,
    ::testing::Values(StretchCase{"SameSize", 20, 20, 1, 1, 20, 20, 1, 1},
                      StretchCase{"TenDoubles", 10, 10, 1, 1, 20, 20, 2, 2},
                      StretchCase{"FortyHalves", 40, 40, 2, 2, 20, 20, 1, 1},
                      // 30 by 12 onto 20 by 30: two thirds across, two and a half down.
                      StretchCase{"WideBitmapOnATallSprite", 30, 12, 3, 2, 20, 30, 2, 5},
                      // 10 by 40 onto 40 by 20: four times across, halved down.
                      StretchCase{"TallBitmapOnAWideSprite", 10, 40, 1, 8, 40, 20, 4, 4},
                      StretchCase{"SquareBitmapOnAWideSprite", 20, 20, 2, 2, 40, 10, 4, 1}),
    test_support::ByName());

TEST_F(SpriteBitmap, MaskedAllBlackMaskAndAllWhiteImageKeepTheDestination)
{
    RegisterSolid(kImage, 20, 20, 0xFFFFFF);
    RegisterSolid(kMask, 20, 20, 0x000000);
    RegisterPattern(kPicture, 40, 40, 1);
    CSprite backdrop;
    backdrop.SetPosition(20, 20);
    backdrop.SetSize(40, 40);
    backdrop.DrawBitmap(&canvas.dc, kPicture);
    // A patterned destination shows up a shifted or blended copy that flat paper could hide, so
    // the snapshot is taken once the backdrop covers the whole canvas.
    std::vector<std::uint32_t> before = canvas.Pixels();

    sprite.DrawMaskedBitmap(&canvas.dc, kImage, kMask);
    EXPECT_EQ(canvas.Pixels(), before);
}

TEST_F(SpriteBitmap, MaskedAllWhiteMaskShowsTheImageExactly)
{
    RegisterPattern(kImage, 20, 20, 1);
    RegisterSolid(kMask, 20, 20, 0xFFFFFF);
    sprite.DrawMaskedBitmap(&canvas.dc, kImage, kMask);

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(canvas.At(10 + x, 10 + y), Cell(x, y)) << x << "," << y;
    EXPECT_EQ(canvas.Count(canvas.All(), kPaper), 40 * 40 - 20 * 20);
}

// The shape's colours where the mask is white, the destination where it is black and the image
// white.
TEST_F(SpriteBitmap, MaskedShapeLeavesItsSurroundings)
{
    std::vector<std::uint32_t> image(400, 0xFFFFFF);
    std::vector<std::uint32_t> mask(400, 0x000000);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x)
        {
            image[y * 20 + x] = 0x00CC00;
            mask[y * 20 + x] = 0xFFFFFF;
        }
    gdi::RegisterBitmapResource(kImage, 20, 20, image);
    gdi::RegisterBitmapResource(kMask, 20, 20, mask);
    sprite.DrawMaskedBitmap(&canvas.dc, kImage, kMask);

    // Pixels 5 to 14 of the bitmap land at 15 to 24 on the canvas, as the sprite starts at 10.
    // With 100 green pixels there, 1500 of paper means that the rest of the sprite's square kept
    // its colour too.
    EXPECT_EQ(canvas.Count(RECT{15, 15, 25, 25}, gdi::ToColorRef(0x00CC00)), 100);
    EXPECT_EQ(canvas.Count(canvas.All(), kPaper), 40 * 40 - 100);
}

// Through an all-white mask the image shows unscaled from its top-left pixel, as far as both
// the sprite and the bitmaps reach; beyond the bitmaps the destination stays as it was.
struct TopLeftCase
{
    const char* name;
    int bitmapW, bitmapH;
    int spriteW, spriteH;
};

class SpriteMaskedTopLeft : public SpriteBitmap, public ::testing::WithParamInterface<TopLeftCase>
{
};

TEST_P(SpriteMaskedTopLeft, ShowsTheImageUnscaledWhereBothReach)
{
    const TopLeftCase& c = GetParam();
    RegisterPattern(kImage, c.bitmapW, c.bitmapH);
    RegisterSolid(kMask, c.bitmapW, c.bitmapH, 0xFFFFFF);
    sprite.SetSize(c.spriteW, c.spriteH);
    sprite.DrawMaskedBitmap(&canvas.dc, kImage, kMask);

    const int left = 20 - c.spriteW / 2, top = 20 - c.spriteH / 2;
    // The smaller extent wins on each axis separately: a 30 by 10 bitmap on a 20 by 20 sprite
    // shows 20 by 10, leaving 1600 - 200 = 1400 pixels of paper.
    const int w = std::min(c.bitmapW, c.spriteW), h = std::min(c.bitmapH, c.spriteH);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(canvas.At(left + x, top + y), Cell(x, y)) << x << "," << y;
    EXPECT_EQ(canvas.Count(canvas.All(), kPaper), 40 * 40 - w * h);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpriteMaskedTopLeft,
                         ::testing::Values(TopLeftCase{"SpriteSmaller", 40, 40, 20, 20},
                                           TopLeftCase{"BitmapSmaller", 8, 8, 20, 20},
                                           TopLeftCase{"TallSpriteSquareBitmap", 40, 40, 20, 30},
                                           TopLeftCase{"WideSpriteSquareBitmap", 40, 40, 36, 10},
                                           TopLeftCase{"WideShortBitmap", 30, 10, 20, 20},
                                           TopLeftCase{"NarrowTallBitmap", 6, 36, 20, 30}),
                         test_support::ByName());

struct NothingCase
{
    const char* name;
    int width;
    int height;
    std::function<void(const CSprite&, CDC*)> draw;
};

class SpriteDrawsNothing : public SpriteBitmap, public ::testing::WithParamInterface<NothingCase>
{
};

TEST_P(SpriteDrawsNothing, LeavesTheDestination)
{
    // All three bitmaps are registered for every row, so a blank canvas comes from the row's one
    // oddity, a missing id or an empty or reversed size, and not from a lack of pixels to draw.
    RegisterPattern(kPicture, 20, 20, 1);
    RegisterSolid(kImage, 20, 20, 0x00CC00);
    RegisterSolid(kMask, 20, 20, 0xFFFFFF);
    sprite.SetSize(GetParam().width, GetParam().height);
    GetParam().draw(sprite, &canvas.dc);
    EXPECT_EQ(canvas.Count(canvas.All(), kPaper), 40 * 40);
}

void Stretched(const CSprite& s, CDC* pDC)
{
    s.DrawBitmap(pDC, kPicture);
}
void Masked(const CSprite& s, CDC* pDC)
{
    s.DrawMaskedBitmap(pDC, kImage, kMask);
}

// Half the size goes either side of the centre in whole pixels, so a side of 1 gives 1 / 2 = 0 and
// is as empty as a side of 0. With -20 the edges change places, the left or top at 30 and the
// right or bottom at 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteDrawsNothing,
    ::testing::Values(
        NothingCase{"MissingBitmap", 20, 20,
                    [](const CSprite& s, CDC* pDC) { s.DrawBitmap(pDC, kMissing); }},
        NothingCase{"MissingImage", 20, 20,
                    [](const CSprite& s, CDC* pDC) { s.DrawMaskedBitmap(pDC, kMissing, kMask); }},
        NothingCase{"MissingMask", 20, 20,
                    [](const CSprite& s, CDC* pDC) { s.DrawMaskedBitmap(pDC, kImage, kMissing); }},
        NothingCase{"StretchedNoWidth", 1, 20, Stretched},
        NothingCase{"StretchedNoHeight", 20, 0, Stretched},
        NothingCase{"MaskedNoWidth", 0, 20, Masked}, NothingCase{"MaskedNoHeight", 20, 1, Masked},
        NothingCase{"StretchedReversed", -20, 20, Stretched},
        NothingCase{"MaskedReversed", 20, -20, Masked}),
    test_support::ByName());

} // namespace
