// Block transfers: BitBlt and StretchBlt look up their DCs and copy through a painter over the
// destination, pixel by pixel through the raster operation.

#include "platform/gdi/dc.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/stretch_rule.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

using gdi::IntRect;
using gdi::Painter;
using gdi::Surface;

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

// One axis of a transfer: the destination pixels dst0 .. dst0 + dstLen - 1 read the source
// pixels src0 .. src0 + srcLen - 1. A negative extent mirrors from its origin pixel: x with
// width -n covers x - n + 1 .. x, index i counted from x being the pixel x - i.
struct Axis
{
    std::int64_t dst0, dstLen, src0, srcLen;
    bool dstFlip, srcFlip;
    bool flip; // the two directions differ

    static Axis Make(std::int64_t d, std::int64_t dl, std::int64_t s, std::int64_t sl)
    {
        Axis a{d, dl, s, sl, dl < 0, sl < 0, (dl < 0) != (sl < 0)};
        if (a.dstFlip)
        {
            a.dstLen = -a.dstLen;
            a.dst0 += dl + 1;
        }
        if (a.srcFlip)
        {
            a.srcLen = -a.srcLen;
            a.src0 += sl + 1;
        }
        return a;
    }
    bool OneToOne() const { return srcLen == dstLen && !flip; }
    // The source pixels that make destination pixel dst0 + i, lowest first.
    gdi::SourceRange Sources(std::int64_t i) const
    {
        const std::int64_t d = dstFlip ? dstLen - 1 - i : i;
        const gdi::SourceRange r = gdi::StretchSourceRange(d, dstLen, srcLen, dstFlip || srcFlip);
        if (!srcFlip)
            return {src0 + r.first, src0 + r.last};
        return {src0 + srcLen - 1 - r.last, src0 + srcLen - 1 - r.first};
    }
};

// Source columns of a stretched row, in a buffer of the thread's reused from one transfer to the
// next.
std::vector<gdi::SourceRange>& ThreadColumns()
{
    thread_local std::vector<gdi::SourceRange> columns;
    return columns;
}

// The stretched block, indices i0 .. i1 - 1 and j0 .. j1 - 1 of it: each destination pixel
// combines the source pixels that make it by AND (what a shrink does; growing reads one), and
// keeps its value when none of them lies inside the source surface.
void StretchRows(Surface& to, const Axis& ax, const Axis& ay, const Surface* from,
                 const std::uint32_t* pixels, DWORD rop, std::uint32_t pat, std::int64_t i0,
                 std::int64_t i1, std::int64_t j0, std::int64_t j1)
{
    std::vector<gdi::SourceRange>& srcX = ThreadColumns();
    srcX.clear();
    if (from)
        for (std::int64_t i = i0; i < i1; ++i)
        {
            const gdi::SourceRange r = ax.Sources(i);
            srcX.push_back({std::max<std::int64_t>(r.first, 0),
                            std::min<std::int64_t>(r.last, from->width - 1)});
        }
    for (std::int64_t j = j0; j < j1; ++j)
    {
        std::uint32_t* row = to.Row(static_cast<int>(ay.dst0 + j));
        gdi::SourceRange ry{0, 0};
        if (from)
        {
            ry = ay.Sources(j);
            ry = {std::max<std::int64_t>(ry.first, 0),
                  std::min<std::int64_t>(ry.last, from->height - 1)};
            if (ry.first > ry.last)
                continue; // nothing to read: the destination keeps its pixels
        }
        for (std::int64_t i = i0; i < i1; ++i)
        {
            std::uint32_t& d = row[ax.dst0 + i];
            std::uint32_t s = 0;
            if (from)
            {
                const gdi::SourceRange rx = srcX[static_cast<std::size_t>(i - i0)];
                if (rx.first > rx.last)
                    continue;
                s = 0x00FFFFFF;
                for (std::int64_t sy = ry.first; sy <= ry.last; ++sy)
                {
                    const std::uint32_t* srcRow = pixels + sy * from->width;
                    for (std::int64_t sx = rx.first; sx <= rx.last; ++sx)
                        s &= srcRow[sx];
                }
            }
            d = Apply(rop, d, s, pat);
        }
    }
}

