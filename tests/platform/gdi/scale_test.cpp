// A DC on a scaled surface draws at the device's resolution: a logical call paints what the same
// call with every coordinate and pen width multiplied by the scale paints on an unscaled DC, not
// the unscaled picture enlarged. Metrics, bitmap sizes and fonts stay in logical pixels.

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "tests/platform/gdi/scaled_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using scaled_board::BackBuffer;
using scaled_board::Board;
using scaled_board::kBrush;
using scaled_board::kFace;
using scaled_board::kInk;
using scaled_board::kPaper;
using scaled_board::kPen;

// The picture enlarged by pixel doubling: what a scaled window would show if it only enlarged
// the unscaled picture.
gdi::Surface Enlarged(const gdi::Surface& s, int k)
{
    gdi::Surface out(s.width * k, s.height * k);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.Row(y)[x] = s.At(x / k, y / k);
    return out;
}

// The pixels of the surface that are not the paper, cut out to their bounding box.
gdi::Surface InkOf(const gdi::Surface& s)
{
    int l = s.width, t = s.height, r = 0, b = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.At(x, y) != gdi::ToPixel(kPaper))
            {
                l = std::min(l, x), t = std::min(t, y);
                r = std::max(r, x + 1), b = std::max(b, y + 1);
            }
    if (r <= l)
        return {};
    gdi::Surface out(r - l, b - t);
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x)
            out.Row(y - t)[x - l] = s.At(x, y);
    return out;
}

void Blacken(HDC dc, RECT r)
{
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// Every pen pixel of the board grown to a k by k block, k / 2 up and to the left of it.
void GrowPenPixels(Board& board, int k)
{
    std::vector<POINT> pen;
    const gdi::Surface& s = board.pixels();
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.At(x, y) == gdi::ToPixel(kPen))
                pen.push_back({x, y});
    for (const POINT& p : pen)
        for (int dy = 0; dy < k; ++dy)
            for (int dx = 0; dx < k; ++dx)
                SetPixel(board.dc(), p.x - k / 2 + dx, p.y - k / 2 + dy, kPen);
}

// The w by h pixels of s from (x, y).
gdi::Surface Cut(const gdi::Surface& s, int x, int y, int w, int h)
{
    gdi::Surface out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            out.Row(j)[i] = s.At(x + i, y + j);
    return out;
}

bool SamePixels(const gdi::Surface& a, const gdi::Surface& b)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// A drawing call with its coordinates multiplied by k and moved by o; a shape's box is then drawn
// in by lo at its top left and hi at its bottom right (the pen's outline box of a scaled DC). A
// one-pixel curve at scale k is its one-pixel outline on that box with every pixel grown to a k by
// k block, which a pen k wide of its own no longer is (it is dragged along the curve).
struct ShapeCase
{
    const char* name;
    int penWidth;
    std::function<void(HDC dc, int k, int o, int lo, int hi)> draw;
    bool blocks = false;
};

const ShapeCase kShapes[] = {
    {"Rectangle", 1,
     [](HDC dc, int k, int o, int lo, int hi) {
         Rectangle(dc, 3 * k + o + lo, 2 * k + o + lo, 17 * k + o - hi, 11 * k + o - hi);
     }},
    {"WidePenRectangle", 3,
     [](HDC dc, int k, int o, int lo, int hi) {
         Rectangle(dc, 2 * k + o + lo, 3 * k + o + lo, 19 * k + o - hi, 13 * k + o - hi);
     }},
    {"Ellipse", 1,
     [](HDC dc, int k, int o, int lo, int hi) {
         Ellipse(dc, 2 * k + o + lo, 1 * k + o + lo, 13 * k + o - hi, 10 * k + o - hi);
     },
     true},
    {"WidePenEllipse", 3,
     [](HDC dc, int k, int o, int lo, int hi) {
         Ellipse(dc, 1 * k + o + lo, 2 * k + o + lo, 20 * k + o - hi, 15 * k + o - hi);
     }},
    {"EllipseOffTheEdge", 1,
     [](HDC dc, int k, int o, int lo, int hi) {
         Ellipse(dc, -5 * k + o + lo, -3 * k + o + lo, 9 * k + o - hi, 8 * k + o - hi);
     },
     true},
    {"QuarterArc", 1,
     [](HDC dc, int k, int o, int lo, int hi) {
         Arc(dc, 2 * k + o + lo, 2 * k + o + lo, 18 * k + o - hi, 14 * k + o - hi, 18 * k + o,
             8 * k + o, 10 * k + o, 2 * k + o);
     },
     true},
    {"WidePenArc", 4,
     [](HDC dc, int k, int o, int lo, int hi) {
         Arc(dc, 3 * k + o + lo, 3 * k + o + lo, 17 * k + o - hi, 13 * k + o - hi, 3 * k + o,
             8 * k + o, 17 * k + o, 9 * k + o);
     }},
    {"FillRect", 1,
     [](HDC dc, int k, int o, int, int) {
         HBRUSH b = CreateSolidBrush(kPen);
         RECT r{4 * k + o, 3 * k + o, 9 * k + o, 12 * k + o};
         FillRect(dc, &r, b);
         DeleteObject(b);
     }},
    {"SetPixel", 1,
     [](HDC dc, int k, int o, int, int) {
         // One logical pixel is a k by k block of device pixels.
         for (int dy = 0; dy < k; ++dy)
             for (int dx = 0; dx < k; ++dx)
                 SetPixel(dc, 7 * k + o + dx, 5 * k + o + dy, kPen);
     }},
};

