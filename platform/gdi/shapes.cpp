// Rectangles, ellipses and arcs, fills and single pixels: the GDI calls look up their DC and
// draw through a painter over its target.

#include "platform/gdi/dc_state.h"
#include "platform/gdi/shape_rules.h"

#include <algorithm>
#include <vector>

namespace
{

using gdi::IntRect;
using gdi::Painter;
using gdi::Span;

// Boxes larger than this are not drawn; it keeps the exact integer arithmetic in range.
constexpr std::int64_t kMaxExtent = 1 << 24;

bool TooLarge(const IntRect& box)
{
    return box.width() > kMaxExtent || box.height() > kMaxExtent;
}

using RowRule = Span (*)(const IntRect& box, std::int64_t y);

// The rows of a shape from y0 - 1 to y1, worked out once for the outline test below. The rows
// are kept in a buffer of the thread's, reused from one shape to the next.
class RowTable
{
public:
    RowTable(std::vector<Span>& rows, RowRule rule, const IntRect& box, std::int64_t y0,
             std::int64_t y1)
        : m_y0(y0 - 1), m_rows(rows)
    {
        m_rows.clear();
        m_rows.reserve(static_cast<std::size_t>(y1 - y0 + 2));
        for (std::int64_t y = y0 - 1; y <= y1; ++y)
            m_rows.push_back(rule(box, y));
    }
    Span Row(std::int64_t y) const { return m_rows[static_cast<std::size_t>(y - m_y0)]; }
    // The pixels whose four neighbours all lie inside the shape too: what an outline of the
    // shape's edge pixels leaves for the brush.
    Span Core(std::int64_t y) const
    {
        Span s = Row(y);
        if (s.is_empty())
            return s;
        s.x0 += 1;
        s.x1 -= 1;
        return s.intersected(Row(y - 1)).intersected(Row(y + 1));
    }

private:
    std::int64_t m_y0;
    std::vector<Span>& m_rows;
};

struct RowBuffers
{
    std::vector<Span> outer, inner;
};

RowBuffers& ThreadRows()
{
    thread_local RowBuffers rows;
    return rows;
}

struct ShapeStyle
{
    bool pen;
    bool brush;
    int penWidth;
    std::uint32_t penColor;
    std::uint32_t brushColor;
    int rop2;
};

// A filled, outlined shape. The pen's outline is the shape's edge pixels, widened inwards for
// a pen wider than one pixel; the brush fills what lies inside it.
void DrawShape(Painter& painter, const IntRect& box, RowRule rule, const ShapeStyle& style)
{
    const std::int64_t y0 = std::max(box.top, painter.clip().top);
    const std::int64_t y1 = std::min(box.bottom, painter.clip().bottom);
    if (box.is_empty() || TooLarge(box) || y0 >= y1)
        return;
    RowBuffers& buffers = ThreadRows();
    const RowTable outer(buffers.outer, rule, box, y0, y1);
    const RowTable core(buffers.inner, rule, box.inflated(-(style.penWidth - 1)), y0, y1);
    for (std::int64_t y = y0; y < y1; ++y)
    {
        const Span span = outer.Row(y);
        if (span.is_empty())
            continue;
        const Span fill = style.pen ? core.Core(y).intersected(span) : span;
        if (style.brush)
            painter.mix_span(y, fill, style.brushColor, style.rop2);
        if (!style.pen)
            continue;
        if (fill.is_empty())
        {
            painter.mix_span(y, span, style.penColor, style.rop2);
            continue;
        }
        painter.mix_span(y, {span.x0, fill.x0 - 1}, style.penColor, style.rop2);
        painter.mix_span(y, {fill.x1 + 1, span.x1}, style.penColor, style.rop2);
    }
}

// The rows of an arc's band, less the hole, where the sweep holds the pixel's centre; T is the
// width of the sweep's arithmetic.
template <class T>
void StrokeArcRows(Painter& painter, const RowTable& band, const RowTable& hole, std::int64_t y0,
                   std::int64_t y1, const gdi::ArcSweep& sweep, std::uint32_t color, int rop2)
{
    for (std::int64_t y = y0; y < y1; ++y)
    {
        const Span span = band.Row(y);
        if (span.is_empty())
            continue;
        auto covers = [&](std::int64_t x) { return sweep.Contains<T>(2 * x + 1, 2 * y + 1); };
        painter.mix_span_where(y, span, hole.Core(y).intersected(span), color, rop2, covers);
    }
}

// The outline of the ellipse inscribed in the box, a pen of width w widened half outwards and
// half inwards, where the sweep holds the pixel's centre.
void DrawArc(Painter& painter, const IntRect& box, const gdi::ArcSweep& sweep, int penWidth,
             std::uint32_t color, int rop2)
{
    const IntRect outer = box.inflated((penWidth - 1) / 2);
    const IntRect inner = box.inflated(-(penWidth / 2));
    const IntRect& clip = painter.clip();
    const std::int64_t y0 = std::max(outer.top, clip.top);
    const std::int64_t y1 = std::min(outer.bottom, clip.bottom);
    if (box.is_empty() || TooLarge(box) || y0 >= y1)
        return;
    RowBuffers& buffers = ThreadRows();
    const RowTable band(buffers.outer, gdi::EllipseRow, outer, y0, y1);
    const RowTable hole(buffers.inner, gdi::EllipseRow, inner, y0, y1);
    // Pixel centres (2x + 1, 2y + 1) inside the clip stay within 2^30 of the origin.
    constexpr std::int64_t kNear = std::int64_t{1} << 29;
    const bool narrow = sweep.FitsInt64() && clip.left > -kNear && clip.right < kNear &&
                        clip.top > -kNear && clip.bottom < kNear;
    if (narrow)
        StrokeArcRows<std::int64_t>(painter, band, hole, y0, y1, sweep, color, rop2);
    else
        StrokeArcRows<__int128>(painter, band, hole, y0, y1, sweep, color, rop2);
}

BOOL DrawShapeOn(HDC hdc, const IntRect& box, RowRule rule)
{
    auto dc = gdi::detail::LookupDc(hdc);
    if (!dc)
        return FALSE;
    std::optional<Painter> painter = dc->MakePainter();
    if (!painter)
        return TRUE;
    const int penWidth = dc->pen->width * dc->Scale();
    const ShapeStyle style{dc->pen->style != PS_NULL,
                           !dc->brush->hollow,
                           penWidth,
                           gdi::ToPixel(dc->pen->color),
                           gdi::ToPixel(dc->brush->color),
                           dc->rop2};
    DrawShape(*painter, dc->ToDevice(box), rule, style);
    return TRUE;
}

} // namespace