// The destination block, clipped to the painter, reads the source (null for the operations that
// read none); pixels whose source lies outside the source surface keep their value.
void Transfer(Painter& painter, const Axis& ax, const Axis& ay, const Surface* from, DWORD rop,
              std::uint32_t pat)
{
    const IntRect block{ax.dst0, ay.dst0, ax.dst0 + ax.dstLen, ay.dst0 + ay.dstLen};
    const IntRect r = block.Intersected(painter.Clip());
    if (r.IsEmpty())
        return;
    Surface& to = painter.Target();

    // A transfer within one surface reads a copy of the source.
    std::vector<std::uint32_t> copy;
    const std::uint32_t* pixels = from ? from->Data() : nullptr;
    if (from == &to)
    {
        copy.assign(from->Data(), from->Data() + from->PixelCount());
        pixels = copy.data();
    }

    // Indices into the block.
    const std::int64_t i0 = r.left - ax.dst0, i1 = r.right - ax.dst0;
    const std::int64_t j0 = r.top - ay.dst0, j1 = r.bottom - ay.dst0;
    if (ax.OneToOne() && ay.OneToOne())
    {
        // Whole runs at a time.
        const std::int64_t dx = ax.src0 - ax.dst0, dy = ay.src0 - ay.dst0;
        const std::int64_t a0 = from ? std::max(i0, -ax.src0) : i0;
        const std::int64_t a1 = from ? std::min(i1, from->width - ax.src0) : i1;
        for (std::int64_t j = j0; j < j1 && a0 < a1; ++j)
        {
            std::uint32_t* row = to.Row(static_cast<int>(ay.dst0 + j)) + ax.dst0;
            const std::uint32_t* srcRow = nullptr;
            if (from)
            {
                const std::int64_t sy = ay.dst0 + j + dy;
                if (sy < 0 || sy >= from->height)
                    continue;
                srcRow = pixels + sy * from->width + ax.dst0 + dx;
            }
            if (rop == SRCCOPY)
            {
                std::memcpy(row + a0, srcRow + a0, static_cast<std::size_t>(a1 - a0) * 4);
                continue;
            }
            for (std::int64_t i = a0; i < a1; ++i)
                row[i] = Apply(rop, row[i], srcRow ? srcRow[i] : 0, pat);
        }
        return;
    }

    StretchRows(to, ax, ay, from, pixels, rop, pat, i0, i1, j0, j1);
}

BOOL TransferOn(HDC hdcDest, const Axis& ax, const Axis& ay, HDC hdcSrc, DWORD rop)
{
    auto dst = gdi::detail::LookupDc(hdcDest);
    if (!dst || !KnownRop(rop))
        return FALSE;
    std::shared_ptr<gdi::detail::Dc> src;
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
    std::optional<Painter> painter = gdi::PainterFor(*dst);
    // The null brush has no pattern to copy: the destination keeps its pixels.
    if (!painter || (rop == PATCOPY && dst->brush->hollow))
        return TRUE;
    // Each DC's logical block in its own device pixels: a source of another scale is stretched.
    // Between DCs of one scale a block of one size stays a copy, as long as the destination's
    // mapped block, wherever a fractional scale puts the two blocks' edges.
    const gdi::DeviceScale ds = dst->Scale(), ss = src ? src->Scale() : gdi::DeviceScale{};
    auto scaled = [ds, ss](const Axis& a) {
        const std::int64_t d0 = ds.ToDevice(a.dst0), s0 = ss.ToDevice(a.src0);
        const std::int64_t dLen = ds.ToDevice(a.dst0 + a.dstLen) - d0;
        const std::int64_t sLen =
            ds == ss && a.srcLen == a.dstLen ? dLen : ss.ToDevice(a.src0 + a.srcLen) - s0;
        return Axis{d0, dLen, s0, sLen, a.dstFlip, a.srcFlip, a.flip};
    };
    const Axis dx = scaled(ax), dy = scaled(ay);
    Transfer(*painter, dx, dy, from, rop, gdi::ToPixel(dst->brush->color));
    return TRUE;
}

} // namespace

// BitBlt: the w by h block at (x1, y1) of the source onto (x, y), pixel by pixel through the
// raster operation; only pixels inside both surfaces are transferred. A negative extent covers
// x + cx + 1 .. x and moves the source back by as much, unmirrored.
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    auto axis = [](std::int64_t d, std::int64_t n, std::int64_t s) {
        return n < 0 ? Axis::Make(d + n + 1, -n, s + n + 1, -n) : Axis::Make(d, n, s, n);
    };
    return TransferOn(hdc, axis(x, cx, x1), axis(y, cy, y1), hdcSrc, rop);
}

// StretchBlt: as BitBlt, each destination pixel taking the source pixel whose cell holds its
// centre when growing, the AND of the source pixels whose centres fall in its cell when
// shrinking; a negative extent mirrors that axis from its origin pixel.
BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                int ySrc, int wSrc, int hSrc, DWORD rop)
{
    return TransferOn(hdcDest, Axis::Make(xDest, wDest, xSrc, wSrc),
                      Axis::Make(yDest, hDest, ySrc, hSrc), hdcSrc, rop);
}
