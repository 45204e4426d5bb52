// Rectangles, ellipses and arcs, fills and single pixels: the GDI calls look up their DC and
// draw through a painter over its target.

#include "platform/gdi/arc_rule.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/ellipse_cache.h"
#include "platform/gdi/ellipse_rule.h"
#include "platform/gdi/painter.h"

#include <algorithm>
#include <limits>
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
    // A pen wide of its own, not a one-pixel pen made wide by the DC's scale.
    bool ownWidth;
    // A one-pixel pen on a scaled DC: penWidth is the scale, and the outline is the band that
    // width leaves along the device outline, drawn in runs rather than stamped.
    bool band;
    std::uint32_t penColor;
    std::uint32_t brushColor;
    int rop2;
};

// What a primitive works out, in buffers of the thread's kept from one primitive to the next.
struct Scratch
{
    std::vector<gdi::EllipseRow> rows;
    std::vector<std::uint8_t> mask;
    // A band's pieces on one row, and an arc's runs and the index of their first by row.
    std::vector<Span> pieces;
    std::vector<std::pair<std::int64_t, Span>> runs;
    std::vector<Span> sortedRuns;
    std::vector<std::uint32_t> rowStarts;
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

// The pixels a pen covers along a path, within area, one byte each.
struct PenMask
{
    IntRect area;
    const std::uint8_t* bits = nullptr;
};

template <class Pixels>
PenMask StampPen(const Painter& painter, const IntRect& bounds, std::int64_t w, bool sweep,
                 Scratch& scratch, Pixels&& forEachPixel);
void PaintPenMask(Painter& painter, const PenMask& m, const ShapeStyle& style, const IntRect& box,
                  const gdi::EllipseRow* rows, std::int64_t first);
template <class RunsOf>
void StrokeBand(Painter& painter, const IntRect& box, std::int64_t w, std::uint32_t color, int rop2,
                Scratch& scratch, RunsOf&& runsOf);
void StrokeEllipseBand(Painter& painter, const IntRect& box, std::int64_t w, std::uint32_t color,
                       int rop2, const gdi::EllipseRow* rows, std::int64_t first);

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
    // A wide pen is stamped along the one-pixel outline, a closed path; the brush fills the rest
    // of the shape, so each pixel is mixed once.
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

// The pen of width w stamped on every pixel of the path that forEachPixel gives in order. With
// sweep, a 2-pixel pen (the square up and left of its pixel) is dragged along the path: a
// diagonal step also covers the pixel that the lower square's bottom row reaches towards the
// upper one.
template <class Pixels>
PenMask StampPen(const Painter& painter, const IntRect& bounds, std::int64_t w, bool sweep,
                 Scratch& scratch, Pixels&& forEachPixel)
{
    const std::int64_t lo = -(w / 2), hi = (w - 1) / 2;
    const IntRect area =
        IntRect{bounds.left + lo, bounds.top + lo, bounds.right + hi, bounds.bottom + hi}
            .Intersected(painter.Clip());
    if (area.IsEmpty())
        return {area, nullptr};
    const std::int64_t aw = area.Width();
    std::vector<std::uint8_t>& mask = scratch.mask;
    mask.assign(static_cast<std::size_t>(aw * area.Height()), 0);
    auto set = [&](std::int64_t px, std::int64_t py, Span columns) {
        const Span covered = columns.Translated(px).Intersected({area.left, area.right});
        if (py >= area.top && py < area.bottom && !covered.IsEmpty())
            std::fill_n(
                &mask[static_cast<std::size_t>((py - area.top) * aw + covered.left - area.left)],
                covered.Width(), std::uint8_t{1});
    };
    const bool drag = sweep && w == 2;
    std::int64_t lastX = 0, lastY = 0;
    bool any = false;
    forEachPixel([&](std::int64_t x, std::int64_t y) {
        if (drag && any && (x - lastX == 1 || lastX - x == 1) && (y - lastY == 1 || lastY - y == 1))
        {
            const bool lastLower = lastY > y;
            const std::int64_t bx = lastLower ? lastX : x, by = lastLower ? lastY : y;
            const std::int64_t tx = lastLower ? x : lastX;
            set(tx > bx ? bx + 1 : bx - 2, by, {0, 1});
        }
        lastX = x, lastY = y, any = true;
        for (std::int64_t dy = std::max(lo, area.top - y); dy <= std::min(hi, area.bottom - 1 - y);
             ++dy)
            set(x, y + dy, PenRow(w, dy));
    });
    return {area, mask.data()};
}

// The pen over the mask's pixels and, with a brush, the brush over the shape's other pixels:
// each pixel mixed once. rows[i] is the shape's row first + i; without rows there is no shape.
void PaintPenMask(Painter& painter, const PenMask& m, const ShapeStyle& style, const IntRect& box,
                  const gdi::EllipseRow* rows, std::int64_t first)
{
    if (!m.bits)
        return;
    const std::int64_t aw = m.area.Width();
    for (std::int64_t y = m.area.top; y < m.area.bottom; ++y)
    {
        const std::uint8_t* row = m.bits + static_cast<std::size_t>((y - m.area.top) * aw);
        Span shape{};
        if (rows && style.brush && y >= box.top && y < box.bottom)
            shape =
                rows[y - first].shape.Translated(box.left).Intersected({m.area.left, m.area.right});
        for (std::int64_t x = 0; x < aw;)
        {
            const std::uint8_t on = row[x];
            std::int64_t end = x + 1;
            while (end < aw && row[end] == on)
                ++end;
            const Span run{m.area.left + x, m.area.left + end};
            if (on)
                painter.MixSpan(y, run, style.penColor, style.rop2);
            else
                painter.MixSpan(y, run.Intersected(shape), style.brushColor, style.rop2);
            x = end;
        }
    }
}

// The rows of a round pen of width w, by dy - lo for dy from lo = -(w / 2) to (w - 1) / 2, in
// the buffer or, for a wider pen, in the vector.
template <std::size_t N>
const Span* PenRows(std::int64_t w, Span (&buffer)[N], std::vector<Span>& wider)
{
    Span* rows = buffer;
    if (w > static_cast<std::int64_t>(N))
    {
        wider.resize(static_cast<std::size_t>(w));
        rows = wider.data();
    }
    const std::int64_t lo = -(w / 2);
    for (std::int64_t dy = lo; dy <= (w - 1) / 2; ++dy)
        rows[dy - lo] = PenRow(w, dy);
    return rows;
}

// The band a round pen of width w leaves along a one-pixel outline, row by row: row Y of it is
// the union, over the pen's rows dy, of the outline's runs on row Y - dy widened by that row of
// the pen, each covered pixel mixed once. runsOf(y, add) calls add with the runs (device
// columns, none empty) of the outline's row y, for each row of the box.
template <class RunsOf>
void StrokeBand(Painter& painter, const IntRect& box, std::int64_t w, std::uint32_t color, int rop2,
                Scratch& scratch, RunsOf&& runsOf)
{
    const std::int64_t lo = -(w / 2), hi = (w - 1) / 2;
    const std::int64_t y0 = std::max(box.top + lo, painter.Clip().top);
    const std::int64_t y1 = std::min(box.bottom + hi, painter.Clip().bottom);
    if (y0 >= y1)
        return;
    Span buffer[64];
    std::vector<Span> wider;
    const Span* penRows = PenRows(w, buffer, wider);
    std::vector<Span>& pieces = scratch.pieces;
    for (std::int64_t y = y0; y < y1; ++y)
    {
        // Kept in order of their left ends as they come: a row has only a few.
        pieces.clear();
        for (std::int64_t dy = std::max(lo, y - box.bottom + 1); dy <= hi && y - dy >= box.top;
             ++dy)
        {
            const Span pr = penRows[dy - lo];
            if (pr.IsEmpty())
                continue;
            runsOf(y - dy, [&](Span run) {
                const Span piece{run.left + pr.left, run.right - 1 + pr.right};
                auto at = pieces.end();
                while (at != pieces.begin() && (at - 1)->left > piece.left)
                    --at;
                pieces.insert(at, piece);
            });
        }
        if (pieces.empty())
            continue;
        Span run = pieces.front();
        for (const Span& p : pieces)
        {
            if (p.left > run.right)
            {
                painter.MixSpan(y, run, color, rop2);
                run = p;
            }
            run.right = std::max(run.right, p.right);
        }
        painter.MixSpan(y, run, color, rop2);
    }
}

// The band along an ellipse's outline, from its rows (rows[i] is row first + i). Each row's
// outline is a left and a right run, or one run where it has no interior; the widened runs of
// neighbouring rows on one side always meet, as the curve is eight-connected and every row of
// the pen holds its centre and one more pixel, so each side of a band row is one run from the
// outermost ends, and the two sides one run where they meet.
void StrokeEllipseBand(Painter& painter, const IntRect& box, std::int64_t w, std::uint32_t color,
                       int rop2, const gdi::EllipseRow* rows, std::int64_t first)
{
    const std::int64_t lo = -(w / 2), hi = (w - 1) / 2;
    const std::int64_t y0 = std::max(box.top + lo, painter.Clip().top);
    const std::int64_t y1 = std::min(box.bottom + hi, painter.Clip().bottom);
    Span buffer[64];
    std::vector<Span> wider;
    const Span* penRows = PenRows(w, buffer, wider);
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    for (std::int64_t y = y0; y < y1; ++y)
    {
        Span left{kNone, -kNone}, right{kNone, -kNone};
        auto widen = [](Span& side, Span run, Span pr) {
            side.left = std::min(side.left, run.left + pr.left);
            side.right = std::max(side.right, run.right - 1 + pr.right);
        };
        for (std::int64_t dy = std::max(lo, y - box.bottom + 1); dy <= hi && y - dy >= box.top;
             ++dy)
        {
            const gdi::EllipseRow& r = rows[y - dy - first];
            const Span pr = penRows[dy - lo];
            if (r.shape.IsEmpty() || pr.IsEmpty())
                continue;
            const bool hollow = !r.interior.IsEmpty();
            widen(left, hollow ? Span{r.shape.left, r.interior.left} : r.shape, pr);
            widen(right, hollow ? Span{r.interior.right, r.shape.right} : r.shape, pr);
        }
        if (left.left == kNone)
            continue;
        left = left.Translated(box.left);
        right = right.Translated(box.left);
        if (left.right >= right.left)
        {
            painter.MixSpan(y, {std::min(left.left, right.left), std::max(left.right, right.right)},
                            color, rop2);
            continue;
        }
        painter.MixSpan(y, left, color, rop2);
        painter.MixSpan(y, right, color, rop2);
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

// The band along runs that climb or fall one row each, in order (as along each quarter of a
// ring): one run a row, and the widened runs of neighbouring rows meet, so each band row is one
// run from the outermost widened ends. False, drawing nothing, for runs that do not.
bool StrokeMonotoneBand(Painter& painter, std::int64_t w, std::uint32_t color, int rop2,
                        const std::vector<std::pair<std::int64_t, Span>>& runs)
{
    if (runs.empty())
        return true;
    const std::int64_t step = runs.size() > 1 ? runs[1].first - runs[0].first : 1;
    if (step != 1 && step != -1)
        return false;
    for (std::size_t i = 1; i < runs.size(); ++i)
        if (runs[i].first - runs[i - 1].first != step)
            return false;
    // Row y's run is runs[(y - runs[0].first) * step].
    const std::int64_t top = std::min(runs.front().first, runs.back().first);
    const std::int64_t bottom = std::max(runs.front().first, runs.back().first) + 1;
    auto runOf = [&](std::int64_t y) -> const Span& {
        return runs[static_cast<std::size_t>((y - runs[0].first) * step)].second;
    };
    const std::int64_t lo = -(w / 2), hi = (w - 1) / 2;
    const std::int64_t y0 = std::max(top + lo, painter.Clip().top);
    const std::int64_t y1 = std::min(bottom + hi, painter.Clip().bottom);
    Span buffer[64];
    std::vector<Span> wider;
    const Span* penRows = PenRows(w, buffer, wider);
    for (std::int64_t y = y0; y < y1; ++y)
    {
        Span band{std::numeric_limits<std::int64_t>::max(),
                  std::numeric_limits<std::int64_t>::min()};
        for (std::int64_t dy = std::max(lo, y - bottom + 1); dy <= hi && y - dy >= top; ++dy)
        {
            const Span pr = penRows[dy - lo];
            if (pr.IsEmpty())
                continue;
            const Span& run = runOf(y - dy);
            band.left = std::min(band.left, run.left + pr.left);
            band.right = std::max(band.right, run.right - 1 + pr.right);
        }
        painter.MixSpan(y, band, color, rop2);
    }
    return true;
}

// The band of a scaled one-pixel pen along an arc's pixels: the pixels, in the order of the
// outline, joined into runs along their rows, the runs sorted by row, then the band drawn from
// them.
template <class Pixels>
void StrokeArcBand(Painter& painter, const IntRect& box, std::int64_t w, std::uint32_t color,
                   int rop2, Scratch& scratch, Pixels&& forEachPixel)
{
    auto& runs = scratch.runs;
    runs.clear();
    forEachPixel([&](std::int64_t x, std::int64_t y) {
        if (!runs.empty() && runs.back().first == y)
        {
            Span& r = runs.back().second;
            if (x == r.right)
                return void(++r.right);
            if (x == r.left - 1)
                return void(--r.left);
        }
        runs.push_back({y, {x, x + 1}});
    });
    if (StrokeMonotoneBand(painter, w, color, rop2, runs))
        return;
    // A counting sort by row: rowStarts[y - top] is the first of row y's runs.
    const auto h = static_cast<std::size_t>(box.Height());
    std::vector<std::uint32_t>& starts = scratch.rowStarts;
    starts.assign(h + 1, 0);
    for (const auto& [y, r] : runs)
        ++starts[static_cast<std::size_t>(y - box.top) + 1];
    for (std::size_t i = 1; i <= h; ++i)
        starts[i] += starts[i - 1];
    std::vector<Span>& sorted = scratch.sortedRuns;
    sorted.resize(runs.size());
    // The starts move on as the runs go in, and end as the next row's start.
    for (const auto& [y, r] : runs)
        sorted[starts[static_cast<std::size_t>(y - box.top)]++] = r;
    StrokeBand(painter, box, w, color, rop2, scratch, [&](std::int64_t y, auto&& add) {
        const auto row = static_cast<std::size_t>(y - box.top);
        for (std::uint32_t i = row == 0 ? 0 : starts[row - 1]; i < starts[row]; ++i)
            add(sorted[i]);
    });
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
    Scratch& scratch = ThreadScratch();
    const std::int64_t w = box.Width(), h = box.Height();
    const std::vector<gdi::EllipsePoint>& outline = gdi::EllipseCache::ForThread().Outline(w, h);
    // A pixel on the positive x axis (an odd height) opens the turn and stands again at its
    // end, as a corner below the axis: an end there, never painted itself.
    const bool closes = outline.front().y == 0 && outline.front().x > 0;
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
    if (band)
        return StrokeArcBand(painter, box, penWidth, color, rop2, scratch, forEachPixel);
    // A pen wide of its own also covers the end pixel, which a one-pixel arc leaves open.
    auto withEnd = [&](auto&& paint) {
        forEachPixel(paint);
        const gdi::EllipsePoint& p = outline[last < painted ? last : 0];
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
    const ShapeStyle style{dc->pen->style != PS_NULL,
                           !dc->brush->hollow,
                           std::max(dc->pen->width, 1) * dc->Scale(),
                           dc->pen->width > 1,
                           dc->pen->style != PS_NULL && dc->pen->width <= 1 && dc->Scale() > 1,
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
            std::max(dc->pen->width, 1) * dc->Scale(), dc->pen->width > 1,
            dc->pen->width <= 1 && dc->Scale() > 1, gdi::ToPixel(dc->pen->color), dc->rop2);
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
