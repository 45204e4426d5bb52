// Draws the case table with our GDI and compares each picture, pixel by pixel, with the one
// Wine's GDI drew from the same table (gdi-reference.exe, run by the ctest fixture).

#include "platform/gdi/ellipse_rule.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/painter.h"

#include "reference_pictures.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace gdiref;

// Groups that do not match the reference yet, each with today's differing pixels summed over
// its cases. A group here may get better, never worse; one that matches leaves the table.
const std::map<std::string, int> kKnownDifferences = {};

// Cases whose reference picture may show a fault of Wine's that we do not copy. In a row the
// ellipse's curve does not reach (the top and bottom rows of these thin boxes) Wine runs the
// brush from the box's right half to the canvas's edge, in some runs and not in others; there a
// reference pixel of the brush over the background where we leave the background is not counted.
const std::set<std::string> kWineFaults = {
    "ellipse_nonsquare/3x8", "ellipse_nonsquare/3x10",    "ellipse_nonsquare/4x33",
    "ellipse_pen2/3x9_pen2", "ellipse_pen2/3x9_pen2_xor",
};

// Cases whose reference picture shows a fault of Wine's that we do not copy, with the number of
// pixels it puts there, exactly. Wine leaves out the lowest row of some descenders of the
// proportional face, where the outline dips less than a third of a pixel into it.
const std::map<std::string, int> kWineTextFaults = {
    {"text_sizes/pgothic_descenders_17px", 1},
    {"text_sizes/pgothic_descenders_53px", 1},
};

// The rows of an ellipse case with a brush that its curve does not reach, where Wine's stray
// brush runs may appear (the random cases are not named in kWineFaults).
std::vector<bool> UnreachedRows(const gref_case& c)
{
    std::vector<bool> skip(static_cast<std::size_t>(c.ch), false);
    if (c.op != GREF_ELLIPSE || c.null_brush || c.pen_width != 1)
        return skip;
    const int t = std::min(c.a[1], c.a[3]);
    const int w = std::abs(c.a[2] - c.a[0]), h = std::abs(c.a[3] - c.a[1]);
    if (w <= 2 || h <= 2)
        return skip;
    std::vector<gdi::EllipseRow> rows;
    gdi::EllipseRows(w, h, 0, h, rows);
    for (int y = std::max(t, 0); y < std::min(t + h, c.ch); y++)
        skip[static_cast<std::size_t>(y)] = rows[static_cast<std::size_t>(y - t)].shape.IsEmpty();
    return skip;
}

// The case as a line of its fields, to be added to the fixed table.
std::string AsCode(const gref_case& c)
{
    char line[400];
    std::snprintf(line, sizeof line,
                  "op %d, canvas %dx%d, a {%d, %d, %d, %d}, p {%d, %d, %d, %d}, pen style %d "
                  "width %d colour 0x%06lX, brush 0x%06lX%s, rop2 %d, rop3 0x%06lX",
                  c.op, c.cw, c.ch, c.a[0], c.a[1], c.a[2], c.a[3], c.p[0], c.p[1], c.p[2], c.p[3],
                  c.pen_style, c.pen_width, static_cast<unsigned long>(c.pen_colour),
                  static_cast<unsigned long>(c.brush_colour), c.null_brush ? " (null)" : "", c.rop2,
                  static_cast<unsigned long>(c.rop3));
    return line;
}

std::vector<std::string> Groups()
{
    std::vector<std::string> groups;
    for (const auto& c : Cases())
        if (std::find(groups.begin(), groups.end(), c.group) == groups.end())
            groups.push_back(c.group);
    return groups;
}

// A memory DC with a w by h bitmap of its own.
struct MemoryCanvas
{
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    MemoryCanvas(int w, int h)
        : dc(CreateCompatibleDC(nullptr)), bitmap(CreateCompatibleBitmap(dc, w, h)),
          old(SelectObject(dc, bitmap))
    {
    }
    ~MemoryCanvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

// The case drawn with our GDI; with draw false only the background it is drawn on.
Picture DrawOurs(const gref_case& c, bool draw = true)
{
    MemoryCanvas source(GREF_SOURCE_W, GREF_SOURCE_H);
    gref_paint_source(source.dc);
    MemoryCanvas canvas(c.cw, c.ch);
    gref_paint_canvas(canvas.dc, &c);
    if (draw)
        gref_draw(canvas.dc, source.dc, &c);
    Picture p{c.cw, c.ch, {}};
    for (int y = 0; y < c.ch; y++)
        for (int x = 0; x < c.cw; x++)
            p.px.push_back(GetPixel(canvas.dc, x, y));
    return p;
}

// enlarged to a square of kScale.
void WriteSideBySide(const std::string& path, const Picture& ref, const Picture& ours)
{
    constexpr int kScale = 6, kGap = 8;
    const int w = (ref.w * kScale) * 3 + kGap * 2, h = ref.h * kScale;
    std::vector<png_byte> rgb(std::size_t(w) * h * 3, 0x60);
    auto put = [&](int panel, int x, int y, COLORREF c) {
        for (int dy = 0; dy < kScale; dy++)
            for (int dx = 0; dx < kScale; dx++)
            {
                std::size_t i = (std::size_t(y * kScale + dy) * w +
                                 panel * (ref.w * kScale + kGap) + x * kScale + dx) *
                                3;
                rgb[i] = GetRValue(c);
                rgb[i + 1] = GetGValue(c);
                rgb[i + 2] = GetBValue(c);
            }
    };
    for (int y = 0; y < ref.h; y++)
        for (int x = 0; x < ref.w; x++)
        {
            COLORREF a = ref.At(x, y), b = ours.At(x, y);
            put(0, x, y, a);
            put(1, x, y, b);
            BYTE grey = BYTE((GetRValue(a) + GetGValue(a) + GetBValue(a)) / 6 + 0x40);
            put(2, x, y, a == b ? RGB(grey, grey, grey) : RGB(0xFF, 0, 0xFF));
        }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info && setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, f);
        png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < h; y++)
            png_write_row(png, &rgb[std::size_t(y) * w * 3]);
        png_write_end(png, info);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// Where two pictures of one case differ, in words; empty when they are the same. Pixels the
