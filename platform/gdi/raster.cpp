// The drawing primitives: rectangles, ellipses, arcs, fills, pixels and block transfers.

#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{

using gdi::Surface;
using gdi::detail::Dc;

// Boxes larger than this are not drawn; it keeps the exact integer arithmetic in range.
constexpr long long kMaxExtent = 1 << 24;

// An inclusive run of pixels in one row; empty when x0 > x1.
struct Span
{
    long long x0 = 1;
    long long x1 = 0;
    bool Empty() const { return x0 > x1; }
};

Span Intersect(Span a, Span b)
{
    return {std::max(a.x0, b.x0), std::min(a.x1, b.x1)};
}

struct Box
{
    long long l, t, r, b;
    bool Empty() const { return r <= l || b <= t; }
    Box Inflated(long long d) const { return {l - d, t - d, r + d, b + d}; }
};

// GDI normalises a box given right to left or bottom to top.
Box Normalised(int left, int top, int right, int bottom)
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

long long ISqrt(long long n)
{
    if (n <= 0)
        return 0;
    auto r = static_cast<long long>(std::sqrt(static_cast<double>(n)));
    while (r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

// The pixels of row y inside the ellipse inscribed in the box: those whose centre lies inside
// the ellipse through the box's outer edges. Worked in doubled integer coordinates (X = 2x + 1
// - (l + r), so the centre is 0), exactly, so the shape is mirror-symmetric both ways.
Span EllipseRow(const Box& box, long long y)
{
    if (box.Empty() || y < box.t || y >= box.b)
        return {};
    const long long w = box.r - box.l, h = box.b - box.t;
    const long long yy = 2 * y + 1 - (box.t + box.b);
    // X^2 * h^2 + Y^2 * w^2 <= w^2 * h^2; in 64 bits while that fits, else in 128.
    long long limit;
    if (w < (1 << 15) && h < (1 << 15))
        limit = w * w * (h * h - yy * yy) / (h * h);
    else
    {
        const __int128 w2 = static_cast<__int128>(w) * w, h2 = static_cast<__int128>(h) * h;
        limit = static_cast<long long>(w2 * (h2 - static_cast<__int128>(yy) * yy) / h2);
    }
    if (limit < 0)
        return {};
    long long m = ISqrt(limit);
    // X has the parity of w + 1.
    if (((m ^ (w + 1)) & 1) != 0)
        --m;
    if (m < 0)
        return {};
    const long long c = box.l + box.r - 1;
    return {(c - m) / 2, (c + m) / 2};
}

Span RectangleRow(const Box& box, long long y)
{
    if (box.Empty() || y < box.t || y >= box.b)
        return {};
    return {box.l, box.r - 1};
}

// The rows of a shape from y0 - 1 to y1, worked out once for the outline test below.
template <class RowFn> class RowTable
{
public:
    RowTable(RowFn row, const Box& box, long long y0, long long y1) : m_y0(y0 - 1)
    {
        m_spans.reserve(static_cast<std::size_t>(y1 - y0 + 2));
        for (long long y = y0 - 1; y <= y1; ++y)
            m_spans.push_back(row(box, y));
    }
    Span Row(long long y) const { return m_spans[static_cast<std::size_t>(y - m_y0)]; }
    // The pixels whose four neighbours all lie inside the shape too: what an outline of the
    // shape's edge pixels leaves for the brush.
    Span Core(long long y) const
    {
        Span s = Row(y);
        if (s.Empty())
            return s;
        s.x0 += 1;
        s.x1 -= 1;
        return Intersect(Intersect(s, Row(y - 1)), Row(y + 1));
    }

private:
    long long m_y0;
    std::vector<Span> m_spans;
};

// One of the sixteen binary mixes of pen and destination: the mode's number minus one is the
// truth table, bit (2 * pen + dest).
std::uint32_t Mix(int rop2, std::uint32_t pen, std::uint32_t dst)
{
    const unsigned t = static_cast<unsigned>(rop2 - 1);
    std::uint32_t out = 0;
    if (t & 1)
        out |= ~pen & ~dst;
    if (t & 2)
        out |= ~pen & dst;
    if (t & 4)
        out |= pen & ~dst;
    if (t & 8)
        out |= pen & dst;
    return out & 0x00FFFFFF;
}

void PaintRun(Surface& s, int rop2, long long y, Span span, std::uint32_t color)
{
    span = Intersect(span, Span{0, s.width - 1});
    if (span.Empty() || y < 0 || y >= s.height)
        return;
    std::uint32_t* row = s.Row(static_cast<int>(y));
    if (rop2 == R2_COPYPEN)
    {
        std::fill(row + span.x0, row + span.x1 + 1, color);
        return;
    }
    for (long long x = span.x0; x <= span.x1; ++x)
        row[x] = Mix(rop2, color, row[x]);
}

// A filled, outlined shape. The pen's outline is the shape's edge pixels, widened inwards for
// a pen wider than one pixel; the brush fills what lies inside it.
template <class RowFn> BOOL DrawShape(HDC hdc, const Box& box, RowFn row)
{
    auto dc = gdi::detail::LookupDc(hdc);
    if (!dc)
        return FALSE;
    Surface* s = dc->Target();
    if (!s || box.Empty() || box.r - box.l > kMaxExtent || box.b - box.t > kMaxExtent)
        return TRUE;
    const bool pen = dc->pen->style != PS_NULL;
    const bool brush = !dc->brush->hollow;
    const std::uint32_t penColor = gdi::ToPixel(dc->pen->color);
    const std::uint32_t brushColor = gdi::ToPixel(dc->brush->color);
    const Box inner = box.Inflated(-(dc->pen->width - 1));
    const long long y0 = std::max<long long>(box.t, 0), y1 = std::min<long long>(box.b, s->height);
    if (y0 >= y1)
        return TRUE;
    const RowTable<RowFn> outer(row, box, y0, y1);
    const RowTable<RowFn> core(row, inner, y0, y1);
    for (long long y = y0; y < y1; ++y)
    {
        const Span span = outer.Row(y);
        if (span.Empty())
            continue;
        const Span fill = pen ? Intersect(core.Core(y), span) : span;
        if (brush)
            PaintRun(*s, dc->rop2, y, fill, brushColor);
        if (!pen)
            continue;
        if (fill.Empty())
        {
            PaintRun(*s, dc->rop2, y, span, penColor);
            continue;
        }
        PaintRun(*s, dc->rop2, y, {span.x0, fill.x0 - 1}, penColor);
        PaintRun(*s, dc->rop2, y, {fill.x1 + 1, span.x1}, penColor);
    }
    return TRUE;
}

struct Vec
{
    long long x, y;
};
long long Cross(Vec a, Vec b)
{
    return a.x * b.y - a.y * b.x;
}
long long Dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y;
}

// Whether direction v lies in the counter-clockwise sweep [s, e) (y pointing up).
class Sweep
{
public:
    Sweep(Vec s, Vec e) : m_s(s), m_e(e)
    {
        m_full = Cross(s, e) == 0 && Dot(s, e) > 0;
        m_eFirstHalf = FirstHalf(e);
    }
    bool Contains(Vec v) const
    {
        if (m_full)
            return true;
        const bool h = FirstHalf(v);
        return (h && !m_eFirstHalf) || (h == m_eFirstHalf && Cross(v, m_e) > 0);
    }

private:
    // Within [s, s + 180 degrees).
    bool FirstHalf(Vec v) const
    {
        const long long c = Cross(m_s, v);
        return c > 0 || (c == 0 && Dot(m_s, v) > 0);
    }
    Vec m_s, m_e;
    bool m_full;
    bool m_eFirstHalf;
};

} // namespace

