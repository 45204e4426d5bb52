// Rectangles, ellipses and arcs, fills and single pixels: the GDI calls look up their DC and
// draw through a painter over its target.

#include "platform/gdi/arc_rule.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/ellipse_cache.h"
#include "platform/gdi/ellipse_rule.h"
#include "platform/gdi/painter.h"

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
    return box.Width() > kMaxExtent || box.Height() > kMaxExtent;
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

// What a primitive works out, in buffers of the thread's kept from one primitive to the next.
struct Scratch
{
    std::vector<gdi::EllipseRow> rows;
    std::vector<std::uint8_t> mask;
};

Scratch& ThreadScratch()
{
    thread_local Scratch scratch;
    return scratch;
}

// The rows of the painter's clip that the box spans, [y0, y1).
bool ClippedRows(const Painter& painter, const IntRect& box, std::int64_t& y0, std::int64_t& y1)
{
    y0 = std::max(box.top, painter.Clip().top);
    y1 = std::min(box.bottom, painter.Clip().bottom);
    return !box.IsEmpty() && !TooLarge(box) && y0 < y1;
}

// A pen wider than one pixel is centred on the one-pixel outline: an edge pixel x grows to
// x - w/2 .. x + (w - 1)/2, the same on every side. Its corners are round: the outermost corner
// pixels are left out (one for widths 3 to 5; two and one in the two outermost rows for 6 and 7).
void DrawWideRectangle(Painter& painter, const IntRect& box, const ShapeStyle& style)
{
    const std::int64_t w = style.penWidth, out = w / 2, in = (w - 1) / 2;
    const IntRect outer{box.left - out, box.top - out, box.right + in, box.bottom + in};
    const IntRect hole{box.left + in + 1, box.top + in + 1, box.right - 1 - out,
                       box.bottom - 1 - out};
    std::int64_t y0, y1;
    if (!ClippedRows(painter, outer, y0, y1))
        return;
    const int cut0 = w >= 6 && w <= 7 ? 2 : w >= 3 && w <= 5 ? 1 : 0;
    const int cut1 = w >= 6 && w <= 7 ? 1 : 0;
    for (std::int64_t y = y0; y < y1; ++y)
    {
        const std::int64_t fromEdge = std::min(y - outer.top, outer.bottom - 1 - y);
        const std::int64_t cut = fromEdge == 0 ? cut0 : fromEdge == 1 ? cut1 : 0;
        const Span band{outer.left + cut, outer.right - cut};
        if (y < hole.top || y >= hole.bottom || hole.IsEmpty())
        {
            painter.MixSpan(y, band, style.penColor, style.rop2);
            continue;
        }
        if (style.brush)
            painter.MixSpan(y, {hole.left, hole.right}, style.brushColor, style.rop2);
        painter.MixSpan(y, {band.left, hole.left}, style.penColor, style.rop2);
        painter.MixSpan(y, {hole.right, band.right}, style.penColor, style.rop2);
    }
}

// Rectangle with a one-pixel pen: the outline on the box's edge pixels, the brush strictly
// inside; a 1 by 1 box draws nothing. With no pen the brush fills the box less its right
// column and bottom row.
void DrawRectangle(Painter& painter, const IntRect& box, const ShapeStyle& style)
{
    if (style.pen && style.penWidth > 1)
        return DrawWideRectangle(painter, box, style);
    if (!style.pen)
    {
        const IntRect fill{box.left, box.top, box.right - 1, box.bottom - 1};
        std::int64_t y0, y1;
        if (style.brush && ClippedRows(painter, fill, y0, y1))
            for (std::int64_t y = y0; y < y1; ++y)
                painter.MixSpan(y, {fill.left, fill.right}, style.brushColor, style.rop2);
        return;
    }
    std::int64_t y0, y1;
    if (!ClippedRows(painter, box, y0, y1) || (box.Width() == 1 && box.Height() == 1))
        return;
    // A filled box within the clip's columns in copy mode: each row stored straight into the
    // surface, as one run where the pen and brush are one colour.
    const IntRect& clip = painter.Clip();
    if (style.brush && style.rop2 == R2_COPYPEN && clip.left <= box.left && box.right <= clip.right)
    {
        const auto w = static_cast<std::size_t>(box.Width());
        for (std::int64_t y = y0; y < y1; ++y)
        {
            std::uint32_t* row = painter.Target().Row(static_cast<int>(y)) + box.left;
            if (y == box.top || y == box.bottom - 1 || w < 3 || style.brushColor == style.penColor)
            {
                const bool edge = y == box.top || y == box.bottom - 1 || w < 3;
                gdi::FillPixels(row, w, edge ? style.penColor : style.brushColor);
                continue;
            }
            row[0] = style.penColor;
            gdi::FillPixels(row + 1, w - 2, style.brushColor);
            row[w - 1] = style.penColor;
        }
        return;
    }
    for (std::int64_t y = y0; y < y1; ++y)
    {
        const Span row{box.left, box.right};
        if (y == box.top || y == box.bottom - 1)
        {
            painter.MixSpan(y, row, style.penColor, style.rop2);
            continue;
        }
        if (style.brush)
            painter.MixSpan(y, {row.left + 1, row.right - 1}, style.brushColor, style.rop2);
        painter.MixSpan(y, {row.left, row.left + 1}, style.penColor, style.rop2);
        if (row.Width() > 1)
            painter.MixSpan(y, {row.right - 1, row.right}, style.penColor, style.rop2);
    }
}

