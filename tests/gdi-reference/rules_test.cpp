// The pixel rules written as pure functions, checked against Wine's pictures directly.

#include "platform/gdi/ellipse_rule.h"
#include "platform/gdi/stretch_rule.h"

#include "reference_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace
{

using namespace gdiref;

// A pixel of an ellipse case as the rule has it.
enum class Part
{
    Outside,
    Outline,
    Interior
};

// Takes x and y relative to the box's top left corner. Both spans are half-open: with shape 2 to 8
// and interior 3 to 7, x = 2 and x = 7 are Outline, 3 to 6 are Interior and 8 is Outside.
Part PartAt(const std::vector<gdi::EllipseRow>& rows, int x, int y)
{
    // The caller passes every canvas pixel, so y may be negative or past the last row and must be
    // caught before it indexes rows.
    if (y < 0 || y >= static_cast<int>(rows.size()))
        return Part::Outside;
    const auto& r = rows[y];
    if (x < r.shape.left || x >= r.shape.right)
        return Part::Outside;
    return x >= r.interior.left && x < r.interior.right ? Part::Interior : Part::Outline;
}

// Every one-pixel-pen ellipse of the table whose picture the rule fully describes: copy mode,
// and for a null pen only boxes wider and higher than 2 (smaller ones follow Rectangle's
// null-pen rule).
TEST(EllipseRule, MatchesWinesEllipses)
{
    int checked = 0, stray = 0;
    // The index counts skipped cases too, because LoadReference finds the picture by the case's
    // place in the whole table.
    for (std::size_t i = 0; i < Cases().size(); i++)
    {
        const gref_case& c = Cases()[i];
        if (c.op != GREF_ELLIPSE || c.pen_width != 1 || c.rop2 != R2_COPYPEN ||
            std::string(c.group).starts_with("random"))
            continue;
        // The two corners may come in either order, so the top left is the smaller of each pair
        // and the size is the absolute difference.
        int l = std::min(c.a[0], c.a[2]), t = std::min(c.a[1], c.a[3]);
        int w = std::abs(c.a[2] - c.a[0]), h = std::abs(c.a[3] - c.a[1]);
        bool nullPen = c.pen_style == PS_NULL;
        if (nullPen && (w <= 2 || h <= 2))
            continue;
        auto ref = LoadReference(i);
        ASSERT_TRUE(ref) << c.name;
        std::vector<gdi::EllipseRow> rows;
        gdi::EllipseRows(w, h, 0, h, rows);
        std::ostringstream wrong;
        int n = 0;
        for (int y = 0; y < ref->h; y++)
            for (int x = 0; x < ref->w; x++)
            {
                Part part = PartAt(rows, x - l, y - t);
                // CLR_INVALID stands for a pixel where neither pen nor brush may show. With a null
                // pen the Outline pixels fall through to the brush, so the whole shape is expected
                // in GREF_BRUSH.
                COLORREF want = part == Part::Outline && !nullPen ? GREF_PEN
                                : part == Part::Outside           ? CLR_INVALID
                                : c.null_brush                    ? CLR_INVALID
                                                                  : GREF_BRUSH;
                COLORREF got = ref->At(x, y);
                bool ok = want == CLR_INVALID ? got != GREF_PEN && got != GREF_BRUSH : got == want;
                // In a row the curve does not reach (the end rows of 3 by 8 and 3 by 10), Wine
                // runs the brush from the box's right half to the canvas's edge: a fault of its.
                bool strayRow = y >= t && y < t + h && rows[y - t].shape.IsEmpty();
                // Only the brush colour right of the middle is let through: a box 3 wide at l = 10
                // gives x > 11. Anything else wrong in such a row still counts.
                if (!ok && strayRow && x > l + (w - 1) / 2 && got == GREF_BRUSH)
                    ok = true, stray++;
                if (!ok && n++ < 8)
                    wrong << " (" << x << "," << y << ")";
            }
        EXPECT_EQ(n, 0) << c.group << "/" << c.name << ": " << n << " pixels, at" << wrong.str();
        checked++;
    }
    // Without this the test would pass with nothing compared if the filters above came to skip
    // every case.
    EXPECT_GT(checked, 70);
    if (stray)
        std::printf("EllipseRule: %d stray brush pixels of Wine's right of their boxes\n", stray);
}

// The source range of every destination index, n of them.
std::vector<gdi::SourceRange> Ranges(int n, int m, bool mirrored = false)
{
    std::vector<gdi::SourceRange> ranges;
    for (int d = 0; d < n; d++)
        ranges.push_back(gdi::StretchSourceRange(d, n, m, mirrored));
    return ranges;
}

// ANDs the source pixels of both inclusive ranges, stepping from the start point in the given
// directions. White is the neutral start, so a single pixel keeps its colour, while 0xFF00FF and
// 0x00FFFF combine to 0x0000FF.
COLORREF SourceAnd(const gdi::SourceRange& rx, int sx0, int sxDir, const gdi::SourceRange& ry,
                   int sy0, int syDir)
{
    COLORREF c = 0xFFFFFF;
    for (int j = ry.first; j <= ry.last; j++)
        for (int i = rx.first; i <= rx.last; i++)
            c &= gref_source_colour(sx0 + sxDir * i, sy0 + syDir * j);
    return c;
}

TEST(StretchRule, MatchesWinesStretchBlt)
{
    int checked = 0;
    for (std::size_t i = 0; i < Cases().size(); i++)
    {
        const gref_case& c = Cases()[i];
        if (c.op != GREF_STRETCHBLT || std::string(c.group).starts_with("random"))
            continue;
        auto ref = LoadReference(i);
        ASSERT_TRUE(ref) << c.name;
        const int dx0 = c.a[0], dy0 = c.a[1], dw = c.a[2], dh = c.a[3];
        const int sx0 = c.p[0], sy0 = c.p[1], sw = c.p[2], sh = c.p[3];
        // The ranges are computed on lengths without sign; the flag is set when either extent is
        // negative, also when both are.
        auto xs = Ranges(std::abs(dw), std::abs(sw), dw < 0 || sw < 0);
        auto ys = Ranges(std::abs(dh), std::abs(sh), dh < 0 || sh < 0);
        std::ostringstream wrong;
        int n = 0;
        for (int v = 0; v < static_cast<int>(ys.size()); v++)
            for (int u = 0; u < static_cast<int>(xs.size()); u++)
            {
                // A negative extent runs back from the start pixel, which is itself drawn: dx0 =
                // 10 and dw = -3 cover 10, 9 and 8.
                int x = dx0 + (dw < 0 ? -u : u), y = dy0 + (dh < 0 ? -v : v);
                COLORREF want = SourceAnd(xs[u], sx0, sw < 0 ? -1 : 1, ys[v], sy0, sh < 0 ? -1 : 1);
                // At does not check bounds, so a stretch case in the table must keep its whole
                // destination on the canvas.
                if (ref->At(x, y) != want && n++ < 8)
                    wrong << " (" << x << "," << y << ")";
            }
        EXPECT_EQ(n, 0) << c.name << ": " << n << " pixels, at" << wrong.str();
        checked++;
    }
    EXPECT_GT(checked, 10);
}

TEST(StretchRule, SmallCases)
{
    struct Row
    {
        // n is the destination length and m the source length.
        int n, m;
        bool mirrored;
        // First and last source index for each destination pixel, both included. Shrinking 5 to 2
        // splits them into 0 to 2 and 3 to 4; enlarging repeats an index.
        std::vector<std::pair<int, int>> want;
    };
    const Row rows[] = {
        {4, 8, false, {{0, 1}, {2, 3}, {4, 5}, {6, 7}}},
        {2, 5, false, {{0, 2}, {3, 4}}},
        {1, 5, false, {{0, 3}}},
        // One pixel from a mirrored axis combines every source pixel.
        {1, 5, true, {{0, 4}}},
        {1, 1, true, {{0, 0}}},
        {2, 5, true, {{0, 2}, {3, 4}}},
        {7, 4, false, {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {2, 2}, {3, 3}, {3, 3}}},
        {5, 2, false, {{0, 0}, {0, 0}, {0, 0}, {1, 1}, {1, 1}}},
    };
    for (const auto& r : rows)
    {
        auto got = Ranges(r.n, r.m, r.mirrored);
        // Stops here on a length mismatch, since the loop below indexes want by the positions of
        // got.
        ASSERT_EQ(got.size(), r.want.size()) << r.n << " from " << r.m;
        for (std::size_t i = 0; i < got.size(); i++)
        {
            EXPECT_EQ(got[i].first, r.want[i].first) << r.n << " from " << r.m << " at " << i;
            EXPECT_EQ(got[i].last, r.want[i].second) << r.n << " from " << r.m << " at " << i;
        }
    }
}

} // namespace