struct ScaledShape
{
    ShapeCase shape;
    int scale;
};

void PrintTo(const ScaledShape& s, std::ostream* os)
{
    *os << s.shape.name << " at scale " << s.scale;
}

class ScaledShapeTest : public ::testing::TestWithParam<ScaledShape>
{
};

TEST_P(ScaledShapeTest, DrawsTheUnscaledCallOnTheMultipliedOutlineBox)
{
    const auto& [shape, k] = GetParam();
    Board scaled(22, 16, k);
    scaled.UsePenBrush(shape.penWidth);
    shape.draw(scaled.dc(), 1, 0, 0, 0);
    if (!shape.blocks)
    {
        Board plain(22 * k, 16 * k, 1);
        plain.UsePenBrush(shape.penWidth * k);
        shape.draw(plain.dc(), k, 0, k / 2, k - 1 - k / 2);
        EXPECT_TRUE(SamePixels(scaled.pixels(), plain.pixels()));
        return;
    }
    // Drawn with a margin, so that blocks of outline pixels off the surface reach in.
    const int margin = 8 * k;
    Board plain(22 * k + 2 * margin, 16 * k + 2 * margin, 1);
    plain.UsePenBrush(1);
    shape.draw(plain.dc(), k, margin, k / 2, k - 1 - k / 2);
    GrowPenPixels(plain, k);
    EXPECT_TRUE(SamePixels(scaled.pixels(), Cut(plain.pixels(), margin, margin, 22 * k, 16 * k)));
}

std::vector<ScaledShape> ShapesAtScales()
{
    std::vector<ScaledShape> out;
    for (int k : {2, 3})
        for (const ShapeCase& s : kShapes)
            out.push_back({s, k});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScaledShapeTest, ::testing::ValuesIn(ShapesAtScales()),
                         [](const auto& row) {
                             return std::string(row.param.shape.name) + "AtScale" +
                                    std::to_string(row.param.scale);
                         });

TEST(ScaledDc, DrawsAnEllipsesEdgeAtTheDevicesResolutionNotEnlarged)
{
    Board one(16, 12, 1), two(16, 12, 2);
    one.UsePenBrush(1);
    two.UsePenBrush(1);
    Ellipse(one.dc(), 1, 1, 14, 11);
    Ellipse(two.dc(), 1, 1, 14, 11);
    // Same place and size, but the diagonal steps are finer than the doubled picture's.
    EXPECT_FALSE(SamePixels(two.pixels(), Enlarged(one.pixels(), 2)));
    EXPECT_EQ(InkOf(two.pixels()).width, 2 * InkOf(one.pixels()).width);
}

TEST(ScaledDc, DrawsGlyphsOfTheFaceAtTheScaledSize)
{
    // At scale 2 a 13-pixel font draws the 26-pixel face's glyph, not the 13-pixel one doubled.
    Board two(40, 30, 2), big(80, 60, 1), small(40, 30, 1);
    two.UseFont(-13);
    big.UseFont(-26);
    small.UseFont(-13);
    RECT r{4, 3, 36, 27};
    RECT rBig{8, 6, 72, 54};
    const UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    DrawText(two.dc(), "開", -1, &r, format);
    DrawText(big.dc(), "開", -1, &rBig, format);
    DrawText(small.dc(), "開", -1, &r, format);
    const gdi::Surface ink = InkOf(two.pixels());
    ASSERT_GT(ink.width, 0);
    EXPECT_TRUE(SamePixels(ink, InkOf(big.pixels())));
    EXPECT_FALSE(SamePixels(two.pixels(), Enlarged(small.pixels(), 2)));
}

