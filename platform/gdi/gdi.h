#pragma once
// The Win32 GDI subset the game and its dialogs call, over our own 32-bit pixel surfaces.
// Handles are checked against a process-wide table; a stale or foreign handle makes a call
// fail the way GDI fails (NULL, FALSE, 0 or CLR_INVALID). On Windows GDI is the system's.

#include "platform/base/types.h"

// The module that holds the resource; the program has one resource module.
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

#ifndef _WIN32

#include <cstdint>
#include <string>
#include <vector>

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Object types, as GetObjectType answers.
constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_MEMDC = 10;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Binary raster operations (mix modes) of pens and brushes.
constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Ternary raster operations of the block transfers.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_HIDEPREFIX = 0x00100000;

// GetDeviceCaps indices.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Font attributes.
constexpr int LF_FACESIZE = 32;
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SHIFTJIS_CHARSET = 128;

struct BITMAP
{
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

struct LOGFONT
{
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE]; // UTF-8, NUL-terminated
};
typedef LOGFONT* LPLOGFONT;

struct TEXTMETRIC
{
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    char tmFirstChar;
    char tmLastChar;
    char tmDefaultChar;
    char tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRIC* LPTEXTMETRIC;

// Objects.
HPEN CreatePen(int iStyle, int cWidth, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HFONT CreateFontIndirect(const LOGFONT* lplf);
HGDIOBJ GetStockObject(int i);
// 32 bits per pixel whatever hdc holds; the contents start black.
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
// A memory DC with GDI's 1 by 1 default bitmap selected. hdc may be NULL.
HDC CreateCompatibleDC(HDC hdc);
// Returns the previously selected object of the same kind; NULL (and no change) on failure.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
BOOL DeleteObject(HGDIOBJ ho);
BOOL DeleteDC(HDC hdc);
DWORD GetObjectType(HGDIOBJ h);
// BITMAP for a bitmap, LOGFONT for a font; returns the bytes written, 0 on failure.
int GetObject(HGDIOBJ h, int c, void* pv);
int GetDeviceCaps(HDC hdc, int index);
// Device points to logical ones: a scaled DC divides by its scale, truncating toward zero (the
// logical pixel whose device span holds a point, or its mirror left of or above the origin).
BOOL DPtoLP(HDC hdc, POINT* lppt, int c);

// DC state; each setter returns the previous value.
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
int SetROP2(HDC hdc, int rop2);
int GetROP2(HDC hdc);

// Primitives.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd);
int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                int ySrc, int wSrc, int hSrc, DWORD rop);
COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);

// Text. Strings are UTF-8; cchText -1 means NUL-terminated. Returns the height of the text.
int DrawText(HDC hdc, const char* lpchText, int cchText, RECT* lprc, UINT format);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm);
BOOL GetTextExtentPoint32(HDC hdc, const char* lpString, int c, SIZE* psizl);

// nNumber * nNumerator / nDenominator in 64 bits, rounded half away from zero; -1 when the
// denominator is 0 or the result does not fit.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

// Bitmap resources. An integer resource name carries its identifier in the low 16 bits.
#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE(i)                                                                         \
    (reinterpret_cast<LPCTSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(i))))
#endif
#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(p) ((reinterpret_cast<std::uintptr_t>(p) >> 16) == 0)
#endif
#ifndef RT_BITMAP
#define RT_BITMAP MAKEINTRESOURCE(2)
#endif

// A new bitmap holding a copy of the resource's pixels; NULL when the name is no bitmap.
HBITMAP LoadBitmap(HINSTANCE hInstance, LPCTSTR lpBitmapName);

namespace gdi
{
// The bitmap resources LoadBitmap finds: tests and the resource layer fill this registry.
// Pixels are row-major XRGB8888 (0x00RRGGBB), w * h of them.
void RegisterBitmapResource(UINT id, int w, int h, std::vector<std::uint32_t> xrgbPixels);
void ClearBitmapResources();

// False when no installed font could stand in for the font's face: text in it takes room but
// draws nothing, and its metrics are made up.
bool HasFace(HFONT font);
// The file the font's face was read from, for messages; empty when it has no face.
std::string FaceFileOf(HFONT font);
} // namespace gdi

#endif
