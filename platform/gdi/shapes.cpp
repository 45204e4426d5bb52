// Rectangles, ellipses and arcs, fills and single pixels: the GDI calls look up their DC and
// draw through a painter over its target.

#include "platform/gdi/arc_rule.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/ellipse_cache.h"
#include "platform/gdi/ellipse_rule.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/pen_stroke.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{

using gdi::IntRect;
using gdi::Painter;
using gdi::Span;
using namespace gdi::detail;

// Boxes larger than this are not drawn; it keeps the exact integer arithmetic in range.
constexpr std::int64_t kMaxExtent = 1 << 24;

bool TooLarge(const IntRect& box)
{
    return box.Width() > kMaxExtent || box.Height() > kMaxExtent;
}

// The rows of the painter's clip that the box spans, [y0, y1).
bool ClippedRows(const Painter& painter, const IntRect& box, std::int64_t& y0, std::int64_t& y1)
{
    y0 = std::max(box.top, painter.Clip().top);
    y1 = std::min(box.bottom, painter.Clip().bottom);
    return !box.IsEmpty() && !TooLarge(box) && y0 < y1;
}

// A pen wider than one pixel is centred on the one-pixel outline: an edge pixel x grows to
// x - w/2 .. x + (w - 1)/2, the same on every side. The pen is the filled w by w ellipse, moved
// along the outline, so each corner is that ellipse's quarter.
void DrawWideRectangle(Painter& painter, const IntRect& box, const ShapeStyle& style)
{
    const std::int64_t w = style.penWidth, out = w / 2, in = (w - 1) / 2;
    const IntRect outer{box.left - out, box.top - out, box.right + in, box.bottom + in};
    const IntRect hole{box.left + in + 1, box.top + in + 1, box.right - 1 - out,
                       box.bottom - 1 - out};
    std::int64_t y0, y1;
    if (w > kMaxExtent || !ClippedRows(painter, outer, y0, y1))
        return;
    // Row y is reached by the pen's rows y - (bottom - 1) + out .. y - top + out; the widest
    // of them is the one nearest the pen's middle, which never moves up as y goes down.
    auto penRow = [&](std::int64_t y) {
        const std::int64_t lo = std::max<std::int64_t>(0, y - (box.bottom - 1) + out);
        const std::int64_t hi = std::min(w - 1, y - box.top + out);
        return std::clamp((w - 1) / 2, lo, hi);
    };
    const std::int64_t j0 = penRow(y0);
    std::vector<gdi::EllipseRow>& pen = ThreadScratch().rows;
    gdi::EllipseRows(w, w, j0, penRow(y1 - 1) + 1, pen);
    for (std::int64_t y = y0; y < y1; ++y)
    {
        const std::int64_t cut = pen[static_cast<std::size_t>(penRow(y) - j0)].shape.left;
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
    // A box one pixel across is its outline gone down and back: the pixels between its two ends
    // are mixed twice (under R2_XORPEN they cancel).
    const bool thin = box.Width() == 1 || box.Height() == 1;
    for (std::int64_t y = y0; y < y1; ++y)
    {
        const Span row{box.left, box.right};
        if (y == box.top || y == box.bottom - 1)
        {
            painter.MixSpan(y, row, style.penColor, style.rop2);
            if (thin && box.Height() == 1)
                painter.MixSpan(y, {row.left + 1, row.right - 1}, style.penColor, style.rop2);
            continue;
        }
        if (thin)
        {
            painter.MixSpan(y, row, style.penColor, style.rop2);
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

// The brush alone over rows by0 to by1 - 1 of the shape, stored straight into the surface, for a
// box across whose columns the clip reaches, in copy mode; the pen's band goes over it.
void StoreEllipseShape(Painter& painter, const IntRect& box, std::uint32_t color,
                       const gdi::EllipseRow* rows, std::int64_t first, std::int64_t by0,
                       std::int64_t by1)
{
    for (std::int64_t y = by0; y < by1; ++y)
    {
        const Span shape = rows[y - first].shape;
        if (!shape.IsEmpty())
            gdi::FillPixels(painter.Target().Row(static_cast<int>(y)) + box.left + shape.left,
                            static_cast<std::size_t>(shape.Width()), color);
    }
}

// The same rows through the painter, in any mode: the brush over the shape (only inside the
// outline in copy mode) and a one-pixel pen over the outline; with no pen only the brush.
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
        // The pen's path runs out along the middle row of an odd height to the box's edge and
        // back, so the row's outline pixels but the outermost get the pen twice.
        if (box.Height() % 2 == 1 && y - box.top == box.Height() / 2)
        {
            painter.MixSpan(y, {shape.left + 1, interior.left}, style.penColor, style.rop2);
            painter.MixSpan(y, {interior.right, shape.right - 1}, style.penColor, style.rop2);
        }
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
    // A kept box's rows all at once; another's only those drawn, and for a band the rows its
    // pen reaches the drawn ones from. rows[i] is row first + i.
    const gdi::EllipseRow* rows;
    std::int64_t first = box.top;
    if (gdi::EllipseCache::Keeps(w, h))
        rows = cache.Rows(w, h).data();
    else
    {
        const std::int64_t reach = style.band ? style.penWidth : 0;
        first = std::max(by0 - reach, box.top);
        gdi::EllipseRows(w, h, first - box.top, std::min(by1 + reach, box.bottom) - box.top,
                         scratch.rows);
        rows = scratch.rows.data();
    }
    const IntRect& clip = painter.Clip();
    const bool stores =
        style.brush && style.rop2 == R2_COPYPEN && clip.left <= box.left && box.right <= clip.right;
    if (style.pen && !wide && stores)
        return StoreEllipseRows(painter, box, style, rows, first, by0, by1);
    if (style.band)
    {
        // The brush over the whole shape, then the band over it.
        if (stores)
            StoreEllipseShape(painter, box, style.brushColor, rows, first, by0, by1);
        else
            MixEllipseRows(painter, box, style, rows, first, by0, by1);
        return StrokeEllipseBand(painter, box, style.penWidth, style.penColor, style.rop2, rows,
                                 first);
    }
    if (!wide)
        return MixEllipseRows(painter, box, style, rows, first, by0, by1);
    // A wide pen is drawn as the pen's lines join the one-pixel outline's pixels, a closed
    // path; the brush fills the rest of the shape, so each pixel is mixed once.
    const std::vector<gdi::EllipsePoint>& outline = cache.Outline(w, h);
    const PenMask mask =
        StampPen(painter, box, style.penWidth, style.ownWidth, scratch, [&](auto&& paint) {
            for (const gdi::EllipsePoint& p : outline)
                paint(box.left + (p.x + w - 1) / 2, box.top + (h - 1 - p.y) / 2);
            paint(box.left + (outline.front().x + w - 1) / 2,
                  box.top + (h - 1 - outline.front().y) / 2);
        });
    PaintPenMask(painter, mask, style, box, rows, first);
}

// How many of the outline's pixels lie before the radial, a leading run of the order. Only the
// radial's quarter of the outline is searched: the quarters before it are before the radial and
// those after it are not. at(i) is pixel i; starts[q] is where quarter q begins, starts[4] is
// the number of pixels.
template <class At>
std::size_t PixelsBefore(At&& at, gdi::ArcRadial radial, const std::size_t (&starts)[5])
{
    const int q = gdi::RadialQuarter(radial);
    std::size_t lo = starts[q], hi = starts[q + 1];
    while (lo < hi)
    {
        const std::size_t mid = lo + (hi - lo) / 2;
        const gdi::EllipsePoint p = at(mid);
        if (gdi::BeforeRadialInQuarter(p.x, p.y, radial, q))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The index of the last of the n outline pixels before the radial; the last of all when none
// is.
template <class At>
std::size_t ArcEnd(std::size_t n, At&& at, gdi::ArcRadial radial, const std::size_t (&starts)[5])
{
    const std::size_t before = PixelsBefore(at, radial, starts);
    return before == 0 ? n - 1 : before - 1;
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

// An arc with a one-pixel pen in a box 2 or less across. Its path is the four quarters whole,
// each keeping the pixels it shares with its neighbours, and a pixel the path stays on for two
// points is painted for the second only; the ends are found in that path. In such boxes the ends
// often fall on those shared pixels, which the outline of larger boxes holds once.
void DrawSmallArc(Painter& painter, const IntRect& box, gdi::ArcRadial start, gdi::ArcRadial end,
                  std::uint32_t color, int rop2)
{
    const std::int64_t w = box.Width(), h = box.Height();
    // The path's memory is kept from one arc to the next.
    thread_local std::vector<gdi::EllipsePoint> path;
    gdi::EllipseQuarter(w, h, path);
    const std::size_t n = path.size();
    for (std::size_t i = n; i-- > 0;)
        path.push_back({-path[i].x, path[i].y});
    for (std::size_t i = 0; i < n; ++i)
        path.push_back({-path[i].x, -path[i].y});
    for (std::size_t i = n; i-- > 0;)
        path.push_back({path[i].x, -path[i].y});
    const std::size_t count = path.size();
    const std::size_t starts[5] = {0, n, 2 * n, 3 * n, count};
    auto at = [&](std::size_t i) { return path[i]; };
    // An end before the first pixel (a radial along the positive x axis, or one of the first
    // quarter that no pixel lies before) is not the same end as the last pixel: an arc from the
    // last pixel to there paints nothing, where equal ends paint all but the end.
    auto before = [&](gdi::ArcRadial r) {
        return r.y == 0 && r.x >= 0 ? 0 : PixelsBefore(at, r, starts);
    };
    const std::size_t from = before(start);
    std::size_t to = before(end);
    if (to <= from)
        to += count;
    const IntRect& clip = painter.Clip();
    gdi::Surface& surface = painter.Target();
    const gdi::PenMix mix(rop2, color);
    for (std::size_t k = from; k + 1 < to; ++k)
    {
        const std::size_t i = k % count;
        const gdi::EllipsePoint p = path[i], next = path[(i + 1) % count];
        if (p.x == next.x && p.y == next.y)
            continue;
        const std::int64_t x = box.left + (p.x + w - 1) / 2, y = box.top + (h - 1 - p.y) / 2;
        if (clip.Contains(x, y))
        {
            std::uint32_t& px = surface.Row(static_cast<int>(y))[x];
            px = mix(px);
        }
    }
}

// Arc: the outline pixels strictly between the ends at the start and the end radial,
// counter-clockwise; when both ends are one pixel (the same radial, or radials closer than the
// pixels), the whole outline but that pixel.
void DrawArc(Painter& painter, const IntRect& box, gdi::ArcRadial start, gdi::ArcRadial end,
             int penWidth, bool ownWidth, bool band, std::uint32_t color, int rop2)
{
    std::int64_t y0, y1;
    if (!ClippedRows(painter, box.Inflated(penWidth), y0, y1) ||
        (box.Width() == 1 && box.Height() == 1))
        return;
    const std::int64_t w = box.Width(), h = box.Height();
    if ((w <= 2 || h <= 2) && penWidth <= 1 && !band)
        return DrawSmallArc(painter, box, start, end, color, rop2);
    Scratch& scratch = ThreadScratch();
    const std::vector<gdi::EllipsePoint>& outline = gdi::EllipseCache::ForThread().Outline(w, h);
    // A pixel on the positive x axis (an odd height) opens the turn and stands again at its
    // end, as a corner below the axis: an end there, never painted itself.
    const bool closes = outline.front().y == 0 && outline.front().x > 0;
    const std::size_t painted = outline.size(), n = painted + (closes ? 1 : 0);
    auto at = [&](std::size_t i) {
        return i < painted ? outline[i] : gdi::EllipsePoint{outline.front().x, -1};
    };
    // The four quarters of the outline: each the walk's n pixels less those it shares with the
    // quarter before it, a pixel on the y axis (an odd width) or on the x axis (an odd height).
    const std::size_t onY = w % 2, onX = h % 2, quarter = (painted + 2 * onY + 2 * onX) / 4;
    const std::size_t starts[5] = {0, quarter, 2 * quarter - onY, 3 * quarter - onY - onX, n};
    const std::size_t first = ArcEnd(n, at, start, starts), last = ArcEnd(n, at, end, starts);
    // Pixel (X, Y) is column (X + w - 1) / 2 of the box, row (h - 1 - Y) / 2.
    auto forEachPixel = [&](auto&& paint) {
        // Wrapped by a compare rather than a division, which would chain every step.
        auto next = [n](std::size_t i) { return i + 1 == n ? 0 : i + 1; };
        for (std::size_t i = next(first); i != last; i = next(i))
            if (i < painted)
                paint(box.left + (outline[i].x + w - 1) / 2, box.top + (h - 1 - outline[i].y) / 2);
    };
    if (band)
        return StrokeArcBand(painter, box, penWidth, color, rop2, scratch, forEachPixel);
    // A pen wide of its own draws its lines from pixel to pixel of the path that also ends on
    // the end pixel, which a one-pixel arc leaves open; a path of that pixel alone (the
    // one-pixel arc paints none) has no line and draws nothing.
    auto withEnd = [&](auto&& paint) {
        bool any = false;
        forEachPixel([&](std::int64_t x, std::int64_t y) {
            any = true;
            paint(x, y);
        });
        const gdi::EllipsePoint& p = outline[last < painted ? last : 0];
        if (any)
            paint(box.left + (p.x + w - 1) / 2, box.top + (h - 1 - p.y) / 2);
    };
    if (penWidth > 1)
    {
        const PenMask mask = ownWidth
                                 ? StampPen(painter, box, penWidth, true, scratch, withEnd)
                                 : StampPen(painter, box, penWidth, false, scratch, forEachPixel);
        return PaintPenMask(painter, mask,
                            ShapeStyle{true, false, penWidth, ownWidth, false, color, 0, rop2}, box,
                            nullptr, 0);
    }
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
    const int penWidth = dc->PenWidth(dc->pen->width);
    const ShapeStyle style{dc->pen->style != PS_NULL,
                           !dc->brush->hollow,
                           penWidth,
                           dc->pen->width > 1,
                           dc->pen->style != PS_NULL && dc->pen->width <= 1 && penWidth > 1,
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
    const int penWidth = dc->PenWidth(dc->pen->width);
    DrawArc(*painter, box, gdi::RadialThrough(box, dc->ToDevice(xStart), dc->ToDevice(yStart)),
            gdi::RadialThrough(box, dc->ToDevice(xEnd), dc->ToDevice(yEnd)), penWidth,
            dc->pen->width > 1, dc->pen->width <= 1 && penWidth > 1, gdi::ToPixel(dc->pen->color),
            dc->rop2);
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
    if (block.Width() == 1 && block.Height() == 1)
        painter->SetPixel(block.left, block.top, gdi::ToPixel(color));
    else
        painter->FillRect(block, gdi::ToPixel(color));
    return color & 0x00FFFFFF;
}
