// A DC at a fractional scale (1.25, 1.5, 1.75, 2.5) puts each logical edge at its scaled place
// rounded half up: logical boxes side by side tile the device without gaps or overlaps, a
// one-pixel pen is the scale rounded wide along the mapped box, text is drawn in the face at the
// scaled size, and bitmaps keep the device's resolution. Metrics stay in logical pixels.

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "tests/platform/gdi/scaled_board.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using gdi::DeviceScale;

using scaled_board::BackBuffer;
using scaled_board::Board;
using scaled_board::kBrush;
using scaled_board::kFace;
using scaled_board::kInk;
using scaled_board::kPaper;
using scaled_board::kPen;

constexpr DeviceScale Quarters(int q)
{
    return DeviceScale::FromQuarters(q);
}

// A colour of its own for each logical pixel.
COLORREF CellColour(std::int64_t x, std::int64_t y)
{
    return RGB(static_cast<int>(x * 7 % 256), static_cast<int>(y * 11 % 256), 0x40);
}

gdi::Surface InkOf(const gdi::Surface& s, gdi::IntRect* where = nullptr)
{
    std::int64_t l = s.width, t = s.height, r = 0, b = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.At(x, y) != gdi::ToPixel(kPaper))
            {
                l = std::min<std::int64_t>(l, x), t = std::min<std::int64_t>(t, y);
                r = std::max<std::int64_t>(r, x + 1), b = std::max<std::int64_t>(b, y + 1);
            }
    if (where)
        *where = {l, t, r, b};
    if (r <= l)
        return {};
    gdi::Surface out(static_cast<int>(r - l), static_cast<int>(b - t));
    for (std::int64_t y = t; y < b; ++y)
        for (std::int64_t x = l; x < r; ++x)
            out.Row(static_cast<int>(y - t))[x - l] =
                s.At(static_cast<int>(x), static_cast<int>(y));
    return out;
}

bool SamePixels(const gdi::Surface& a, const gdi::Surface& b)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

TEST(DeviceScale, PutsEachLogicalEdgeAtItsScaledPlaceRoundedHalfUp)
{
    const struct
    {
        DeviceScale scale;
        std::int64_t logical, device;
    } cases[] = {{Quarters(6), 481, 722},
                 {Quarters(6), 440, 660},
                 {Quarters(6), 1, 2},
                 {Quarters(6), 3, 5},
                 {Quarters(6), -1, -1},
                 {Quarters(6), -3, -4},
                 {Quarters(5), 2, 3},
                 {Quarters(5), 481, 601},
                 {Quarters(7), 481, 842},
                 {Quarters(7), 2, 4},
                 {3, 7, 21},
                 {3, -7, -21}};
    for (const auto& c : cases)
        EXPECT_EQ(c.scale.ToDevice(c.logical), c.device) << c.scale << " of " << c.logical;
}

// Every quarter step from 1 to 4: each logical pixel owns at least one device pixel, the spans
// follow each other without gaps, each device pixel maps back to the logical pixel whose span
// holds it, and a whole scale is plain multiplication.
TEST(DeviceScale, TilesTheDeviceAndMapsEachDevicePixelBackToItsLogicalOne)
{
    for (int q = 4; q <= 16; ++q)
    {
        const DeviceScale s = Quarters(q);
        for (std::int64_t v = -40; v < 40; ++v)
        {
            const std::int64_t from = s.ToDevice(v), to = s.ToDevice(v + 1);
            ASSERT_GE(to - from, 1) << s << " at " << v;
            ASSERT_LE(to - from, (q + 3) / 4) << s << " at " << v;
            for (std::int64_t d = from; d < to; ++d)
                ASSERT_EQ(s.ToLogical(d), v) << s << ", device pixel " << d;
            if (s.IsWhole())
            {
                ASSERT_EQ(from, v * (q / 4));
            }
        }
    }
}