template <class Pixels>
void StampPen(Painter& painter, const IntRect& bounds, std::int64_t w, std::uint32_t color,
              int rop2, Scratch& scratch, Pixels&& forEachPixel);

// The ellipse's rows by1 to by2 - 1 of an outlined, filled box across whose columns the clip
// reaches, in copy mode: each row's pen, brush and pen runs stored straight into the surface.
// rows[i] is row first + i.
void StoreEllipseRows(Painter& painter, const IntRect& box, const ShapeStyle& style,
                      const gdi::EllipseRow* rows, std::int64_t first, std::int64_t by0,
                      std::int64_t by1)
{
    for (std::int64_t y = by0; y < by1; ++y)
    {
        const gdi::EllipseRow& r = rows[y - first];
        if (r.shape.IsEmpty())
            continue;
        std::uint32_t* row = painter.Target().Row(static_cast<int>(y)) + box.left;
        if (r.interior.IsEmpty() || style.brushColor == style.penColor)
        {
            const std::uint32_t c = r.interior.IsEmpty() ? style.penColor : style.brushColor;
            gdi::FillPixels(row + r.shape.left, static_cast<std::size_t>(r.shape.Width()), c);
            continue;
        }
        gdi::FillPixels(row + r.shape.left,
                        static_cast<std::size_t>(r.interior.left - r.shape.left), style.penColor);
        gdi::FillPixels(row + r.interior.left, static_cast<std::size_t>(r.interior.Width()),
                        style.brushColor);
        gdi::FillPixels(row + r.interior.right,
                        static_cast<std::size_t>(r.shape.right - r.interior.right), style.penColor);
    }
}

// The same rows through the painter, in any mode: the brush over the shape (only inside the
// outline in copy mode) and a one-pixel pen over the outline; with a wide pen only the brush.
void MixEllipseRows(Painter& painter, const IntRect& box, const ShapeStyle& style,
                    const gdi::EllipseRow* rows, std::int64_t first, std::int64_t by0,
                    std::int64_t by1)
{
    const bool thinPen = style.pen && style.penWidth <= 1;
    for (std::int64_t y = by0; y < by1; ++y)
    {
        const gdi::EllipseRow& r = rows[y - first];
        const Span shape = r.shape.Translated(box.left);
        const Span interior = r.interior.Translated(box.left);
        if (shape.IsEmpty())
            continue;
        if (!thinPen)
        {
            if (style.brush)
                painter.MixSpan(y, shape, style.brushColor, style.rop2);
            continue;
        }
        // A disc whose pen and brush are one colour is one run a row.
        if (style.brush && style.rop2 == R2_COPYPEN && style.brushColor == style.penColor)
        {
            painter.MixSpan(y, shape, style.brushColor, style.rop2);
            continue;
        }
        if (style.brush)
            painter.MixSpan(y, style.rop2 == R2_COPYPEN ? interior : shape, style.brushColor,
                            style.rop2);
        if (interior.IsEmpty())
        {
            painter.MixSpan(y, shape, style.penColor, style.rop2);
            continue;
        }
        painter.MixSpan(y, {shape.left, interior.left}, style.penColor, style.rop2);
        painter.MixSpan(y, {interior.right, shape.right}, style.penColor, style.rop2);
    }
}

