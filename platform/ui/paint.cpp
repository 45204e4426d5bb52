// Painting: BeginPaint/EndPaint, the dialog background and the controls in the classic look.

#include "platform/base/rect.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/icon.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/ui_state.h"
#include "platform/ui/window_data.h"

using ui::detail::ControlKind;
using ui::detail::WindowData;

namespace
{
// Right and bottom are exclusive, as FillRect has it, so an empty strip paints nothing. The brush
// lives for this one call.
void Fill(HDC dc, const RECT& r, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// Lines of an edge: the top and left sides in one colour, the bottom and right in another.
void Edge(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    // Without this an empty rectangle would still get lines, since r.left + 1 and r.bottom - 1 are
    // taken without looking at the other side.
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return;
    // The light sides stop one pixel short, so the bottom and right lines own the shared corners.
    // For {0, 0, 10, 10} the top line covers x 0 to 8 and the right line takes x 9 from top to
    // bottom.
    Fill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

void Frame(HDC dc, const RECT& r, COLORREF c)
{
    Edge(dc, r, c, c);
}

// Sets every second pixel to black instead of inverting it, so drawing it twice does not remove
// it; it goes only when the button is painted again.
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

void Text(HDC dc, const CString& text, RECT r, UINT format, bool enabled)
{
    SetBkMode(dc, TRANSPARENT);
    if (!enabled)
    {
        // Disabled text is engraved: a light copy one pixel down and right comes first, then the
        // grey text over it. In the other order the light copy would cover the grey.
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

// The push button that has the focus: the first visible, enabled tab stop among the buttons.
const WindowData* FocusButton(const WindowData& dialog)
{
    for (const auto& child : dialog.children)
    {
        const WindowData* c = child->Data();
        if (c->kind == ControlKind::Button && c->visible && c->enabled &&
            (c->style & 0x00010000L /* WS_TABSTOP */))
            return c;
    }
    return nullptr;
}

// Works from the outside in, shrinking r as it goes. A default button at {0, 0, 75, 23} has its
// black frame there, its edge at {1, 1, 74, 22}, its text in {3, 3, 72, 20} and its focus dots on
// {4, 4, 71, 19}.
void DrawButton(const WindowData& dialog, const WindowData& c, HDC dc)
{
    RECT r = c.rect;
    bool isDefault = (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    Fill(dc, r, ui::kBtnFace);
    if (isDefault)
    {
        Frame(dc, r, ui::kDarkShadow);
        InflateRect(&r, -1, -1);
    }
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
    InflateRect(&tr, -2, -2);
    // The label moves with the sunken face; the focus rectangle is taken from r and stays put.
    if (c.pressed)
        OffsetRect(&tr, 1, 1);
    Text(dc, c.text, tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE, c.enabled);
    // Compares addresses, so c must be the object held by the dialog's child list, not a copy.
    if (FocusButton(dialog) == &c)
    {
        RECT fr = r;
        InflateRect(&fr, -3, -3);
        FocusRect(dc, fr);
    }
}

void DrawStatic(const WindowData& c, HDC dc)
{
    Fill(dc, c.rect, ui::kBtnFace);
    RECT r = c.rect;
    if (c.style & WS_BORDER)
    {
        Frame(dc, r, ui::kDarkShadow);
        InflateRect(&r, -1, -1);
    }
    UINT format = DT_WORDBREAK | DT_EXPANDTABS;
    switch (c.style & SS_TYPEMASK)
    {
    case 0x01: // SS_CENTER
        format |= DT_CENTER;
        break;
    case 0x02: // SS_RIGHT
        format |= DT_RIGHT;
        break;
    case 0x0C: // SS_LEFTNOWORDWRAP
        // Assigns instead of adding, because this style must lose the DT_WORDBREAK set above.
        format = DT_LEFT | DT_SINGLELINE | DT_EXPANDTABS;
        break;
    default:
        format |= DT_LEFT;
        break;
    }
    if (c.style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    Text(dc, c.text, r, format, c.enabled);
}
} // namespace

namespace ui::detail
{
void EraseBackground(WindowData&, HDC hdc, const RECT& area)
{
    Fill(hdc, area, ui::kBtnFace);
}

void DrawControl(WindowData& dialog, WindowData& c, HDC dc)
{
    // The dialog's font serves all its controls. The previous one is put back below, as the same
    // DC goes on to the next control; without a dialog font the DC keeps what it has.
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
        Fill(dc, c.rect, ui::kBtnFace);
        if (c.icon)
            DrawIcon(dc, c.rect.left, c.rect.top, c.icon);
        break;
    case ControlKind::Other:
        break;
    }
    if (old)
        SelectObject(dc, old);
}

// Draws in list order, so a later child covers an earlier one. The area only selects controls: one
// that overlaps it is drawn whole. An empty area, as after a BeginPaint with no pending update,
// selects none.
void DrawControls(WindowData& w, HDC hdc, const RECT& area)
{
    for (auto& child : w.children)
    {
        WindowData* c = child->Data();
        RECT overlap;
        if (c->visible && IntersectRect(&overlap, &c->rect, &area))
            DrawControl(w, *c, hdc);
    }
}
} // namespace ui::detail

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint)
{
    CWnd* wnd = ui::detail::FromHandle(hWnd);
    WindowData* d = wnd ? wnd->Data() : nullptr;
    if (!lpPaint)
        return nullptr;
    *lpPaint = PAINTSTRUCT{};
    // The structure is cleared by now, so its null hdc makes EndPaint return at once. The pending
    // update has not been taken and stays for a later paint.
    if (!d || !d->surface)
        return nullptr;
    d->beganPaint = true;
    ui::PendingUpdate u = ui::TakeUpdate(hWnd);
    lpPaint->hdc = gdi::CreateSurfaceDC(d->surface);
    // A DC is given even when nothing was pending, but with an empty rcPaint.
    lpPaint->rcPaint = u.pending ? u.rcUpdate : RECT{0, 0, 0, 0};
    if (u.pending && u.erase)
        ui::detail::EraseBackground(*d, lpPaint->hdc, u.rcUpdate);
    lpPaint->fErase = FALSE;
    return lpPaint->hdc;
}

// Controls are drawn here, after the caller's own painting, so that they lie on top of it.
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    if (!lpPaint || !lpPaint->hdc)
        return FALSE;
    // The handle is looked up again, so a window gone since BeginPaint skips drawing and
    // presenting while its DC is still deleted.
    CWnd* wnd = ui::detail::FromHandle(hWnd);
    WindowData* d = wnd ? wnd->Data() : nullptr;
    if (d)
        ui::detail::DrawControls(*d, lpPaint->hdc, lpPaint->rcPaint);
    DeleteDC(lpPaint->hdc);
    if (d)
        ui::detail::PresentWindow(*d);
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    Attach(BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // The DC goes with EndPaint, not with the CDC.
    Detach();
    // m_ps still holds the DC after Detach. If BeginPaint failed, its hdc is null and this does
    // nothing.
    EndPaint(m_hWnd, &m_ps);
}

// The one system colour the game's windows show: the button face of the dialog background.
COLORREF GetSysColor(int nIndex)
{
    // Other indices give 0, which is black.
    return nIndex == COLOR_BTNFACE ? ui::kBtnFace : 0;
}