TEST(DeviceScale, SaysItsValueAsADecimal)
{
    EXPECT_EQ(Quarters(4).Text(), "1");
    EXPECT_EQ(Quarters(5).Text(), "1.25");
    EXPECT_EQ(Quarters(6).Text(), "1.5");
    EXPECT_EQ(Quarters(7).Text(), "1.75");
    EXPECT_EQ(Quarters(16).Text(), "4");
    EXPECT_EQ(Quarters(6).Dpi(), 144);
    EXPECT_EQ(Quarters(5).Rounded(), 1);
    EXPECT_EQ(Quarters(6).Rounded(), 2);
    EXPECT_EQ(Quarters(10).Rounded(), 3);
}

class FractionalScale : public ::testing::TestWithParam<int>
{
protected:
    DeviceScale Scale() const { return Quarters(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Quarters, FractionalScale, ::testing::Values(5, 6, 7, 10),
                         [](const auto& row) { return "Quarters" + std::to_string(row.param); });

// One fill, and one SetPixel, per logical pixel: every device pixel takes the colour of the
// logical pixel it maps back to, so neighbouring boxes neither leave a gap nor overlap.
TEST_P(FractionalScale, FillsAndPixelsOfNeighbouringCellsTileTheDevice)
{
    constexpr int kW = 13, kH = 9;
    for (const bool byPixel : {false, true})
    {
        Board board(kW, kH, Scale());
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
            {
                if (byPixel)
                {
                    SetPixel(board.dc(), x, y, CellColour(x, y));
                    continue;
                }
                HBRUSH b = CreateSolidBrush(CellColour(x, y));
                const RECT r{x, y, x + 1, y + 1};
                FillRect(board.dc(), &r, b);
                DeleteObject(b);
            }
        const gdi::Surface& s = board.pixels();
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                ASSERT_EQ(s.At(x, y),
                          gdi::ToPixel(CellColour(Scale().ToLogical(x), Scale().ToLogical(y))))
                    << (byPixel ? "SetPixel" : "FillRect") << ", device pixel (" << x << ", " << y
                    << ")";
        // A logical pixel reads its own colour back.
        EXPECT_EQ(GetPixel(board.dc(), 5, 4), CellColour(5, 4));
        EXPECT_EQ(GetPixel(board.dc(), kW - 1, kH - 1), CellColour(kW - 1, kH - 1));
        EXPECT_EQ(GetPixel(board.dc(), kW, 0), CLR_INVALID);
    }
}

// A one-pixel pen's rectangle: the mapped box, its outline the scale rounded wide inside it (the
// edge pixels' device pixels, which are as wide or narrower, and at 1.25 a second device pixel of
// an edge lies under the brush), the brush within.
TEST_P(FractionalScale, DrawsARectangleOnTheMappedBoxWithAPenOfTheScaleRounded)
{
    const RECT boxes[] = {{2, 2, 9, 7}, {1, 3, 12, 4}, {3, 1, 6, 10}, {0, 0, 14, 11}};
    const DeviceScale s = Scale();
    const std::int64_t w = s.Rounded();
    for (const RECT& r : boxes)
    {
        Board board(14, 11, s);
        board.UsePenBrush(1);
        Rectangle(board.dc(), r.left, r.top, r.right, r.bottom);
        const gdi::IntRect box = s.ToDevice(gdi::IntRect::From(r));
        const gdi::Surface& px = board.pixels();
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x)
            {
                COLORREF want = kPaper;
                const bool nearX = x < box.left + w || x >= box.right - w;
                const bool nearY = y < box.top + w || y >= box.bottom - w;
                if (box.Contains(x, y))
                    want = nearX || nearY ? kPen : kBrush;
                // A pen three or more wide rounds the box's outer corners off.
                if (w >= 3 && nearX && nearY && px.At(x, y) == gdi::ToPixel(kPaper))
                    continue;
                ASSERT_EQ(px.At(x, y), gdi::ToPixel(want))
                    << "box (" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom
                    << "), device pixel (" << x << ", " << y << ")";
            }
    }
}

// An ellipse fills its mapped box to the edges, symmetrically, with the pen's band round the
// brush.
TEST_P(FractionalScale, DrawsAnEllipseInTheMappedBox)
{
    const DeviceScale s = Scale();
    Board board(24, 18, s);
    board.UsePenBrush(1);
    Ellipse(board.dc(), 3, 2, 21, 17);
    gdi::IntRect ink;
    InkOf(board.pixels(), &ink);
    EXPECT_EQ(ink.left, s.ToDevice(3));
    EXPECT_EQ(ink.top, s.ToDevice(2));
    EXPECT_EQ(ink.right, s.ToDevice(21));
    EXPECT_EQ(ink.bottom, s.ToDevice(17));
    const std::int64_t cx = (ink.left + ink.right) / 2, cy = (ink.top + ink.bottom) / 2;
    EXPECT_EQ(board.At(cx, cy), gdi::ToPixel(kBrush));
    EXPECT_EQ(board.At(ink.left, cy), gdi::ToPixel(kPen));
    EXPECT_EQ(board.At(ink.right - 1, cy), gdi::ToPixel(kPen));
    EXPECT_EQ(board.At(cx, ink.top), gdi::ToPixel(kPen));
    EXPECT_EQ(board.At(cx, ink.bottom - 1), gdi::ToPixel(kPen));
    EXPECT_EQ(board.At(ink.left + s.Rounded() + 1, cy), gdi::ToPixel(kBrush));
}

// Text is drawn in the face at the em times the scale, rounded, not the logical glyphs
// enlarged, and measured in logical pixels as at scale 1.
TEST_P(FractionalScale, DrawsGlyphsOfTheFaceAtTheScaledSizeAndMeasuresInLogicalPixels)
{
    const DeviceScale s = Scale();
    Board scaled(40, 30, s), plain(80, 60, 1), one(40, 30, 1);
    scaled.UseFont(-16);
    plain.UseFont(-static_cast<int>(s.ToDevice(16)));
    one.UseFont(-16);
    RECT r{4, 3, 36, 27};
    RECT rPlain{static_cast<LONG>(s.ToDevice(4)), static_cast<LONG>(s.ToDevice(3)), 80, 60};
    const UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    DrawText(scaled.dc(), "開", -1, &r, format);
    DrawText(plain.dc(), "開", -1, &rPlain, format);
    gdi::IntRect where;
    const gdi::Surface ink = InkOf(scaled.pixels(), &where);
    ASSERT_GT(ink.width, 0);
    EXPECT_TRUE(SamePixels(ink, InkOf(plain.pixels())));
    EXPECT_TRUE(s.ToDevice(gdi::IntRect::From(r)).Contains(where.left, where.top));

    const char text[] = "Stage1/5 開始";
    SIZE sizeScaled{}, sizeOne{};
    ASSERT_TRUE(GetTextExtentPoint32(scaled.dc(), text, int(std::strlen(text)), &sizeScaled));
    ASSERT_TRUE(GetTextExtentPoint32(one.dc(), text, int(std::strlen(text)), &sizeOne));
    EXPECT_EQ(sizeScaled.cx, sizeOne.cx);
    EXPECT_EQ(sizeScaled.cy, sizeOne.cy);
}

TEST_P(FractionalScale, IsADeviceOfItsDensityWhosePointSizedFontsKeepTheirLogicalHeight)
{
    Board board(10, 10, Scale());
    EXPECT_EQ(GetDeviceCaps(board.dc(), LOGPIXELSY), 24 * GetParam());
    CDC cdc;
    cdc.Attach(board.dc());
    for (const int tenths : {90, 120, 200})
    {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(tenths, kFace, &cdc));
        LOGFONT lf{};
        font.GetLogFont(&lf);
        EXPECT_EQ(lf.lfHeight, -(tenths * 96 / 720)) << tenths << " tenths of a point";
    }
    cdc.Detach();
    // A device point maps back to the logical pixel whose span holds it, mirrored left of 0.
    POINT p[] = {{static_cast<LONG>(Scale().ToDevice(7)), 0},
                 {static_cast<LONG>(Scale().ToDevice(8)) - 1, 0},
                 {-static_cast<LONG>(Scale().ToDevice(7)), 0}};
    ASSERT_TRUE(DPtoLP(board.dc(), p, 3));
    EXPECT_EQ(p[0].x, 7);
    EXPECT_EQ(p[1].x, 7);
    EXPECT_EQ(p[2].x, -7);
}

