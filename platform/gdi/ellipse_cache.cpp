// The outline in order, and the per-thread cache of ellipses by box size.

#include "platform/gdi/ellipse_cache.h"

namespace gdi
{

void EllipseOutline(std::int64_t w, std::int64_t h, std::vector<EllipsePoint>& out)
{
    out.clear();
    if (w <= 0 || h <= 0)
        return;
    // The quarter with X, Y >= 0 and its three mirror images; a pixel on an axis once. A box 1
    // high is its row gone left and back, a box 1 wide its middle pixel or two.
    EllipseQuarter(w, h, out);
    const std::size_t n = out.size();
    for (std::size_t i = n; i-- > 0;)
        if (i != n - 1 || out[i].x != 0)
            out.push_back({-out[i].x, out[i].y});
    for (std::size_t i = 0; i < n; ++i)
        if (i != 0 || out[i].y != 0)
            out.push_back({-out[i].x, -out[i].y});
    for (std::size_t i = n; i-- > 0;)
        if ((i != n - 1 || out[i].x != 0) && (i != 0 || out[i].y != 0))
            out.push_back({out[i].x, -out[i].y});
}

EllipseCache::Shape& EllipseCache::Find(std::int64_t w, std::int64_t h)
{
    Shape* oldest = &m_slots[0];
    for (Shape& s : m_slots)
    {
        if (s.used != 0 && s.w == w && s.h == h)
        {
            s.used = ++m_clock;
            return s;
        }
        if (s.used < oldest->used)
            oldest = &s;
    }
    // The vectors keep their memory for the box that takes the slot over.
    oldest->w = w;
    oldest->h = h;
    oldest->hasRows = oldest->hasOutline = oldest->hasPixels = false;
    oldest->used = ++m_clock;
    return *oldest;
}

const std::vector<EllipseRow>& EllipseCache::Rows(std::int64_t w, std::int64_t h)
{
    Shape& s = Find(w, h);
    if (!s.hasRows)
    {
        EllipseRows(w, h, 0, h, s.rows);
        s.hasRows = true;
    }
    return s.rows;
}

const std::vector<EllipsePoint>& EllipseCache::Outline(std::int64_t w, std::int64_t h)
{
    if (!Keeps(w, h))
    {
        EllipseOutline(w, h, m_unkept.outline);
        return m_unkept.outline;
    }
    Shape& s = Find(w, h);
    if (!s.hasOutline)
    {
        EllipseOutline(w, h, s.outline);
        s.hasOutline = true;
    }
    return s.outline;
}

const std::vector<EllipseCache::Pixel>& EllipseCache::OutlinePixels(std::int64_t w, std::int64_t h)
{
    const std::vector<EllipsePoint>& outline = Outline(w, h);
    Shape& s = Find(w, h);
    if (!s.hasPixels)
    {
        // Point (X, Y) is column (X + w - 1) / 2 of the box, row (h - 1 - Y) / 2.
        s.pixels.clear();
        for (const EllipsePoint& p : outline)
            s.pixels.push_back({static_cast<std::int32_t>((p.x + w - 1) / 2),
                                static_cast<std::int32_t>((h - 1 - p.y) / 2)});
        s.hasPixels = true;
    }
    return s.pixels;
}

EllipseCache& EllipseCache::ForThread()
{
    thread_local EllipseCache cache;
    return cache;
}

} // namespace gdi
