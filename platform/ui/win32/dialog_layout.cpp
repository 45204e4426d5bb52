// The 96-DPI layout of a dialog template, scaled to a DPI: the template's rectangles in dialog
// units, the 96-DPI base units of the dialog's font, and the window moved to match.

#include "platform/ui/win32/dialog_layout.h"

#include "platform/ui/win32/window_dpi.h"

#include <vector>

using ui::win32::SkipSzOrOrd;

namespace
{
struct TemplateLayout
{
    RECT client{};           // in dialog units
    std::vector<RECT> items; // in dialog units, in the template's order
};

RECT DuRect(const WORD* at)
{
    const auto v = [at](int k) { return static_cast<LONG>(static_cast<short>(at[k])); };
    return RECT{v(0), v(1), v(0) + v(2), v(1) + v(3)};
}

// The rectangles of DLGTEMPLATE or DLGTEMPLATEEX; empty items when the template is cut short.
TemplateLayout ReadLayout(const void* data, size_t bytes)
{
    const WORD* t = static_cast<const WORD*>(data);
    const size_t n = bytes / 2;
    TemplateLayout layout;
    const bool extended = n > 2 && t[0] == 1 && t[1] == 0xFFFF;
    const size_t head = extended ? 13 : 9;
    if (n < head)
        return layout;
    const DWORD style = extended ? (t[6] | (DWORD{t[7]} << 16)) : (t[0] | (DWORD{t[1]} << 16));
    const size_t count = extended ? t[8] : t[4];
    const RECT box = DuRect(t + (extended ? 9 : 5));
    layout.client = RECT{0, 0, box.right - box.left, box.bottom - box.top};
    size_t i = SkipSzOrOrd(t, n, head); // menu
    i = SkipSzOrOrd(t, n, i);           // window class
    i = SkipSzOrOrd(t, n, i);           // title
    if (style & DS_SETFONT)
        i = SkipSzOrOrd(t, n, i + (extended ? 3 : 1)); // point size and the rest, then the face
    // Each item starts on a double word: its fixed part, class, title and creation data.
    const size_t fixed = extended ? 12 : 9, rectAt = extended ? 6 : 4;
    for (size_t k = 0; k < count; ++k)
    {
        i = (i + 1) & ~size_t{1};
        if (i + fixed > n)
            return TemplateLayout{layout.client, {}};
        layout.items.push_back(DuRect(t + i + rectAt));
        i = SkipSzOrOrd(t, n, i + fixed);
        i = SkipSzOrOrd(t, n, i);
        if (i >= n)
            return TemplateLayout{layout.client, {}};
        i += 1 + (t[i] + 1) / 2;
    }
    return layout;
}

} // namespace

namespace ui::win32
{
// By the system's rule: the average width of the Latin letters rounded, and the character
// height.
SIZE DialogBaseUnitsAt96(HWND hDlg, int dpi)
{
    LOGFONTW lf{};
    HFONT dialogFont = reinterpret_cast<HFONT>(::SendMessageW(hDlg, WM_GETFONT, 0, 0));
    if (!dialogFont || !::GetObjectW(dialogFont, sizeof(lf), &lf))
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    lf.lfHeight = ::MulDiv(lf.lfHeight, ui::win32::kLogicalDpi, dpi);
    lf.lfWidth = 0;
    HFONT font = ::CreateFontIndirectW(&lf);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICW tm{};
    SIZE extent{};
    static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    ::GetTextMetricsW(dc, &tm);
    ::GetTextExtentPoint32W(dc, kLetters, 52, &extent);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(font);
    return SIZE{(extent.cx / 26 + 1) / 2, tm.tmHeight};
}
} // namespace ui::win32

namespace
{
// A rectangle in dialog units at 96 DPI, position and size converted apart as the dialog
// manager does, then scaled edge by edge to the DPI.
RECT ToDeviceRect(const RECT& du, SIZE base, int dpi)
{
    using ui::win32::ToDevice;
    const LONG x = ::MulDiv(du.left, base.cx, 4), y = ::MulDiv(du.top, base.cy, 8);
    const LONG w = ::MulDiv(du.right - du.left, base.cx, 4);
    const LONG h = ::MulDiv(du.bottom - du.top, base.cy, 8);
    return RECT{ToDevice(dpi, x), ToDevice(dpi, y), ToDevice(dpi, x + w), ToDevice(dpi, y + h)};
}
} // namespace

namespace ui::win32
{
void LayOutDialogAtDpi(HWND hDlg, const void* dialogTemplate, size_t bytes, SIZE base, int dpi)
{
    if (!dialogTemplate || base.cx <= 0 || base.cy <= 0)
        return;
    const TemplateLayout layout = ReadLayout(dialogTemplate, bytes);

    // The controls are made in the template's order, each after the one before.
    size_t k = 0;
    for (HWND child = ::GetWindow(hDlg, GW_CHILD); child && k < layout.items.size();
         child = ::GetWindow(child, GW_HWNDNEXT), ++k)
    {
        const RECT r = ToDeviceRect(layout.items[k], base, dpi);
        ::SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The window grows or shrinks by what its client area lacks or has too much.
    const RECT want = ToDeviceRect(layout.client, base, dpi);
    RECT client{}, window{};
    ::GetClientRect(hDlg, &client);
    ::GetWindowRect(hDlg, &window);
    const LONG dw = (want.right - want.left) - (client.right - client.left);
    const LONG dh = (want.bottom - want.top) - (client.bottom - client.top);
    if (dw != 0 || dh != 0)
        ::SetWindowPos(hDlg, nullptr, 0, 0, window.right - window.left + dw,
                       window.bottom - window.top + dh, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

size_t SkipSzOrOrd(const WORD* t, size_t n, size_t i)
{
    if (i < n && t[i] == 0xFFFF)
        return i + 2;
    while (i < n && t[i] != 0)
        ++i;
    return i + 1;
}
} // namespace ui::win32