// A back buffer made compatible with the window keeps its scale: what is drawn there and copied
// to the same place is what drawing on the window directly gives, and a copy elsewhere is one to
// one, as long as the destination's mapped block.
TEST_P(FractionalScale, BlitsACompatibleBitmapOneToOne)
{
    const DeviceScale s = Scale();
    Board window(30, 20, s), direct(30, 20, s);
    BackBuffer buffer(window.dc(), 30, 20);
    HDC mem = buffer.dc();
    HBITMAP bmp = buffer.bitmap();
    ASSERT_NE(bmp, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObject(bmp, sizeof info, &info), int(sizeof info));
    EXPECT_EQ(info.bmWidth, 30);
    EXPECT_EQ(info.bmHeight, 20);
    EXPECT_EQ(gdi::GetBitmapSurface(bmp)->width, s.ToDevice(30));
    EXPECT_EQ(gdi::GetBitmapSurface(bmp)->height, s.ToDevice(20));

    const RECT all{0, 0, 30, 20};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Ellipse(mem, 6, 4, 24, 16);
    BitBlt(window.dc(), 5, 3, 20, 14, mem, 5, 3, SRCCOPY);

    direct.UsePenBrush(1);
    const RECT block{5, 3, 25, 17};
    FillRect(direct.dc(), &block, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Ellipse(direct.dc(), 6, 4, 24, 16);
    EXPECT_TRUE(SamePixels(window.pixels(), direct.pixels()));

    // Copied one logical pixel to the right: every device row of the block is the source's row,
    // shifted, with nothing stretched.
    Board moved(30, 20, s);
    BitBlt(moved.dc(), 6, 3, 20, 14, mem, 5, 3, SRCCOPY);
    const std::int64_t dx = s.ToDevice(6), sx = s.ToDevice(5);
    const std::int64_t w = s.ToDevice(26) - dx;
    const gdi::Surface& from = *gdi::GetBitmapSurface(bmp);
    for (std::int64_t y = s.ToDevice(3); y < s.ToDevice(17); ++y)
        for (std::int64_t i = 0; i < w; ++i)
            ASSERT_EQ(moved.At(dx + i, y), from.At(static_cast<int>(sx + i), static_cast<int>(y)))
                << "device pixel (" << dx + i << ", " << y << ")";
    EXPECT_EQ(moved.At(dx - 1, s.ToDevice(3)), gdi::ToPixel(kPaper));
    EXPECT_EQ(moved.At(dx + w, s.ToDevice(3)), gdi::ToPixel(kPaper));
}

// A bitmap made at scale 1 (a loaded image) is stretched onto exactly the destination's mapped
// block, as StretchBlt stretches it there on plain DCs.
TEST_P(FractionalScale, StretchesAnUnscaledBitmapOntoTheMappedBlock)
{
    const DeviceScale s = Scale();
    Board one(9, 7, 1), scaled(16, 12, s),
        plain(static_cast<int>(s.ToDevice(16)), static_cast<int>(s.ToDevice(12)), 1);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            SetPixel(one.dc(), x, y, CellColour(x, y));
    BitBlt(scaled.dc(), 3, 2, 9, 7, one.dc(), 0, 0, SRCCOPY);
    const gdi::IntRect to = s.ToDevice(gdi::IntRect{3, 2, 12, 9});
    StretchBlt(plain.dc(), static_cast<int>(to.left), static_cast<int>(to.top),
               static_cast<int>(to.Width()), static_cast<int>(to.Height()), one.dc(), 0, 0, 9, 7,
               SRCCOPY);
    EXPECT_TRUE(SamePixels(scaled.pixels(), plain.pixels()));
}

} // namespace
