#pragma once
// The Win32 value types, handles and small macros that the game's code is written against: on
// Windows the system's own, elsewhere our definitions under the same names.

#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#else

#include <cstdint>

typedef int BOOL;
#define TRUE 1
#define FALSE 0

typedef unsigned int UINT;
typedef std::uint32_t DWORD;
typedef std::uint16_t WORD;
typedef std::uint8_t BYTE;
typedef std::int32_t LONG;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef const char* LPCTSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;

// 0x00BBGGRR, as GDI stores it.
typedef DWORD COLORREF;
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c)
{
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c)
{
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c)
{
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

constexpr WORD LOWORD(std::uintptr_t v)
{
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v)
{
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}

// Handles are opaque pointers of distinct types, so that a pen is not passed where a window is
// expected. HGDIOBJ takes any GDI object, as in Win32.
#define PELLIN_DECLARE_HANDLE(name)                                                                \
    struct name##__                                                                                \
    {                                                                                              \
        int unused;                                                                                \
    };                                                                                             \
    typedef struct name##__* name

PELLIN_DECLARE_HANDLE(HWND);
PELLIN_DECLARE_HANDLE(HDC);
PELLIN_DECLARE_HANDLE(HPEN);
PELLIN_DECLARE_HANDLE(HBRUSH);
PELLIN_DECLARE_HANDLE(HFONT);
PELLIN_DECLARE_HANDLE(HBITMAP);
PELLIN_DECLARE_HANDLE(HICON);
PELLIN_DECLARE_HANDLE(HMENU);
PELLIN_DECLARE_HANDLE(HINSTANCE);
PELLIN_DECLARE_HANDLE(HRSRC);
typedef void* HGDIOBJ;
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;

struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct POINT
{
    LONG x;
    LONG y;
};

struct SIZE
{
    LONG cx;
    LONG cy;
};

#endif

// MFC's point class, as the message handlers receive it.
class CPoint : public POINT
{
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    CPoint(POINT p) : POINT(p) {}
};

inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}
