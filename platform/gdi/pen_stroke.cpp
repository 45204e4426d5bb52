#include "platform/gdi/pen_stroke.h"

#include <limits>

namespace gdi::detail
{

Scratch& ThreadScratch()
{
    thread_local Scratch scratch;
    return scratch;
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

// A pen of a width of its own: the filled w by w Ellipse, and how far a diagonal step reaches
// to either side: the even and the odd number nearest w / sqrt 2, worked in whole numbers
// (w / sqrt 2 is never one, so there is no tie): 2k < w / sqrt 2 just when 8k^2 < w^2.
void MakeWidePen(std::int64_t w, WidePen& pen, std::vector<gdi::EllipseRow>& shape)
{
    gdi::EllipseRows(w, w, 0, w, shape);
    pen.rows.resize(static_cast<std::size_t>(w));
    for (std::size_t i = 0; i < pen.rows.size(); ++i)
        pen.rows[i] = shape[i].shape.Translated(-(w / 2));
    // The odd one is 2k + 1 for the largest k with 2k < w / sqrt 2; the even one 2k for the
    // largest k with 2k - 1 < w / sqrt 2.
    std::int64_t k = 0;
    while (8 * (k + 1) * (k + 1) < w * w)
        ++k;
    pen.odd = 2 * k + 1;
    std::int64_t j = 0;
    while (2 * (2 * j + 1) * (2 * j + 1) < w * w)
        ++j;
    pen.even = 2 * j;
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

} // namespace gdi::detail