// predicate forgives are not counted.
template <class Forgive>
std::string Describe(const gref_case& c, const Picture& ref, const Picture& ours, int& count,
                     Forgive&& forgive)
{
    count = 0;
    int l = ref.w, t = ref.h, r = -1, b = -1;
    std::ostringstream first;
    for (int y = 0; y < ref.h; y++)
        for (int x = 0; x < ref.w; x++)
            if (ref.At(x, y) != ours.At(x, y) && !forgive(x, y))
            {
                if (count++ < 6)
                    first << " (" << x << "," << y << ")";
                l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
            }
    if (count == 0)
        return {};
    std::filesystem::create_directories(GREF_DIFFS);
    std::string png = std::string(GREF_DIFFS) + "/" + c.group + "-" + c.name + ".png";
    WriteSideBySide(png, ref, ours);
    std::ostringstream s;
    s << "  " << c.name << ": " << count << " pixels differ within (" << l << "," << t << ")-(" << r
      << "," << b << "), first at" << first.str() << "\n    " << png << "\n";
    if (std::string(c.group) == "random")
        s << "    " << AsCode(c) << "\n";
    return s.str();
}

class GdiReference : public ::testing::TestWithParam<std::string>
{
};

TEST_P(GdiReference, DrawsWinesPixels)
{
    const std::string& group = GetParam();
    // Pictures from an earlier run of this group would outlive a fixed difference.
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(GREF_DIFFS, ec))
        if (f.path().filename().string().starts_with(group + "-"))
            std::filesystem::remove(f.path(), ec);
    int total = 0;
    std::string detail;
    if (group == "random")
        std::printf("random cases from seed %u: GREF_SEED=%u ctest -R gdi_reference draws them "
                    "again\n",
                    ReferenceSeed(), ReferenceSeed());
    for (std::size_t i = 0; i < Cases().size(); i++)
    {
        const gref_case& c = Cases()[i];
        if (group != c.group)
            continue;
        auto ref = LoadReference(i);
        ASSERT_TRUE(ref) << "no reference picture " << ReferencePath(i) << " for " << c.name;
        ASSERT_EQ(ref->w, c.cw) << c.name;
        ASSERT_EQ(ref->h, c.ch) << c.name;
        int count = 0;
        const Picture ours = DrawOurs(c);
        std::optional<Picture> background;
        const std::vector<bool> unreached = UnreachedRows(c);
        const bool listed = kWineFaults.contains(group + "/" + c.name);
        if (listed || std::find(unreached.begin(), unreached.end(), true) != unreached.end())
            background = DrawOurs(c, false);
        const std::string where = Describe(c, *ref, ours, count, [&](int x, int y) {
            return background && (listed || unreached[static_cast<std::size_t>(y)]) &&
                   ours.At(x, y) == background->At(x, y) &&
                   ref->At(x, y) == gdi::MixPen(c.rop2, c.brush_colour, background->At(x, y));
        });
        auto fault = kWineTextFaults.find(group + "/" + c.name);
        if (fault != kWineTextFaults.end())
        {
            EXPECT_EQ(count, fault->second) << "Wine's fault in " << c.name << ":\n" << where;
            continue;
        }
        detail += where;
        total += count;
    }
    auto known = kKnownDifferences.find(group);
    if (known == kKnownDifferences.end())
    {
        EXPECT_EQ(total, 0) << group << " differs from the reference:\n" << detail;
        return;
    }
    EXPECT_LE(total, known->second) << group << " differs more than it did:\n" << detail;
    if (total < known->second)
        std::printf("%s: %d differing pixels, fewer than the %d recorded; lower the entry\n",
                    group.c_str(), total, known->second);
}

INSTANTIATE_TEST_SUITE_P(Groups, GdiReference, ::testing::ValuesIn(Groups()),
                         [](const auto& row) { return row.param; });

} // namespace
