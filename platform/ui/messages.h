#pragma once
// Window messages, system commands, menu flags and the other small constants of the window
// layer. The style bits of dialog templates live with the resource layer.

#include "platform/base/types.h"

// On Windows these are windows.h's.
#ifndef _WIN32
#define WM_CLOSE 0x0010
#define WM_PAINT 0x000F
#define WM_ICONERASEBKGND 0x0027
#define WM_SETICON 0x0080
#define WM_KEYDOWN 0x0100
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_MOUSEWHEEL 0x020A
#define WM_QUERYDRAGICON 0x0037
#define WM_INITDIALOG 0x0110

#define ICON_SMALL 0
#define ICON_BIG 1

#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120

#define MF_STRING 0x00000000
#define MF_BYCOMMAND 0x00000000
#define MF_ENABLED 0x00000000
#define MF_GRAYED 0x00000001
#define MF_DISABLED 0x00000002
#define MF_BYPOSITION 0x00000400
#define MF_SEPARATOR 0x00000800

#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

#define SM_CXICON 11
#define SM_CYICON 12

#define WHEEL_DELTA 120

#define GW_OWNER 4

#define SWP_NOSIZE 0x0001
#define SWP_NOZORDER 0x0004
#define SWP_NOACTIVATE 0x0010

#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_APPS 0x5D
#define VK_F4 0x73
#define VK_F10 0x79

#define BN_CLICKED 0

#define COLOR_BTNFACE 15

#ifndef IDOK
#define IDOK 1
#endif
#ifndef IDCANCEL
#define IDCANCEL 2
#endif

typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t INT_PTR;

// A message parameter of two 16-bit halves, each truncated to its low word.
constexpr WPARAM MAKEWPARAM(int low, int high)
{
    return static_cast<WPARAM>(static_cast<DWORD>(static_cast<WORD>(low)) |
                               (static_cast<DWORD>(static_cast<WORD>(high)) << 16));
}
constexpr LPARAM MAKELPARAM(int low, int high)
{
    return static_cast<LPARAM>(static_cast<DWORD>(MAKEWPARAM(low, high)));
}

COLORREF GetSysColor(int nIndex);
#endif

// The colours of the classic three-dimensional look.
namespace ui
{
constexpr COLORREF kBtnFace = RGB(192, 192, 192);
constexpr COLORREF kBtnHighlight = RGB(255, 255, 255);
constexpr COLORREF kBtnShadow = RGB(128, 128, 128);
constexpr COLORREF kDarkShadow = RGB(0, 0, 0);
constexpr COLORREF kHighlight = RGB(0, 0, 128);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);
constexpr COLORREF kWindowText = RGB(0, 0, 0);
} // namespace ui
