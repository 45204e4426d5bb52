#pragma once
// How a pen covers pixels along a path (internal to platform/gdi): a pen wider than a pixel
// stamped into a mask and painted once, and the band that a scaled one-pixel pen leaves along
// an outline, drawn in runs; with the style and the scratch buffers the shapes share.

#include "platform/gdi/ellipse_rule.h"
#include "platform/gdi/int_rect.h"
#include "platform/gdi/painter.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace gdi::detail
{

// What a shape is drawn with, in device pixels: the DC's pen and brush and its mix mode.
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

// A pen of a width of its own, w >= 2: rows[dy + w/2] is its row dy, the filled one-pixel
// Ellipse of a w by w box with that box's pixel (w/2, w/2) on the path's pixel (the
// rectangle's pen). A diagonal step of the path from its left pixel L to L + (1, s) also
// covers, for each u from -even to odd, the pixel L + ((u + v) / 2, s (v - u) / 2) with v = u mod
// 2: the pixels on the two diagonals through L and through the step's middle, up to even
// (the even number nearest w / sqrt 2) on the side of x - s y < 0 and up to odd (the odd one
// nearest it) on the other.
struct WidePen
{
    std::vector<Span> rows;
    std::int64_t even = 0, odd = 0;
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
    // The pen a path is stamped with, and the rows of its shape.
    WidePen pen;
    std::vector<gdi::EllipseRow> penShape;
};

// The calling thread's scratch buffers.
Scratch& ThreadScratch();

// The pixels a pen covers along a path, within area, one byte each.
struct PenMask
{
    IntRect area;
    const std::uint8_t* bits = nullptr;
};

// The pixels a round pen of width w covers about a pixel of the one-pixel line, row dy of it
// (-w/2 .. (w - 1)/2): those whose centres lie in the disc of diameter w about the pixel's
// centre (about its lower right corner for an even width), in doubled coordinates.
Span PenRow(std::int64_t w, std::int64_t dy);

// The pen of width w, into pen, working out its shape in shape (the memory of both kept).
void MakeWidePen(std::int64_t w, WidePen& pen, std::vector<gdi::EllipseRow>& shape);

// The pen of width w stamped on every pixel of the path that forEachPixel gives in order, the
// path's consecutive pixels joined as the pen's lines join them. A pen wide of its own
// (ownWidth) is WidePen's, with its diagonal steps; the DC's scale on a one-pixel pen gives the
// round pen of PenRow.
template <class Pixels>
PenMask StampPen(const Painter& painter, const IntRect& bounds, std::int64_t w, bool ownWidth,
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
    WidePen& pen = scratch.pen;
    if (ownWidth)
        MakeWidePen(w, pen, scratch.penShape);
    else
    {
        pen.rows.resize(static_cast<std::size_t>(w));
        for (std::int64_t dy = lo; dy <= hi; ++dy)
            pen.rows[static_cast<std::size_t>(dy - lo)] = PenRow(w, dy);
    }
    std::int64_t lastX = 0, lastY = 0;
    bool any = false;
    forEachPixel([&](std::int64_t x, std::int64_t y) {
        if (ownWidth && any && (x - lastX == 1 || lastX - x == 1) &&
            (y - lastY == 1 || lastY - y == 1))
        {
            const bool lastLeft = lastX < x;
            const std::int64_t lx = lastLeft ? lastX : x, ly = lastLeft ? lastY : y;
            const std::int64_t s = (lastLeft ? y : lastY) - ly;
            for (std::int64_t u = -pen.even; u <= pen.odd; ++u)
            {
                const std::int64_t v = u & 1;
                set(lx + (u + v) / 2, ly + s * (v - u) / 2, {0, 1});
            }
        }
        lastX = x, lastY = y, any = true;
        for (std::int64_t dy = std::max(lo, area.top - y); dy <= std::min(hi, area.bottom - 1 - y);
             ++dy)
            set(x, y + dy, pen.rows[static_cast<std::size_t>(dy - lo)]);
    });
    return {area, mask.data()};
}

// The pen over the mask's pixels and, with a brush, the brush over the shape's other pixels:
// each pixel mixed once. rows[i] is the shape's row first + i; without rows there is no shape.
void PaintPenMask(Painter& painter, const PenMask& m, const ShapeStyle& style, const IntRect& box,
                  const gdi::EllipseRow* rows, std::int64_t first);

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
                       int rop2, const gdi::EllipseRow* rows, std::int64_t first);

// The band along runs that climb or fall one row each, in order (as along each quarter of a
// ring): one run a row, and the widened runs of neighbouring rows meet, so each band row is one
// run from the outermost widened ends. False, drawing nothing, for runs that do not.
bool StrokeMonotoneBand(Painter& painter, std::int64_t w, std::uint32_t color, int rop2,
                        const std::vector<std::pair<std::int64_t, Span>>& runs);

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

} // namespace gdi::detail
