// Window resolutions: the system's answer, and the one the window layer keeps for each of its
// windows in a window property.

#include "platform/ui/win32/window_dpi.h"

#include "platform/gdi/afxgdi.h"
#include "platform/ui/painting.h"

namespace
{
const wchar_t kDpiProperty[] = L"Pellin.Dpi";
} // namespace

namespace ui::win32
{
int SystemDpiOf(HWND hWnd)
{
    // Windows 10's per-monitor DPI, looked up so that the program still starts on older systems.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32"), "GetDpiForWindow")));
    if (getDpiForWindow && hWnd)
        if (const UINT dpi = getDpiForWindow(hWnd); dpi > 0)
            return static_cast<int>(dpi);
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kLogicalDpi;
}

int WindowDpi(HWND hWnd)
{
    HWND root = hWnd ? ::GetAncestor(hWnd, GA_ROOT) : nullptr;
    const auto dpi = reinterpret_cast<INT_PTR>(root ? ::GetPropW(root, kDpiProperty) : nullptr);
    return dpi > 0 ? static_cast<int>(dpi) : kLogicalDpi;
}

void SetWindowDpi(HWND hWnd, int dpi)
{
    ::SetPropW(hWnd, kDpiProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(dpi)));
}

void ForgetWindowDpi(HWND hWnd)
{
    ::RemovePropW(hWnd, kDpiProperty);
}

LONG ToDevice(int dpi, LONG logical)
{
    return ::MulDiv(logical, dpi, kLogicalDpi);
}

LONG ToLogical(int dpi, LONG device)
{
    return ::MulDiv(device, kLogicalDpi, dpi);
}

POINT PixelToLogical(int dpi, POINT device)
{
    // The logical pixel x whose device span, from ToDevice(x) up to ToDevice(x + 1), holds p:
    // the largest x with x * dpi / 96 < p + 1/2, that is ceil((2p + 1) * 96 / (2 * dpi)) - 1.
    auto axis = [dpi](LONG p) {
        const long long n = (2LL * p + 1) * kLogicalDpi, d = 2LL * dpi;
        const long long ceiling = n >= 0 ? (n + d - 1) / d : -(-n / d);
        return static_cast<LONG>(ceiling - 1);
    };
    return {axis(device.x), axis(device.y)};
}
} // namespace ui::win32

namespace ui
{
void ScalePaintDC(HWND hWnd, HDC hDC)
{
    if (hDC)
        gdi::SetDeviceDpi(hDC, win32::WindowDpi(hWnd));
}
} // namespace ui