// Rectangle: the box [left, right) x [top, bottom); the pen's 1-pixel outline on its edge
// pixels, the brush inside; an empty box draws nothing.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    return DrawShape(hdc, Normalised(left, top, right, bottom), RectangleRow);
}

// Ellipse: the ellipse inscribed in [left, right) x [top, bottom), its outline on the pixels
// that touch the box's edges, symmetric about the box's centre both ways.
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    return DrawShape(hdc, Normalised(left, top, right, bottom), EllipseRow);
}

// Arc: the outline Ellipse would draw for the box (a pen of width w widened half outwards,
// half inwards), only counter-clockwise from the radial through the start point up to, not
// including, the radial through the end point; so arcs that share their ends join without gap
// or overlap, and equal radials draw the whole ellipse.
BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd)
{
    auto dc = gdi::detail::LookupDc(hdc);
    if (!dc)
        return FALSE;
    Surface* s = dc->Target();
    const Box box = Normalised(left, top, right, bottom);
    if (!s || box.Empty() || dc->pen->style == PS_NULL || box.r - box.l > kMaxExtent ||
        box.b - box.t > kMaxExtent)
        return TRUE;
    const int width = dc->pen->width;
    const Box outer = box.Inflated((width - 1) / 2);
    const Box inner = box.Inflated(-(width / 2));
    // Directions in doubled coordinates about the box's centre, y pointing up.
    const long long cx2 = box.l + box.r, cy2 = box.t + box.b;
    auto dir = [&](long long x2, long long y2) {
        Vec v{x2 - cx2, cy2 - y2};
        return v.x == 0 && v.y == 0 ? Vec{1, 0} : v;
    };
    const Sweep sweep(dir(2LL * xStart, 2LL * yStart), dir(2LL * xEnd, 2LL * yEnd));
    const std::uint32_t color = gdi::ToPixel(dc->pen->color);
    const long long y0 = std::max<long long>(outer.t, 0),
                    y1 = std::min<long long>(outer.b, s->height);
    if (y0 >= y1)
        return TRUE;
    const RowTable band(EllipseRow, outer, y0, y1);
    const RowTable hole(EllipseRow, inner, y0, y1);
    for (long long y = y0; y < y1; ++y)
    {
        const Span span = Intersect(band.Row(y), Span{0, s->width - 1});
        if (span.Empty())
            continue;
        const Span core = Intersect(hole.Core(y), span);
        std::uint32_t* row = s->Row(static_cast<int>(y));
        for (long long x = span.x0; x <= span.x1; ++x)
        {
            if (!core.Empty() && x >= core.x0 && x <= core.x1)
            {
                x = core.x1;
                continue;
            }
            if (sweep.Contains(dir(2 * x + 1, 2 * y + 1)))
                row[x] = Mix(dc->rop2, color, row[x]);
        }
    }
    return TRUE;
}

