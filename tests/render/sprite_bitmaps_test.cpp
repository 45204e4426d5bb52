#include "model/sprite.h"
#include "platform/gdi/gdi.h"
#include "tests/render/canvas.h"

#include <gtest/gtest.h>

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
    return 0x00100000u * static_cast<std::uint32_t>(x + 1) + 0x00000100u * (y + 1) * 7 + 0x33;
}

// w by h pixels, each of the colour of its cell: the cells are cell by cell pixels.
void RegisterPattern(UINT id, int w, int h, int cell)
{
    std::vector<std::uint32_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.push_back(CellColour(x / cell, y / cell));
    gdi::RegisterBitmapResource(id, w, h, std::move(px));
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
        sprite.SetPosition(20, 20);
        sprite.SetSize(20, 20);
    }
    ~SpriteBitmap() override { gdi::ClearBitmapResources(); }

    COLORREF Cell(int x, int y) { return gdi::ToColorRef(CellColour(x, y)); }

    CTarget sprite;
    Canvas canvas;
};

struct StretchCase
{
    const char* name;
    int size;  // of the square bitmap
    int cell;  // pixels per cell in the bitmap
    int drawn; // pixels per cell on the sprite
};

class SpriteStretch : public SpriteBitmap, public ::testing::WithParamInterface<StretchCase>
{
};

TEST_P(SpriteStretch, FillsTheSpritesRectangle)
{
    RegisterPattern(kPicture, GetParam().size, GetParam().size, GetParam().cell);
    sprite.DrawBitmap(&canvas.dc, kPicture);

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(canvas.At(10 + x, 10 + y), Cell(x / GetParam().drawn, y / GetParam().drawn))
                << x << "," << y;
    EXPECT_EQ(canvas.Count(canvas.All(), kPaper), 40 * 40 - 20 * 20);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpriteStretch,
                         ::testing::Values(StretchCase{"SameSize", 20, 1, 1},
                                           StretchCase{"TenDoubles", 10, 1, 2},
                                           StretchCase{"FortyHalves", 40, 2, 1}),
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

    EXPECT_EQ(canvas.Count(RECT{15, 15, 25, 25}, gdi::ToColorRef(0x00CC00)), 100);
    EXPECT_EQ(canvas.Count(canvas.All(), kPaper), 40 * 40 - 100);
}

TEST_F(SpriteBitmap, MaskedOnASmallerSpriteShowsTheTopLeftUnscaled)
{
    RegisterPattern(kImage, 40, 40, 1);
    RegisterSolid(kMask, 40, 40, 0xFFFFFF);
    sprite.DrawMaskedBitmap(&canvas.dc, kImage, kMask);

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(canvas.At(10 + x, 10 + y), Cell(x, y)) << x << "," << y;
    EXPECT_EQ(canvas.Count(canvas.All(), kPaper), 40 * 40 - 20 * 20);
}

// Outside a bitmap smaller than the sprite the destination stays as it was.
TEST_F(SpriteBitmap, MaskedBitmapsSmallerThanTheSpriteCoverOnlyThemselves)
{
    RegisterPattern(kImage, 8, 8, 1);
    RegisterSolid(kMask, 8, 8, 0xFFFFFF);
    sprite.DrawMaskedBitmap(&canvas.dc, kImage, kMask);

    EXPECT_EQ(canvas.At(10, 10), Cell(0, 0));
    EXPECT_EQ(canvas.At(17, 17), Cell(7, 7));
    EXPECT_EQ(canvas.Count(canvas.All(), kPaper), 40 * 40 - 8 * 8);
}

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
