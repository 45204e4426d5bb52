#pragma once
// MFC's GDI classes over our GDI. As in MFC, a wrapper owns the handle it holds and deletes it
// when destroyed; wrappers handed out for handles nobody wraps (the previous object of a
// SelectObject) are temporary objects owned by the DC.

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/gdi/gdi.h"

#include <map>
#include <memory>
#include <string>

// MFC's size class.
class CSize : public SIZE
{
public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    CSize(SIZE s) : SIZE(s) {}
};

class CDC;

namespace gdi
{
// The face to ask for in place of a UTF-8 face name. On Windows: the face itself where it is
// installed (or substituted), else an installed face with the Japanese glyphs, preferring the
// system's Japanese UI faces and the asked face's pitch. Elsewhere the font layer finds its own
// stand-in, and the face is returned unchanged.
std::string InstalledFaceFor(const std::string& face);

#ifdef _WIN32
// Scales a DC of the system's so that one of its logical pixels is dpi/96 device pixels each
// way: the game draws in 96-DPI pixels at any resolution. A memory DC made compatible with it
// takes its scale, and a bitmap made compatible with it has its size in logical pixels.
void SetDeviceDpi(HDC hDC, int dpi);
// The resolution a DC draws at: 96 for a DC without a scale.
int DeviceDpiOf(HDC hDC);
// After the top-level window moved to another DPI: the memory DCs made compatible with its DCs
// take the new scale, and the bitmaps selected in them are made again at the new device size
// (empty, in the wrappers that held the old ones), so that what is drawn next is sharp.
void RescaleBuffersOf(HWND hWnd, int dpi);
#endif
} // namespace gdi

class CGdiObject;

// What the wrappers do differently over each build's GDI: afxgdi_device.cpp over our own,
// win32/afxgdi_device.cpp over the system's.
namespace gdi::detail
{
// The game's pixels: 1/96 inch. A DC that draws at another resolution scales them.
constexpr int kLogicalDpi = 96;

// A memory DC made compatible with another takes its scale.
void CopyDeviceDpi(HDC from, HDC to);
// The object to select in h's place on that DC (a pen's twin drawn inside the frame on a
// scaled DC), or null to select h itself; OriginalOf turns a twin selected out back into the
// object it stood for.
HGDIOBJ InsideFrameTwin(HDC hDC, HGDIOBJ h);
HGDIOBJ OriginalOf(HGDIOBJ selectedOut);
// What a DC or a bitmap leaves behind in the scaled buffers' tables when it goes.
void ForgetDC(HDC hDC);
void ForgetBitmap(HGDIOBJ h);
// The wrapper attached to h, or null.
CGdiObject* PermanentWrapperOf(HGDIOBJ h);
// A bitmap compatible with the DC, width by height of the game's pixels.
HBITMAP MakeCompatibleBitmap(HDC hDC, int width, int height);
} // namespace gdi::detail

class CGdiObject
{
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    int GetObject(int nCount, void* lpObject) const;

    HGDIOBJ m_hObject = nullptr;
};

class CPen : public CGdiObject
{
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    BOOL CreateSolidBrush(COLORREF crColor);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject
{
public:
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    // nPointSize in tenths of a point, turned into a character height at the DC's LOGPIXELSY
    // by integer division (200 at 96 dpi gives 26 pixels); without a DC, in 96-DPI pixels, the
    // logical pixels that every DC of the program draws in.
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    int GetLogFont(LOGFONT* pLogFont) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CBitmap : public CGdiObject
{
public:
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CDC
{
public:
    CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // Deletes the DC it holds.
    virtual ~CDC();

    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    BOOL Attach(HDC hDC);
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // Each returns a wrapper of the previously selected object (valid until this DC is
    // deleted or detached), or NULL when the selection failed and nothing changed.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);

    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    int SetBkMode(int nBkMode);
    int GetBkMode() const;
    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    int SetROP2(int nDrawMode);
    int GetROP2() const;

    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
    // Fills with the colour and, as MFC does, leaves it as the background colour.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop);
    COLORREF GetPixel(int x, int y) const;

    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;

    HDC m_hDC = nullptr;

private:
    CGdiObject* SelectGdiObject(HGDIOBJ h);
    CGdiObject* WrapperOf(HGDIOBJ h) const;
    // Temporary wrappers let go of their handles (which they never own) before they go.
    void ReleaseTempObjects() const;

    // Temporary wrappers of handles this DC returned; touched only by the thread using the DC.
    mutable std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> m_tempObjects;
};