TEST(ScaledDc, MeasuresTextInLogicalPixels)
{
    Board two(200, 40, 2), one(200, 40, 1);
    two.UseFont(-13);
    one.UseFont(-13);
    const char text[] = "Stage1/5 開始";
    SIZE s2{}, s1{};
    ASSERT_TRUE(GetTextExtentPoint32(two.dc(), text, int(std::strlen(text)), &s2));
    ASSERT_TRUE(GetTextExtentPoint32(one.dc(), text, int(std::strlen(text)), &s1));
    EXPECT_EQ(s2.cx, s1.cx);
    EXPECT_EQ(s2.cy, s1.cy);
    RECT c2{0, 0, 200, 40}, c1 = c2;
    DrawText(two.dc(), text, -1, &c2, DT_CALCRECT | DT_SINGLELINE);
    DrawText(one.dc(), text, -1, &c1, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(c2.right, c1.right);
    EXPECT_EQ(c2.bottom, c1.bottom);
}

TEST(ScaledDc, PointSizedFontsKeepTheirLogicalHeightOnAHighDensityDevice)
{
    Board two(10, 10, 2);
    EXPECT_EQ(GetDeviceCaps(two.dc(), LOGPIXELSY), 192);
    CDC cdc;
    cdc.Attach(two.dc());
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(200, kFace, &cdc));
    cdc.Detach();
    LOGFONT lf{};
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -26); // as at 96 dpi: 20 points, truncated
}

TEST(ScaledDc, CompatibleBitmapsKeepTheScaleAndBlitOneToOne)
{
    Board two(30, 20, 2), direct(30, 20, 2);
    BackBuffer buffer(two.dc(), 20, 14);
    HDC mem = buffer.dc();
    HBITMAP bmp = buffer.bitmap();
    ASSERT_NE(bmp, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObject(bmp, sizeof info, &info), int(sizeof info));
    EXPECT_EQ(info.bmWidth, 20);
    EXPECT_EQ(info.bmHeight, 14);
    EXPECT_EQ(gdi::GetBitmapSurface(bmp)->width, 40);
    EXPECT_EQ(gdi::GetBitmapSurface(bmp)->height, 28);

    Blacken(mem, {0, 0, 20, 14});
    Ellipse(mem, 1, 1, 19, 13);
    BitBlt(two.dc(), 5, 3, 20, 14, mem, 0, 0, SRCCOPY);

    // The same ellipse drawn on the window directly, over the same black block.
    direct.UsePenBrush(1);
    Blacken(direct.dc(), {5, 3, 25, 17});
    Ellipse(direct.dc(), 6, 4, 24, 16);
    EXPECT_TRUE(SamePixels(two.pixels(), direct.pixels()));
}

TEST(ScaledDc, LimitsACompatibleBitmapByItsDevicePixels)
{
    // 2^28 logical pixels, the most a bitmap may have at scale 1, are 2^30 device pixels here.
    Board two(4, 4, 2);
    EXPECT_EQ(CreateCompatibleBitmap(two.dc(), 1 << 14, 1 << 14), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(two.dc(), 1 << 30, 1 << 30), nullptr);
}

TEST(ScaledDc, EnlargesABitmapOfAnotherScaleWhenBlitting)
{
    // A 1x bitmap (a loaded image, say) on a 2x window: each of its pixels a 2 by 2 block.
    Board two(8, 6, 2), one(8, 6, 1);
    SetPixel(one.dc(), 2, 1, kPen);
    SetPixel(one.dc(), 5, 4, kInk);
    BitBlt(two.dc(), 0, 0, 8, 6, one.dc(), 0, 0, SRCCOPY);
    EXPECT_TRUE(SamePixels(two.pixels(), Enlarged(one.pixels(), 2)));
    EXPECT_EQ(GetPixel(two.dc(), 2, 1), kPen);
    EXPECT_EQ(GetPixel(two.dc(), 5, 4), kInk);
    EXPECT_EQ(GetPixel(two.dc(), 8, 0), CLR_INVALID);
}

} // namespace
