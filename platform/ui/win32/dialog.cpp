// MFC's dialog over the system's dialog manager: DialogBoxParamW builds the window from the
// template linked into the executable and runs the modal loop; the dialog procedure hands the
// messages the game handles to the virtual handlers and leaves the rest to the system.

#include "platform/ui/dialog.h"

#include "platform/base/utf16.h"
#include "platform/gdi/afxgdi.h"
#include "platform/ui/win32/dialog_layout.h"
#include "platform/ui/win32/end_session.h"
#include "platform/ui/win32/window_dpi.h"
#include "platform/ui/win32/window_map.h"
#include "platform/ui/winapp.h"

#include <cstring>
#include <string>
#include <vector>

using ui::win32::SkipSzOrOrd;

namespace
{
// The window's property that keeps its DialogStart.
const wchar_t kStartProperty[] = L"Pellin.DialogStart";

// What DoModal hands the dialog procedure at WM_INITDIALOG.
struct DialogStart
{
    CDialog* dialog;
    const void* dialogTemplate; // the template the window is made from
    size_t bytes;
    SIZE base96; // its font's base units at 96 DPI, once the window is made
};

// The window starts at the DPI the system gives it, laid out as at 96 DPI scaled to it.
void StartAtSystemDpi(HWND hWnd, DialogStart& start)
{
    const int dpi = ui::win32::SystemDpiOf(hWnd);
    ui::win32::SetWindowDpi(hWnd, dpi);
    start.base96 = ui::win32::DialogBaseUnitsAt96(hWnd, dpi);
    if (dpi != ui::win32::kLogicalDpi)
        ui::win32::LayOutDialogAtDpi(hWnd, start.dialogTemplate, start.bytes, start.base96, dpi);
}

// On a monitor of another DPI the window takes the rectangle the system suggests, is laid out
// for the new DPI, and is drawn again at its scale.
void MoveToDpi(HWND hWnd, int dpi, const RECT& suggested)
{
    ui::win32::SetWindowDpi(hWnd, dpi);
    ::SetWindowPos(hWnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    const auto* start = static_cast<const DialogStart*>(::GetPropW(hWnd, kStartProperty));
    if (start)
        ui::win32::LayOutDialogAtDpi(hWnd, start->dialogTemplate, start->bytes, start->base96, dpi);
    gdi::RescaleBuffersOf(hWnd, dpi);
    ::InvalidateRect(hWnd, nullptr, TRUE);
}

// A pointer position in the client area, in the window's logical pixels.
LPARAM ClientPointToLogical(HWND hWnd, LPARAM lParam)
{
    const POINT device{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const POINT p = ui::win32::PixelToLogical(ui::win32::WindowDpi(hWnd), device);
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        auto* start = reinterpret_cast<DialogStart*>(lParam);
        ui::win32::AttachWindow(hWnd, start->dialog);
        // The start lives on DoModal's stack for as long as the window.
        ::SetPropW(hWnd, kStartProperty, start);
        StartAtSystemDpi(hWnd, *start);
        return start->dialog->HandleInitDialog();
    }
    if (message == WM_QUERYENDSESSION || message == WM_ENDSESSION)
        return ui::win32::AnswerEndSession(hWnd, message, wParam);
    // Messages before WM_INITDIALOG find no dialog and get the system's handling.
    auto* dlg = dynamic_cast<CDialog*>(ui::win32::FindAttached(hWnd));
    if (!dlg)
        return FALSE;
    switch (message)
    {
    case WM_LBUTTONUP:
        lParam = ClientPointToLogical(hWnd, lParam);
        [[fallthrough]];
    case WM_PAINT:
    case WM_MOUSEWHEEL:
    case WM_CLOSE:
    case WM_SYSCOMMAND:
    case WM_COMMAND: {
        const LRESULT result = dlg->WindowProc(message, wParam, lParam);
        SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
    case WM_QUERYDRAGICON:
        // One of the few messages whose answer is the procedure's own result.
        return static_cast<INT_PTR>(dlg->WindowProc(message, wParam, lParam));
    case WM_DPICHANGED:
        MoveToDpi(hWnd, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return TRUE;
    case WM_DESTROY:
        ui::win32::ForgetWindowDpi(hWnd);
        ::RemovePropW(hWnd, kStartProperty);
        return FALSE;
    default:
        return FALSE;
    }
}
// The template with its font's face replaced by an installed one where the face is missing, or
// empty when the template can be used as it is. The dialog manager lays the dialog out with the
// chosen face's metrics, as it would with the asked face's.
std::vector<WORD> WithInstalledFace(const void* data, size_t bytes)
{
    const WORD* t = static_cast<const WORD*>(data);
    const size_t n = bytes / 2;
    const bool extended = n > 2 && t[0] == 1 && t[1] == 0xFFFF;
    const size_t styleAt = extended ? 6 : 0; // in words
    if (n < styleAt + 2)
        return {};
    const DWORD style = t[styleAt] | (DWORD{t[styleAt + 1]} << 16);
    if (!(style & DS_SETFONT))
        return {};
    // Past the fixed header: the item count and the position and size.
    size_t i = extended ? 13 : 9;
    i = SkipSzOrOrd(t, n, i); // menu
    i = SkipSzOrOrd(t, n, i); // window class
    i = SkipSzOrOrd(t, n, i); // title
    i += extended ? 3 : 1;    // point size, and weight, italic and character set
    const size_t faceAt = i;
    while (i < n && t[i] != 0)
        ++i;
    if (i >= n)
        return {};
    const std::wstring face(reinterpret_cast<const wchar_t*>(t + faceAt), i - faceAt);
    const std::string installed = gdi::InstalledFaceFor(base::WideToUtf8(face.c_str()));
    const std::wstring chosen = base::Utf8ToWide(installed.c_str(), int(installed.size()));
    if (chosen == face)
        return {};
    // The items start at the next double word after the face; so they do in the copy.
    const size_t itemsAt = (i + 1 + 1) & ~size_t{1};
    std::vector<WORD> out(t, t + faceAt);
    out.insert(out.end(), chosen.begin(), chosen.end());
    out.push_back(0);
    if (out.size() % 2)
        out.push_back(0);
    if (itemsAt < n)
        out.insert(out.end(), t + itemsAt, t + n);
    return out;
}
} // namespace

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal()
{
    // Without a parent the dialog belongs to the application's main window, as MFC picks the
    // owner, so that the about box sits over the game.
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND hOwner = owner && owner != this && IsWindow(owner->m_hWnd) ? owner->m_hWnd : nullptr;
    HINSTANCE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(m_nIDTemplate),
                                reinterpret_cast<LPCWSTR>(RT_DIALOG));
    const void* data = found ? LockResource(LoadResource(module, found)) : nullptr;
    if (!data)
        return -1;
    // A template whose face is missing is run from a copy that names an installed one.
    const std::vector<WORD> patched = WithInstalledFace(data, SizeofResource(module, found));
    DialogStart start{this,
                      patched.empty() ? data : static_cast<const void*>(patched.data()),
                      patched.empty() ? SizeofResource(module, found) : patched.size() * 2,
                      {}};
    const INT_PTR result =
        DialogBoxIndirectParamW(module, static_cast<LPCDLGTEMPLATEW>(start.dialogTemplate), hOwner,
                                DialogProc, reinterpret_cast<LPARAM>(&start));
    // m_hWnd stays, dead, for threads that still read it; the handle no longer finds us.
    ui::win32::DetachWindow(this);
    return result;
}

void CDialog::EndDialog(int nResult)
{
    ::EndDialog(m_hWnd, nResult);
}