// Ellipse: the brush fills the whole shape, outline included, and the pen is drawn over the
// outline, so under a mix mode the outline gets both. Boxes 2 or fewer pixels across are
// rectangles.
void DrawEllipse(Painter& painter, const IntRect& box, const ShapeStyle& style)
{
    if (box.Width() <= 2 || box.Height() <= 2)
        return DrawRectangle(painter, box, style);
    const bool wide = style.pen && style.penWidth > 1;
    std::int64_t y0, y1;
    if (!ClippedRows(painter, wide ? box.Inflated(style.penWidth) : box, y0, y1))
        return;
    Scratch& scratch = ThreadScratch();
    gdi::EllipseCache& cache = gdi::EllipseCache::ForThread();
    const std::int64_t w = box.Width(), h = box.Height();
    const std::int64_t by0 = std::max(y0, box.top), by1 = std::min(y1, box.bottom);
    // A kept box's rows all at once; another's only those drawn. rows[i] is row first + i.
    const gdi::EllipseRow* rows;
    std::int64_t first = box.top;
    if (gdi::EllipseCache::Keeps(w, h))
        rows = cache.Rows(w, h).data();
    else
    {
        gdi::EllipseRows(w, h, by0 - box.top, by1 - box.top, scratch.rows);
        rows = scratch.rows.data();
        first = by0;
    }
    const IntRect& clip = painter.Clip();
    if (style.pen && !wide && style.brush && style.rop2 == R2_COPYPEN && clip.left <= box.left &&
        box.right <= clip.right)
        return StoreEllipseRows(painter, box, style, rows, first, by0, by1);
    MixEllipseRows(painter, box, style, rows, first, by0, by1);
    if (!wide)
        return;
    // A wide pen is stamped along the one-pixel outline, over the brush.
    const std::vector<gdi::EllipsePoint>& outline = cache.Outline(w, h);
    StampPen(painter, box, style.penWidth, style.penColor, style.rop2, scratch, [&](auto&& paint) {
        for (const gdi::EllipsePoint& p : outline)
            paint(box.left + (p.x + w - 1) / 2, box.top + (h - 1 - p.y) / 2);
    });
}

// The index of the last of the n outline pixels before the radial; the last of all when none
// is. The pixels before a radial are a leading run of the order; at(i) is pixel i.
template <class At> std::size_t ArcEnd(std::size_t n, At&& at, gdi::ArcRadial radial)
{
    std::size_t lo = 0, hi = n;
    while (lo < hi)
    {
        const std::size_t mid = lo + (hi - lo) / 2;
        const gdi::EllipsePoint p = at(mid);
        if (gdi::BeforeRadial(p.x, p.y, radial))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo == 0 ? n - 1 : lo - 1;
}

// The pixels a round pen of width w covers about a pixel of the one-pixel line, row dy of it
// (-w/2 .. (w - 1)/2): those whose centres lie in the disc of diameter w about the pixel's
// centre (about its lower right corner for an even width), in doubled coordinates.
Span PenRow(std::int64_t w, std::int64_t dy)
{
    const std::int64_t c = w % 2 == 0 ? 1 : 0;
    auto inside = [&](std::int64_t dx) {
        return (2 * dx + c) * (2 * dx + c) + (2 * dy + c) * (2 * dy + c) <= w * w;
    };
    Span r{-(w / 2), (w - 1) / 2 + 1};
    while (!r.IsEmpty() && !inside(r.left))
        ++r.left;
    while (!r.IsEmpty() && !inside(r.right - 1))
        --r.right;
    return r;
}

// The pen of width w stamped on every pixel of the list, each covered pixel mixed once.
template <class Pixels>
void StampPen(Painter& painter, const IntRect& bounds, std::int64_t w, std::uint32_t color,
              int rop2, Scratch& scratch, Pixels&& forEachPixel)
{
    const std::int64_t lo = -(w / 2), hi = (w - 1) / 2;
    const IntRect area =
        IntRect{bounds.left + lo, bounds.top + lo, bounds.right + hi, bounds.bottom + hi}
            .Intersected(painter.Clip());
    if (area.IsEmpty())
        return;
    const std::int64_t aw = area.Width();
    std::vector<std::uint8_t>& mask = scratch.mask;
    mask.assign(static_cast<std::size_t>(aw * area.Height()), 0);
    forEachPixel([&](std::int64_t x, std::int64_t y) {
        for (std::int64_t dy = lo; dy <= hi; ++dy)
        {
            const std::int64_t py = y + dy;
            if (py < area.top || py >= area.bottom)
                continue;
            const Span r = PenRow(w, dy);
            const Span covered = r.Translated(x).Intersected({area.left, area.right});
            if (!covered.IsEmpty())
                std::fill_n(&mask[static_cast<std::size_t>((py - area.top) * aw + covered.left -
                                                           area.left)],
                            covered.Width(), std::uint8_t{1});
        }
    });
    for (std::int64_t y = area.top; y < area.bottom; ++y)
    {
        const std::uint8_t* row = &mask[static_cast<std::size_t>((y - area.top) * aw)];
        for (std::int64_t x = 0; x < aw; ++x)
        {
            if (!row[x])
                continue;
            std::int64_t end = x + 1;
            while (end < aw && row[end])
                ++end;
            painter.MixSpan(y, {area.left + x, area.left + end}, color, rop2);
            x = end;
        }
    }
}

// The outline pixels of a kept box from just after the first end to just before the last, in
// the order of the outline and wrapping past its end, stored without reading them; n counts the
// closing point (index painted, if any), which is left out.
void StoreArcPixels(gdi::Surface& surface, const IntRect& box, std::size_t first, std::size_t last,
                    std::size_t n, std::size_t painted, std::uint32_t color)
{
    const std::vector<gdi::EllipseCache::Pixel>& pixels =
        gdi::EllipseCache::ForThread().OutlinePixels(box.Width(), box.Height());
    std::uint32_t* const origin = surface.Row(static_cast<int>(box.top)) + box.left;
    const std::int64_t stride = surface.width;
    auto paintRun = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            origin[pixels[i].y * stride + pixels[i].x] = color;
    };
    const std::size_t begin = first + 1 == n ? 0 : first + 1;
    if (begin <= last)
        return paintRun(std::min(begin, painted), std::min(last, painted));
    paintRun(std::min(begin, painted), painted);
    paintRun(0, std::min(last, painted));
}

