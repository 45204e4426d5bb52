#include "platform/base/rect.h"

#include <algorithm>

BOOL SetRect(RECT* prc, int left, int top, int right, int bottom)
{
    if (!prc)
        return FALSE;
    prc->left = left;
    prc->top = top;
    prc->right = right;
    prc->bottom = bottom;
    return TRUE;
}

BOOL SetRectEmpty(RECT* prc)
{
    return SetRect(prc, 0, 0, 0, 0);
}

// Empty means no pixel inside: right <= left or bottom <= top.
BOOL IsRectEmpty(const RECT* prc)
{
    return (!prc || prc->right <= prc->left || prc->bottom <= prc->top) ? TRUE : FALSE;
}

// The larger left and top, the smaller right and bottom; an empty result becomes all zeros.
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r))
    {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

// The smallest rectangle holding both; an empty rectangle adds nothing.
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    const bool emptyA = IsRectEmpty(a);
    const bool emptyB = IsRectEmpty(b);
    if (emptyA && emptyB)
    {
        SetRectEmpty(dst);
        return FALSE;
    }
    if (emptyA)
        *dst = *b;
    else if (emptyB)
        *dst = *a;
    else
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                    std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    return TRUE;
}

// Inside means left <= x < right and top <= y < bottom.
BOOL PtInRect(const RECT* prc, POINT pt)
{
    if (!prc)
        return FALSE;
    return (pt.x >= prc->left && pt.x < prc->right && pt.y >= prc->top && pt.y < prc->bottom)
               ? TRUE
               : FALSE;
}

BOOL InflateRect(RECT* prc, int dx, int dy)
{
    if (!prc)
        return FALSE;
    prc->left -= dx;
    prc->top -= dy;
    prc->right += dx;
    prc->bottom += dy;
    return TRUE;
}

BOOL OffsetRect(RECT* prc, int dx, int dy)
{
    if (!prc)
        return FALSE;
    prc->left += dx;
    prc->right += dx;
    prc->top += dy;
    prc->bottom += dy;
    return TRUE;
}