// FillRect: the brush over [left, right) x [top, bottom), whatever the mix mode.
int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr)
{
    auto dc = gdi::detail::LookupDc(hdc);
    auto brush = gdi::detail::LookupBrush(hbr);
    if (!dc || !brush || !lprc)
        return 0;
    Surface* s = dc->Target();
    if (!s || brush->hollow)
        return 1;
    const std::uint32_t color = gdi::ToPixel(brush->color);
    const int l = std::max<int>(lprc->left, 0), r = std::min<int>(lprc->right, s->width);
    const int t = std::max<int>(lprc->top, 0), b = std::min<int>(lprc->bottom, s->height);
    for (int y = t; y < b && l < r; ++y)
        std::fill(s->Row(y) + l, s->Row(y) + r, color);
    return 1;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    auto dc = gdi::detail::LookupDc(hdc);
    const Surface* s = dc ? dc->Source() : nullptr;
    if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height)
        return CLR_INVALID;
    return gdi::ToColorRef(s->At(x, y));
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    auto dc = gdi::detail::LookupDc(hdc);
    Surface* s = dc ? dc->Target() : nullptr;
    if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height)
        return CLR_INVALID;
    s->Row(y)[x] = gdi::ToPixel(color);
    return color & 0x00FFFFFF;
}

namespace
{

// The raster operations the transfers know, applied to a destination and a source pixel.
bool UsesSource(DWORD rop)
{
    return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT ||
           rop == NOTSRCCOPY;
}

bool KnownRop(DWORD rop)
{
    return UsesSource(rop) || rop == DSTINVERT || rop == PATCOPY || rop == BLACKNESS ||
           rop == WHITENESS;
}

std::uint32_t Apply(DWORD rop, std::uint32_t dst, std::uint32_t src, std::uint32_t pat)
{
    switch (rop)
    {
    case SRCCOPY:
        return src;
    case SRCPAINT:
        return dst | src;
    case SRCAND:
        return dst & src;
    case SRCINVERT:
        return dst ^ src;
    case NOTSRCCOPY:
        return ~src & 0x00FFFFFF;
    case DSTINVERT:
        return ~dst & 0x00FFFFFF;
    case PATCOPY:
        return pat;
    case BLACKNESS:
        return 0;
    default:
        return 0x00FFFFFF;
    }
}

// One axis of a transfer: destination index i (0 <= i < |dstLen|) reads source index
// Map(i); nearest pixel, mirrored when the two lengths differ in sign.
struct Axis
{
    long long dst0, dstLen, src0, srcLen;
    bool flip;