// Arc: the outline pixels strictly between the ends at the start and the end radial,
// counter-clockwise; when both ends are one pixel (the same radial, or radials closer than the
// pixels), the whole outline but that pixel.
void DrawArc(Painter& painter, const IntRect& box, gdi::ArcRadial start, gdi::ArcRadial end,
             int penWidth, std::uint32_t color, int rop2)
{
    std::int64_t y0, y1;
    if (!ClippedRows(painter, box.Inflated(penWidth), y0, y1) ||
        (box.Width() == 1 && box.Height() == 1))
        return;
    Scratch& scratch = ThreadScratch();
    const std::int64_t w = box.Width(), h = box.Height();
    const std::vector<gdi::EllipsePoint>& outline = gdi::EllipseCache::ForThread().Outline(w, h);
    // A pixel on the positive x axis (an odd height) opens the turn and stands again at its
    // end, as a corner below the axis: an end there, never painted itself.
    const bool closes = outline.front().y == 0;
    const std::size_t painted = outline.size(), n = painted + (closes ? 1 : 0);
    auto at = [&](std::size_t i) {
        return i < painted ? outline[i] : gdi::EllipsePoint{outline.front().x, -1};
    };
    const std::size_t first = ArcEnd(n, at, start), last = ArcEnd(n, at, end);
    // Pixel (X, Y) is column (X + w - 1) / 2 of the box, row (h - 1 - Y) / 2.
    auto forEachPixel = [&](auto&& paint) {
        // Wrapped by a compare rather than a division, which would chain every step.
        auto next = [n](std::size_t i) { return i + 1 == n ? 0 : i + 1; };
        for (std::size_t i = next(first); i != last; i = next(i))
            if (i < painted)
                paint(box.left + (outline[i].x + w - 1) / 2, box.top + (h - 1 - outline[i].y) / 2);
    };
    if (penWidth > 1)
        return StampPen(painter, box, penWidth, color, rop2, scratch, forEachPixel);
    const IntRect& clip = painter.Clip();
    gdi::Surface& surface = painter.Target();
    const gdi::PenMix mix(rop2, color);
    // A kept box inside the clip in copy mode: its pixels straight from the cache.
    if (rop2 == R2_COPYPEN && gdi::EllipseCache::Keeps(w, h) && clip.Contains(box.left, box.top) &&
        clip.Contains(box.right - 1, box.bottom - 1))
        return StoreArcPixels(surface, box, first, last, n, painted, color);
    // The copy mode only stores, without waiting for the pixel's old value.
    if (rop2 == R2_COPYPEN)
        return forEachPixel([&](std::int64_t x, std::int64_t y) {
            if (clip.Contains(x, y))
                surface.Row(static_cast<int>(y))[x] = color;
        });
    forEachPixel([&](std::int64_t x, std::int64_t y) {
        if (clip.Contains(x, y))
        {
            std::uint32_t& px = surface.Row(static_cast<int>(y))[x];
            px = mix(px);
        }
    });
}

