// A one-pixel pen on a scaled DC draws the band that a round pen of the scale's width (rounded, at
// a fractional scale) leaves along the one-pixel outline of the device box, drawn in runs by row.
// Each case here draws a shape on a scaled DC and compares it with that rule worked out pixel by
// pixel: the outline's pixels from the ellipse's walk (or, for an arc, from the same arc with a
// one-pixel pen on a plain DC), widened by the pen, each covered pixel mixed once over the brush's
// shape.

#include "platform/gdi/ellipse_cache.h"
#include "platform/gdi/ellipse_rule.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr COLORREF kPaper = RGB(0x10, 0x20, 0x30);
constexpr COLORREF kPen = RGB(0xCC, 0x00, 0x00);
constexpr COLORREF kBrush = RGB(0xFA, 0xFA, 0xFA);
// The logical surface: boxes reach past each of its edges.
constexpr int kWidth = 40;
constexpr int kHeight = 32;

enum class Shape
{
    FilledEllipse,
    HollowEllipse,
    SameColourDisc,
    Arc,
};

struct OutlineCase
{
    Shape shape;
    gdi::DeviceScale scale;
    int rop2;
    RECT box;       // logical
    POINT from, to; // an arc's radial points, logical
};

void PrintTo(const OutlineCase& c, std::ostream* os)
{
    static const char* const kNames[] = {"filled ellipse", "hollow ellipse", "one-colour disc",
                                         "arc"};
    *os << kNames[static_cast<int>(c.shape)] << " at scale " << c.scale << ", mode " << c.rop2
        << ", box (" << c.box.left << ", " << c.box.top << ", " << c.box.right << ", "
        << c.box.bottom << ")";
}

// Whether a round pen of width w about a pixel covers the pixel (dx, dy) from it: its centre in
// the disc of diameter w about the pixel's centre, or its lower right corner for an even width.
bool PenCovers(int w, int dx, int dy)
{
    const int c = w % 2 == 0 ? 1 : 0;
    if (dx < -(w / 2) || dx > (w - 1) / 2 || dy < -(w / 2) || dy > (w - 1) / 2)
        return false;
    return (2 * dx + c) * (2 * dx + c) + (2 * dy + c) * (2 * dy + c) <= w * w;
}

// The box a pen's outline is drawn on at the scale: the logical box's edges at their scaled
// places, drawn in so that a pen of the scale's width, rounded, lies inside them.
gdi::IntRect DeviceOutlineBox(const RECT& r, gdi::DeviceScale scale)
{
    const int k = scale.Rounded();
    const int before = k / 2, after = k - 1 - k / 2;
    const gdi::IntRect d = scale.ToDevice(gdi::IntRect::From(r));
    return {d.left + before, d.top + before, d.right - after, d.bottom - after};
}

// The surface's device size at the scale.
int DeviceSize(int logical, gdi::DeviceScale scale)
{
    return static_cast<int>(scale.ToDevice(logical));
}

// The outline pixels of the case's device box, in device coordinates.
std::vector<POINT> OutlinePixels(const OutlineCase& c, const gdi::IntRect& box)
{
    std::vector<POINT> out;
    const std::int64_t w = box.Width(), h = box.Height();
    if (c.shape != Shape::Arc)
    {
        std::vector<gdi::EllipsePoint> points;
        gdi::EllipseOutline(w, h, points);
        for (const gdi::EllipsePoint& p : points)
            out.push_back({static_cast<LONG>(box.left + (p.x + w - 1) / 2),
                           static_cast<LONG>(box.top + (h - 1 - p.y) / 2)});
        return out;
    }
    // The one-pixel arc on a plain DC, on a surface that holds the whole box.
    const gdi::IntRect area = box.Inflated(1);
    auto marks = std::make_shared<gdi::Surface>(static_cast<int>(area.Width()),
                                                static_cast<int>(area.Height()), 0);
    HDC dc = gdi::CreateSurfaceDC(marks);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc, pen);
    const auto dx = static_cast<int>(-area.left), dy = static_cast<int>(-area.top);
    const auto device = [&](LONG v) { return static_cast<int>(c.scale.ToDevice(v)); };
    Arc(dc, static_cast<int>(box.left) + dx, static_cast<int>(box.top) + dy,
        static_cast<int>(box.right) + dx, static_cast<int>(box.bottom) + dy, device(c.from.x) + dx,
        device(c.from.y) + dy, device(c.to.x) + dx, device(c.to.y) + dy);
    SelectObject(dc, old);
    DeleteObject(pen);
    DeleteDC(dc);
    for (int y = 0; y < marks->height; ++y)
        for (int x = 0; x < marks->width; ++x)
            if (marks->At(x, y) != 0)
                out.push_back({x - dx, y - dy});
    return out;
}