    static Axis Make(long long d, long long dl, long long s, long long sl)
    {
        Axis a{d, dl, s, sl, false};
        if (a.dstLen < 0)
        {
            a.dst0 += a.dstLen;
            a.dstLen = -a.dstLen;
            a.flip = !a.flip;
        }
        if (a.srcLen < 0)
        {
            a.src0 += a.srcLen;
            a.srcLen = -a.srcLen;
            a.flip = !a.flip;
        }
        return a;
    }
    long long Map(long long i) const
    {
        long long k = (2 * i + 1) * srcLen / (2 * dstLen);
        return src0 + (flip ? srcLen - 1 - k : k);
    }
};

BOOL Transfer(HDC hdcDest, Axis ax, Axis ay, HDC hdcSrc, DWORD rop)
{
    auto dst = gdi::detail::LookupDc(hdcDest);
    if (!dst || !KnownRop(rop))
        return FALSE;
    std::shared_ptr<Dc> src;
    const Surface* from = nullptr;
    if (UsesSource(rop))
    {
        src = gdi::detail::LookupDc(hdcSrc);
        if (!src)
            return FALSE;
        from = src->Source();
        if (!from)
            return FALSE;
        if (ax.srcLen == 0 || ay.srcLen == 0)
            return TRUE;
    }
    Surface* to = dst->Target();
    if (!to || ax.dstLen == 0 || ay.dstLen == 0)
        return TRUE;
    const std::uint32_t pat = gdi::ToPixel(dst->brush->color);

    // A transfer within one surface reads a copy of the source.
    std::vector<std::uint32_t> copy;
    const std::uint32_t* pixels = from ? from->pixels.data() : nullptr;
    if (from == to)
    {
        copy = from->pixels;
        pixels = copy.data();
    }

    const long long i0 = std::max<long long>(0, -ax.dst0),
                    i1 = std::min<long long>(ax.dstLen, to->width - ax.dst0);
    const long long j0 = std::max<long long>(0, -ay.dst0),
                    j1 = std::min<long long>(ay.dstLen, to->height - ay.dst0);
    // One to one: whole runs at a time.
    if (ax.srcLen == ax.dstLen && ay.srcLen == ay.dstLen && !ax.flip && !ay.flip)
    {
        const long long dx = ax.src0 - ax.dst0, dy = ay.src0 - ay.dst0;
        const long long a0 = from ? std::max(i0, -ax.src0) : i0;
        const long long a1 = from ? std::min(i1, from->width - ax.src0) : i1;
        for (long long j = j0; j < j1 && a0 < a1; ++j)
        {
            std::uint32_t* row = to->Row(static_cast<int>(ay.dst0 + j)) + ax.dst0;
            const std::uint32_t* srcRow = nullptr;
            if (from)
            {
                const long long sy = ay.dst0 + j + dy;
                if (sy < 0 || sy >= from->height)
                    continue;
                srcRow = pixels + sy * from->width + ax.dst0 + dx;
            }
            if (rop == SRCCOPY)
            {
                std::memcpy(row + a0, srcRow + a0, static_cast<std::size_t>(a1 - a0) * 4);
                continue;
            }
            for (long long i = a0; i < a1; ++i)
                row[i] = Apply(rop, row[i], srcRow ? srcRow[i] : 0, pat);
        }
        return TRUE;
    }

    std::vector<long long> srcX;
    if (from)
    {
        srcX.resize(static_cast<std::size_t>(std::max<long long>(i1 - i0, 0)));
        for (long long i = i0; i < i1; ++i)
            srcX[std::size_t(i - i0)] = ax.Map(i);
    }
    for (long long j = j0; j < j1; ++j)
    {
        std::uint32_t* row = to->Row(static_cast<int>(ay.dst0 + j));
        const std::uint32_t* srcRow = nullptr;
        if (from)
        {
            const long long sy = ay.Map(j);
            if (sy < 0 || sy >= from->height)
                continue; // nothing to read: the destination keeps its pixels
            srcRow = pixels + sy * from->width;
        }
        for (long long i = i0; i < i1; ++i)
        {
            std::uint32_t& d = row[ax.dst0 + i];
            std::uint32_t s = 0;
            if (srcRow)
            {
                const long long sx = srcX[std::size_t(i - i0)];
                if (sx < 0 || sx >= from->width)
                    continue;
                s = srcRow[sx];
            }
            d = Apply(rop, d, s, pat);
        }
    }
    return TRUE;
}

} // namespace

// BitBlt: the w by h block at (x1, y1) of the source onto (x, y), pixel by pixel through the
// raster operation; only pixels inside both surfaces are transferred.
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    if (cx < 0 || cy < 0)
        return FALSE;
    return Transfer(hdc, Axis::Make(x, cx, x1, cx), Axis::Make(y, cy, y1, cy), hdcSrc, rop);
}

// StretchBlt: as BitBlt, each destination pixel taking the source pixel nearest its centre;
// a negative extent mirrors that axis.
BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                int ySrc, int wSrc, int hSrc, DWORD rop)
{
    return Transfer(hdcDest, Axis::Make(xDest, wDest, xSrc, wSrc),
                    Axis::Make(yDest, hDest, ySrc, hSrc), hdcSrc, rop);
}