BOOL DrawShapeOn(HDC hdc, const IntRect& box,
                 void (*draw)(Painter&, const IntRect&, const ShapeStyle&))
{
    auto dc = gdi::detail::LookupDc(hdc);
    if (!dc)
        return FALSE;
    std::optional<Painter> painter = gdi::PainterFor(*dc);
    if (!painter || TooLarge(dc->ToDevice(box)))
        return TRUE;
    const ShapeStyle style{dc->pen->style != PS_NULL,
                           !dc->brush->hollow,
                           std::max(dc->pen->width, 1) * dc->Scale(),
                           gdi::ToPixel(dc->pen->color),
                           gdi::ToPixel(dc->brush->color),
                           dc->rop2};
    draw(*painter, style.pen ? dc->ToDeviceOutline(box) : dc->ToDevice(box), style);
    return TRUE;
}

} // namespace

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    return DrawShapeOn(hdc, IntRect::Normalised(left, top, right, bottom), DrawRectangle);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    return DrawShapeOn(hdc, IntRect::Normalised(left, top, right, bottom), DrawEllipse);
}

BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd)
{
    auto dc = gdi::detail::LookupDc(hdc);
    if (!dc)
        return FALSE;
    std::optional<Painter> painter = gdi::PainterFor(*dc);
    const IntRect box = dc->ToDeviceOutline(IntRect::Normalised(left, top, right, bottom));
    if (!painter || dc->pen->style == PS_NULL || TooLarge(box))
        return TRUE;
    DrawArc(*painter, box, gdi::RadialThrough(box, dc->ToDevice(xStart), dc->ToDevice(yStart)),
            gdi::RadialThrough(box, dc->ToDevice(xEnd), dc->ToDevice(yEnd)),
            std::max(dc->pen->width, 1) * dc->Scale(), gdi::ToPixel(dc->pen->color), dc->rop2);
    return TRUE;
}

namespace
{

// A rectangle given right to left covers right + 1 .. left, mirrored from its origin pixel as
// a block transfer's negative extent is; the same from bottom to top.
IntRect MirroredBox(const RECT& r)
{
    IntRect box = IntRect::From(r);
    if (box.right < box.left)
        box = {box.right + 1, box.top, box.left + 1, box.bottom};
    if (box.bottom < box.top)
        box = {box.left, box.bottom + 1, box.right, box.top + 1};
    return box;
}

} // namespace

// FillRect: the brush over [left, right) x [top, bottom), whatever the mix mode; a reversed
// rectangle is mirrored from its origin pixel.
int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr)
{
    auto dc = gdi::detail::LookupDc(hdc);
    auto brush = gdi::detail::LookupBrush(hbr);
    if (!dc || !brush || !lprc)
        return 0;
    std::optional<Painter> painter = gdi::PainterFor(*dc);
    if (painter && !brush->hollow)
        painter->FillRect(dc->ToDevice(MirroredBox(*lprc)), gdi::ToPixel(brush->color));
    return 1;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    auto dc = gdi::detail::LookupDc(hdc);
    const gdi::Surface* s = dc ? dc->Source() : nullptr;
    if (!s || !IntRect{0, 0, s->width, s->height}.Contains(dc->ToDevice(x), dc->ToDevice(y)))
        return CLR_INVALID;
    // A logical pixel of a scaled DC reads its top left device pixel.
    return gdi::ToColorRef(
        s->At(static_cast<int>(dc->ToDevice(x)), static_cast<int>(dc->ToDevice(y))));
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    auto dc = gdi::detail::LookupDc(hdc);
    std::optional<Painter> painter = dc ? gdi::PainterFor(*dc) : std::nullopt;
    const IntRect block = dc ? dc->ToDevice(IntRect{x, y, x + 1LL, y + 1LL}) : IntRect{};
    if (!painter || !painter->Clip().Contains(block.left, block.top))
        return CLR_INVALID;
    if (block.Width() == 1)
        painter->SetPixel(x, y, gdi::ToPixel(color));
    else
        painter->FillRect(block, gdi::ToPixel(color));
    return color & 0x00FFFFFF;
}