// The rule, pixel by pixel, on a surface of the scaled DC's device size.
gdi::Surface Expected(const OutlineCase& c)
{
    const int k = c.scale.Rounded();
    gdi::Surface s(DeviceSize(kWidth, c.scale), DeviceSize(kHeight, c.scale), gdi::ToPixel(kPaper));
    const gdi::IntRect box = DeviceOutlineBox(c.box, c.scale);
    auto mix = [&](std::int64_t x, std::int64_t y, COLORREF colour) {
        if (x >= 0 && y >= 0 && x < s.width && y < s.height)
        {
            std::uint32_t& px = s.Row(static_cast<int>(y))[x];
            px = gdi::MixPen(c.rop2, gdi::ToPixel(colour), px);
        }
    };
    const COLORREF brush = c.shape == Shape::SameColourDisc ? kPen : kBrush;
    if (c.shape == Shape::FilledEllipse || c.shape == Shape::SameColourDisc)
    {
        std::vector<gdi::EllipseRow> rows;
        gdi::EllipseRows(box.Width(), box.Height(), 0, box.Height(), rows);
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::int64_t x = rows[i].shape.left; x < rows[i].shape.right; ++x)
                mix(box.left + x, box.top + static_cast<std::int64_t>(i), brush);
    }
    std::vector<bool> covered(s.pixels.size(), false);
    for (const POINT& p : OutlinePixels(c, box))
        for (int dy = -k; dy <= k; ++dy)
            for (int dx = -k; dx <= k; ++dx)
            {
                const int x = p.x + dx, y = p.y + dy;
                if (PenCovers(k, dx, dy) && x >= 0 && y >= 0 && x < s.width && y < s.height)
                    covered[static_cast<std::size_t>(y) * s.width + x] = true;
            }
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (covered[static_cast<std::size_t>(y) * s.width + x])
                mix(x, y, kPen);
    return s;
}

// The case drawn by the GDI on a scaled DC.
gdi::Surface Drawn(const OutlineCase& c)
{
    auto surface = std::make_shared<gdi::Surface>(
        DeviceSize(kWidth, c.scale), DeviceSize(kHeight, c.scale), gdi::ToPixel(kPaper));
    surface->scale = c.scale;
    HDC dc = gdi::CreateSurfaceDC(surface);
    HPEN pen = CreatePen(PS_SOLID, 1, kPen);
    HBRUSH brush = c.shape == Shape::HollowEllipse
                       ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                       : CreateSolidBrush(c.shape == Shape::SameColourDisc ? kPen : kBrush);
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
    SetROP2(dc, c.rop2);
    const RECT& b = c.box;
    if (c.shape == Shape::Arc)
        Arc(dc, b.left, b.top, b.right, b.bottom, c.from.x, c.from.y, c.to.x, c.to.y);
    else
        Ellipse(dc, b.left, b.top, b.right, b.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteDC(dc);
    return std::move(*surface);
}

class ScaledOutlineTest : public ::testing::TestWithParam<OutlineCase>
{
};

TEST_P(ScaledOutlineTest, IsTheRoundPenOfTheScalesWidthAlongTheDeviceOutline)
{
    const gdi::Surface drawn = Drawn(GetParam()), expected = Expected(GetParam());
    ASSERT_EQ(drawn.pixels.size(), expected.pixels.size());
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
            ASSERT_EQ(drawn.At(x, y), expected.At(x, y))
                << "at device pixel (" << x << ", " << y << ")";
}

// The game's shapes (a ring's quarter, a target, the ball), boxes of odd and even sizes and
// random ones, many of them reaching past an edge of the surface, at scales 1 to 4 and the
// fractional 1.25, 1.5, 1.75 and 2.5, in the copy mode and in a mode that reads the destination.
std::vector<OutlineCase> Cases()
{
    std::vector<OutlineCase> out;
    const RECT fixed[] = {{5, 5, 25, 25},  {2, 3, 30, 14},   {10, 8, 13, 11},
                          {-6, -4, 12, 9}, {30, 20, 47, 39}, {1, 1, 4, 29}};
    std::mt19937 random(18);
    auto between = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    std::vector<RECT> boxes(std::begin(fixed), std::end(fixed));
    for (int i = 0; i < 10; ++i)
    {
        const int l = between(-10, kWidth - 4), t = between(-10, kHeight - 4);
        boxes.push_back({l, t, l + between(3, 30), t + between(3, 26)});
    }
    const gdi::DeviceScale scales[] = {1,
                                       2,
                                       3,
                                       4,
                                       gdi::DeviceScale::FromQuarters(5),
                                       gdi::DeviceScale::FromQuarters(6),
                                       gdi::DeviceScale::FromQuarters(7),
                                       gdi::DeviceScale::FromQuarters(10)};
    for (const gdi::DeviceScale k : scales)
        for (int rop2 : {R2_COPYPEN, R2_XORPEN})
            for (const RECT& b : boxes)
            {
                for (Shape s : {Shape::FilledEllipse, Shape::HollowEllipse, Shape::SameColourDisc})
                    out.push_back({s, k, rop2, b, {}, {}});
                // A quarter from the right to the top, as a ring's first, and a random arc.
                const POINT right{b.right, (b.top + b.bottom) / 2},
                    top{(b.left + b.right) / 2, b.top};
                out.push_back({Shape::Arc, k, rop2, b, right, top});
                out.push_back({Shape::Arc,
                               k,
                               rop2,
                               b,
                               {between(-20, 60), between(-20, 50)},
                               {between(-20, 60), between(-20, 50)}});
            }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScaledOutlineTest, ::testing::ValuesIn(Cases()));

} // namespace
