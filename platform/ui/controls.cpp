// Drawing of the dialog background and the controls in the classic look.

#include "platform/ui/controls.h"

#include "platform/base/rect.h"
#include "platform/gdi/gdi.h"
#include "platform/res/winres_defs.h"
#include "platform/ui/icon.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/solid_fill.h"
#include "platform/ui/window_data.h"

using ui::detail::ControlData;
using ui::detail::ControlKind;
using ui::detail::TopLevelData;

namespace
{
using ui::detail::FillSolid;

// Lines of an edge: the top and left sides in one colour, the bottom and right in another.
void Edge(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    // The right and bottom coordinates lie just outside the rectangle, so an empty one has no
    // lines.
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return;
    // The top and left lines stop one pixel short, leaving the top right and bottom left corners
    // to the second colour. In a 10 by 10 rectangle at 0,0 the top line covers x 0 to 8 and the
    // bottom line x 0 to 9.
    FillSolid(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

void Frame(HDC dc, const RECT& r, COLORREF c)
{
    Edge(dc, r, c, c);
}

// A dotted outline: every second pixel, counted from the left and top edges.
void FocusRect(HDC dc, const RECT& r)
{
    for (int x = r.left; x < r.right; x += 2)
    {
        SetPixel(dc, x, r.top, RGB(0, 0, 0));
        SetPixel(dc, x, r.bottom - 1, RGB(0, 0, 0));
    }
    for (int y = r.top; y < r.bottom; y += 2)
    {
        SetPixel(dc, r.left, y, RGB(0, 0, 0));
        SetPixel(dc, r.right - 1, y, RGB(0, 0, 0));
    }
}

// Disabled text looks engraved: a light copy one pixel down and right, then the grey text over it.
// Drawn the other way round, the light copy would cover the grey. The background mode and text
// colour stay changed in dc.
void Text(HDC dc, const CString& text, RECT r, UINT format, bool enabled)
{
    SetBkMode(dc, TRANSPARENT);
    if (!enabled)
    {
        RECT shadow = r;
        OffsetRect(&shadow, 1, 1);
        SetTextColor(dc, ui::kBtnHighlight);
        DrawText(dc, text, -1, &shadow, format);
        SetTextColor(dc, ui::kBtnShadow);
    }
    else
    {
        SetTextColor(dc, ui::kWindowText);
    }
    DrawText(dc, text, -1, &r, format);
}

void DrawButton(const TopLevelData& dialog, const ControlData& c, HDC dc)
{
    RECT r = c.rect;
    bool isDefault = (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    FillSolid(dc, r, ui::kBtnFace);
    // The default button gives its outermost pixels to a dark frame; shrinking r moves the bevel,
    // text and focus mark in with it.
    if (isDefault)
    {
        Frame(dc, r, ui::kDarkShadow);
        InflateRect(&r, -1, -1);
    }
    // A pressed button gets a flat frame instead of the two-step bevel.
    if (c.pressed)
    {
        Frame(dc, r, ui::kBtnShadow);
    }
    else
    {
        Edge(dc, r, ui::kBtnHighlight, ui::kDarkShadow);
        RECT inner = r;
        InflateRect(&inner, -1, -1);
        Edge(dc, inner, ui::kBtnFace, ui::kBtnShadow);
    }
    RECT tr = r;
    // For a default button of 75 by 23 at 0,0, r is now 1,1,74,22 and the text area 3,3,72,20;
    // pressed, the text moves to 4,4,73,21. The focus mark is measured from r and stays put.
    InflateRect(&tr, -2, -2);
    if (c.pressed)
        OffsetRect(&tr, 1, 1);
    Text(dc, c.text, tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE, c.enabled);
    // Compares addresses, so c must be the dialog's own control and not a copy.
    if (ui::detail::FocusedButton(dialog) == &c)
    {
        RECT fr = r;
        InflateRect(&fr, -3, -3);
        FocusRect(dc, fr);
    }
}

void DrawStatic(const ControlData& c, HDC dc)
{
    FillSolid(dc, c.rect, ui::kBtnFace);
    RECT r = c.rect;
    if (c.style & WS_BORDER)
    {
        Frame(dc, r, ui::kDarkShadow);
        InflateRect(&r, -1, -1);
    }
    UINT format = DT_WORDBREAK | DT_EXPANDTABS;
    switch (c.style & SS_TYPEMASK)
    {
    case SS_CENTER:
        format |= DT_CENTER;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT;
        break;
    case SS_LEFTNOWORDWRAP:
        // Assigned rather than added, which drops DT_WORDBREAK so that the text stays on one line.
        format = DT_LEFT | DT_SINGLELINE | DT_EXPANDTABS;
        break;
    default:
        format |= DT_LEFT;
        break;
    }
    // Without this flag DrawText takes an ampersand as a mark to underline the next character. Set
    // after the switch, it survives the case that replaces format.
    if (c.style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    Text(dc, c.text, r, format, c.enabled);
}

void DrawControl(const TopLevelData& dialog, const ControlData& c, HDC dc)
{
    // Without a dialog font the controls use whichever font dc already has.
    HGDIOBJ old = dialog.font ? SelectObject(dc, dialog.font) : nullptr;
    switch (c.kind)
    {
    case ControlKind::Button:
        DrawButton(dialog, c, dc);
        break;
    case ControlKind::Static:
        DrawStatic(c, dc);
        break;
    case ControlKind::IconStatic:
        FillSolid(dc, c.rect, ui::kBtnFace);
        if (c.icon)
            DrawIcon(dc, c.rect.left, c.rect.top, c.icon);
        break;
    case ControlKind::Other:
        break;
    }
    if (old)
        SelectObject(dc, old);
}
} // namespace

namespace ui::detail
{
void EraseBackground(HDC hdc, const RECT& area)
{
    FillSolid(hdc, area, ui::kBtnFace);
}

void DrawControls(const TopLevelData& w, HDC hdc, const RECT& area)
{
    // Children are in template order, so a later control covers an earlier one where they overlap.
    for (const auto& child : w.children)
    {
        const ControlData* c = ControlOf(child.get());
        RECT overlap;
        if (c->visible && IntersectRect(&overlap, &c->rect, &area))
            DrawControl(w, *c, hdc);
    }
}
} // namespace ui::detail
