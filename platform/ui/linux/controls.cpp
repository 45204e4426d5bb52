// Drawing of the dialog background and the controls in the classic look.

#include "platform/ui/linux/controls.h"

#include "platform/base/rect.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/surface.h"
#include "platform/res/winres_defs.h"
#include "platform/ui/icon.h"
#include "platform/ui/linux/edges.h"
#include "platform/ui/linux/window_data.h"
#include "platform/ui/messages.h"

#include <optional>

using ui::detail::ControlData;
using ui::detail::ControlKind;
using ui::detail::TopLevelData;

namespace
{
using gdi::Painter;
using ui::detail::Edge;
using ui::detail::Fill;

void Frame(Painter& p, const RECT& r, COLORREF c)
{
    Edge(p, r, c, c);
}

// Every other pixel of the box's outline, in black.
void FocusRect(Painter& p, const RECT& r)
{
    // Starting at the left and top edges, a box from 0 to 5 gets dots at 0, 2 and 4 on each side.
    const COLORREF black = RGB(0, 0, 0);
    for (int x = r.left; x < r.right; x += 2)
    {
        Fill(p, RECT{x, r.top, x + 1, r.top + 1}, black);
        Fill(p, RECT{x, r.bottom - 1, x + 1, r.bottom}, black);
    }
    for (int y = r.top; y < r.bottom; y += 2)
    {
        Fill(p, RECT{r.left, y, r.left + 1, y + 1}, black);
        Fill(p, RECT{r.right - 1, y, r.right, y + 1}, black);
    }
}

void Text(HDC dc, const CString& text, RECT r, UINT format, bool enabled)
{
    // The caller has already filled the face; a transparent background keeps it visible round the
    // letters, grayed ones too.
    SetBkMode(dc, TRANSPARENT);
    if (!enabled)
    {
        ui::detail::DrawGrayedText(dc, text, r, format);
        return;
    }
    SetTextColor(dc, ui::kWindowText);
    DrawText(dc, text, -1, &r, format);
}

// Works from the outside in, each layer shrinking the box for the next. A default button of (0, 0,
// 75, 23) gets its dark frame there, its edges from (1, 1, 74, 22), its text in (3, 3, 72, 20) and
// its focus box at (4, 4, 71, 19). When pressed, the text box moves to (4, 4, 73, 21) but the
// focus box stays, as it is taken from r.
void DrawButton(const TopLevelData& dialog, const ControlData& c, Painter& p, HDC dc)
{
    RECT r = c.rect;
    bool isDefault = (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    Fill(p, r, ui::kBtnFace);
    if (isDefault)
    {
        Frame(p, r, ui::kDarkShadow);
        InflateRect(&r, -1, -1);
    }
    if (c.pressed)
    {
        Frame(p, r, ui::kBtnShadow);
    }
    else
    {
        Edge(p, r, ui::kBtnHighlight, ui::kDarkShadow);
        RECT inner = r;
        InflateRect(&inner, -1, -1);
        Edge(p, inner, ui::kBtnFace, ui::kBtnShadow);
    }
    RECT tr = r;
    InflateRect(&tr, -2, -2);
    if (c.pressed)
        OffsetRect(&tr, 1, 1);
    Text(dc, c.text, tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE, c.enabled);
    // Compares addresses, so no more than one button of the dialog shows the focus box.
    if (ui::detail::FocusedButton(dialog) == &c)
    {
        RECT fr = r;
        InflateRect(&fr, -3, -3);
        FocusRect(p, fr);
    }
}

void DrawStatic(const ControlData& c, Painter& p, HDC dc)
{
    Fill(p, c.rect, ui::kBtnFace);
    RECT r = c.rect;
    if (c.style & WS_BORDER)
    {
        Frame(p, r, ui::kDarkShadow);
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
        // Assigned, not added: this style must lose DT_WORDBREAK, or long text would wrap.
        format = DT_LEFT | DT_SINGLELINE | DT_EXPANDTABS;
        break;
    default:
        format |= DT_LEFT;
        break;
    }
    // Without this flag DrawText takes '&' as the mark of an underlined letter and does not show
    // it.
    if (c.style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    Text(dc, c.text, r, format, c.enabled);
}

void DrawControl(const TopLevelData& dialog, const ControlData& c, Painter& p, HDC dc)
{
    // The dialog's font is selected only while this control is drawn, then the previous one is put
    // back, so the context does not keep a font that the dialog may delete. Without a dialog font
    // the context's own is used.
    HGDIOBJ old = dialog.font ? SelectObject(dc, dialog.font) : nullptr;
    switch (c.kind)
    {
    case ControlKind::Button:
        DrawButton(dialog, c, p, dc);
        break;
    case ControlKind::Static:
        DrawStatic(c, p, dc);
        break;
    case ControlKind::IconStatic:
        // The icon is drawn with alpha, so the face has to be under it first.
        Fill(p, c.rect, ui::kBtnFace);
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
    if (std::optional<gdi::Painter> painter = gdi::PainterFor(hdc))
        Fill(*painter, area, ui::kBtnFace);
}

// Children are drawn in list order, so a later one covers an earlier one where they overlap.
void DrawControls(const TopLevelData& w, HDC hdc, const RECT& area)
{
    std::optional<gdi::Painter> painter = gdi::PainterFor(hdc);
    if (!painter)
        return;
    for (const auto& child : w.children)
    {
        const ControlData* c = ControlOf(child.get());
        RECT overlap;
        // A control that only touches the area's edge does not intersect it and is skipped; one
        // that overlaps it by a pixel is drawn in full.
        if (c->visible && IntersectRect(&overlap, &c->rect, &area))
            DrawControl(w, *c, *painter, hdc);
    }
}
} // namespace ui::detail