// Rectangle: the box [left, right) x [top, bottom); the pen's 1-pixel outline on its edge
// pixels, the brush inside; an empty box draws nothing.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    return DrawShapeOn(hdc, IntRect::normalised(left, top, right, bottom), gdi::RectangleRow);
}

// Ellipse: the ellipse inscribed in [left, right) x [top, bottom), its outline on the pixels
// that touch the box's edges, symmetric about the box's centre both ways.
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    return DrawShapeOn(hdc, IntRect::normalised(left, top, right, bottom), gdi::EllipseRow);
}

// Arc: the outline Ellipse would draw for the box, counter-clockwise from the radial through
// the start point up to, not including, the radial through the end point; so arcs that share
// their ends join without gap or overlap, and equal radials draw the whole ellipse.
BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd)
{
    auto dc = gdi::detail::LookupDc(hdc);
    if (!dc)
        return FALSE;
    std::optional<Painter> painter = dc->MakePainter();
    if (!painter || dc->pen->style == PS_NULL)
        return TRUE;
    const IntRect box = dc->ToDevice(IntRect::normalised(left, top, right, bottom));
    const std::int64_t s2 = 2 * dc->ToDevice(1);
    const gdi::ArcSweep sweep(box, s2 * xStart, s2 * yStart, s2 * xEnd, s2 * yEnd);
    DrawArc(*painter, box, sweep, dc->pen->width * dc->Scale(), gdi::ToPixel(dc->pen->color),
            dc->rop2);
    return TRUE;
}

// FillRect: the brush over [left, right) x [top, bottom), whatever the mix mode.
int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr)
{
    auto dc = gdi::detail::LookupDc(hdc);
    auto brush = gdi::detail::LookupBrush(hbr);
    if (!dc || !brush || !lprc)
        return 0;
    std::optional<Painter> painter = dc->MakePainter();
    if (painter && !brush->hollow)
        painter->fill_rect(dc->ToDevice(IntRect::from(*lprc)), gdi::ToPixel(brush->color));
    return 1;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    auto dc = gdi::detail::LookupDc(hdc);
    const gdi::Surface* s = dc ? dc->Source() : nullptr;
    if (!s || !IntRect{0, 0, s->width, s->height}.contains(dc->ToDevice(x), dc->ToDevice(y)))
        return CLR_INVALID;
    // A logical pixel of a scaled DC reads its top left device pixel.
    return gdi::ToColorRef(
        s->At(static_cast<int>(dc->ToDevice(x)), static_cast<int>(dc->ToDevice(y))));
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    auto dc = gdi::detail::LookupDc(hdc);
    std::optional<Painter> painter = dc ? dc->MakePainter() : std::nullopt;
    const IntRect block = dc ? dc->ToDevice(IntRect{x, y, x + 1LL, y + 1LL}) : IntRect{};
    if (!painter || !painter->clip().contains(block.left, block.top))
        return CLR_INVALID;
    if (block.width() == 1)
        painter->set_pixel(x, y, gdi::ToPixel(color));
    else
        painter->fill_rect(block, gdi::ToPixel(color));
    return color & 0x00FFFFFF;
}
