// MFC's GDI wrappers: handle ownership, the map of attached wrappers, and the CDC members that
// forward to GDI.

#include "platform/gdi/afxgdi.h"

#include "platform/gdi/spin_lock.h"

#ifdef _WIN32
#include "platform/base/utf16.h"
#endif

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{
// The game's pixels: 1/96 inch. A DC that draws at another resolution scales them.
constexpr int kLogicalDpi = 96;

// What a DC or a bitmap leaves behind in the scaled buffers' tables when it goes.
void ForgetDC(HDC hDC);
void ForgetBitmap(HGDIOBJ h);

// Which wrapper holds a handle: attached wrappers are entered here, process-wide. A program
// holds few wrappers at a time, so a sorted vector keeps them without an allocation for each.
template <class T> struct PermanentMap
{
    using Entry = std::pair<const void*, T*>;

    gdi::detail::SpinLock lock;
    std::vector<Entry> entries; // guarded by lock; sorted by handle

    static PermanentMap& Get()
    {
        static PermanentMap* m = new PermanentMap;
        return *m;
    }
    typename std::vector<Entry>::iterator At(const void* h)
    {
        return std::lower_bound(entries.begin(), entries.end(), h,
                                [](const Entry& e, const void* key) { return e.first < key; });
    }
    void Add(const void* h, T* p)
    {
        std::lock_guard guard(lock);
        auto it = At(h);
        if (it != entries.end() && it->first == h)
            it->second = p;
        else
            entries.insert(it, {h, p});
    }
    void Remove(const void* h, T* p)
    {
        std::lock_guard guard(lock);
        auto it = At(h);
        if (it != entries.end() && it->first == h && it->second == p)
            entries.erase(it);
    }
    T* Find(const void* h)
    {
        std::lock_guard guard(lock);
        auto it = At(h);
        return it != entries.end() && it->first == h ? it->second : nullptr;
    }
};

// A wrapper of the right class for the handle, holding it without owning it.
std::unique_ptr<CGdiObject> MakeWrapper(HGDIOBJ h)
{
    std::unique_ptr<CGdiObject> w;
    switch (GetObjectType(h))
    {
    case OBJ_PEN:
        w = std::make_unique<CPen>();
        break;
    case OBJ_BRUSH:
        w = std::make_unique<CBrush>();
        break;
    case OBJ_FONT:
        w = std::make_unique<CFont>();
        break;
    case OBJ_BITMAP:
        w = std::make_unique<CBitmap>();
        break;
    default:
        w = std::make_unique<CGdiObject>();
        break;
    }
    w->m_hObject = h;
    return w;
}

} // namespace

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (!hObject)
        return FALSE;
    if (m_hObject)
        Detach();
    m_hObject = hObject;
    PermanentMap<CGdiObject>::Get().Add(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h)
    {
        PermanentMap<CGdiObject>::Get().Remove(h, this);
        ForgetBitmap(h);
    }
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, void* lpObject) const
{
    return ::GetObject(m_hObject, nCount, lpObject);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

#ifdef _WIN32
namespace
{
// The Japanese faces that Windows ships with its supplemental fonts, fixed or variable pitch.
int PitchOfKnownFace(const std::wstring& face)
{
    static const std::map<std::wstring, int> known{
        {L"ＭＳ ゴシック", FIXED_PITCH},
        {L"ＭＳ Ｐゴシック", VARIABLE_PITCH},
        {L"ＭＳ 明朝", FIXED_PITCH},
        {L"ＭＳ Ｐ明朝", VARIABLE_PITCH},
    };
    auto it = known.find(face);
    return it == known.end() ? VARIABLE_PITCH : it->second;
}

bool IsInstalled(HDC dc, const std::wstring& face)
{
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    ::EnumFontFamiliesExW(
        dc, &lf,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM p) -> int {
            *reinterpret_cast<bool*>(p) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The installed family with Japanese glyphs that stands in best for a missing face: the
// system's own Japanese UI faces first, then any face of the asked pitch, then any at all.
std::wstring JapaneseStandIn(HDC dc, const std::wstring& face)
{
    static const wchar_t* const preferred[] = {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic",
                                               L"Yu Gothic", L"Meiryo"};
    struct Family
    {
        std::wstring name;
        int pitch;
    };
    std::vector<Family> families;
    LOGFONTW lf{};
    lf.lfCharSet = SHIFTJIS_CHARSET;
    ::EnumFontFamiliesExW(
        dc, &lf,
        [](const LOGFONTW* f, const TEXTMETRICW*, DWORD, LPARAM p) -> int {
            // Faces named with '@' are the vertical forms.
            if (f->lfFaceName[0] != L'@')
                reinterpret_cast<std::vector<Family>*>(p)->push_back(
                    {f->lfFaceName, f->lfPitchAndFamily & 3});
            return 1;
        },
        reinterpret_cast<LPARAM>(&families), 0);
    for (const wchar_t* name : preferred)
        for (const Family& f : families)
            if (f.name == name)
                return f.name;
    const int pitch = PitchOfKnownFace(face);
    for (const Family& f : families)
        if (f.pitch == pitch)
            return f.name;
    return families.empty() ? face : families.front().name;
}
} // namespace

namespace gdi
{
// Asked for each text drawn, so each face's answer is kept for the process's life.
std::string InstalledFaceFor(const std::string& face)
{
    static std::mutex mutex;
    static std::map<std::string, std::string> answers; // guarded by mutex
    std::lock_guard lock(mutex);
    auto it = answers.find(face);
    if (it != answers.end())
        return it->second;
    const std::wstring wide = base::Utf8ToWide(face.c_str(), static_cast<int>(face.size()));
    HDC screen = ::GetDC(nullptr);
    std::string answer = face;
    if (!wide.empty() && !IsInstalled(screen, wide))
        answer = base::WideToUtf8(JapaneseStandIn(screen, wide).c_str());
    ::ReleaseDC(nullptr, screen);
    return answers.emplace(face, answer).first->second;
}
} // namespace gdi

// Our face names are UTF-8; the system takes them as UTF-16 in a LOGFONTW.
static_assert(offsetof(LOGFONTA, lfFaceName) == offsetof(LOGFONTW, lfFaceName));

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    if (!lpLogFont)
        return FALSE;
    LOGFONTW lf{};
    std::memcpy(&lf, lpLogFont, offsetof(LOGFONTA, lfFaceName));
    // A face that is not installed would come out as empty boxes for the Japanese texts.
    const std::string asked(lpLogFont->lfFaceName, strnlen(lpLogFont->lfFaceName, LF_FACESIZE));
    const std::string installed = gdi::InstalledFaceFor(asked);
    const std::wstring face =
        base::Utf8ToWide(installed.c_str(), static_cast<int>(installed.size()));
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return Attach(::CreateFontIndirectW(&lf));
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    LOGFONTW lf{};
    if (!pLogFont || ::GetObjectW(m_hObject, sizeof(lf), &lf) == 0)
        return 0;
    *pLogFont = LOGFONT{};
    std::memcpy(pLogFont, &lf, offsetof(LOGFONTA, lfFaceName));
    const std::string face = base::WideToUtf8(lf.lfFaceName);
    // Cut at a whole character, so the name stays UTF-8.
    size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
    while (n > 0 && n < face.size() && (face[n] & 0xC0) == 0x80)
        --n;
    face.copy(pLogFont->lfFaceName, n);
    return sizeof(LOGFONT);
}

namespace gdi
{
// The scale is the DC's mapping mode, the same each way: shapes, pens and glyphs are then made
// at the device's resolution, not enlarged, and a box still leaves out its right and bottom
// edges, as it does at 96 DPI (a world transform would take them in).
void SetDeviceDpi(HDC hDC, int dpi)
{
    if (dpi == kLogicalDpi)
    {
        ::SetMapMode(hDC, MM_TEXT);
        return;
    }
    ::SetMapMode(hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(hDC, kLogicalDpi, kLogicalDpi, nullptr);
    ::SetViewportExtEx(hDC, dpi, dpi, nullptr);
}

int DeviceDpiOf(HDC hDC)
{
    SIZE window{}, viewport{};
    if (!hDC || ::GetMapMode(hDC) != MM_ANISOTROPIC || !::GetWindowExtEx(hDC, &window) ||
        !::GetViewportExtEx(hDC, &viewport) || window.cx <= 0)
        return kLogicalDpi;
    return ::MulDiv(viewport.cx, kLogicalDpi, window.cx);
}
} // namespace gdi

namespace
{
// The memory DCs made compatible with a window's DC, by the top-level window, and the logical
// sizes of the bitmaps made compatible with a scaled DC: when the window moves to another DPI,
// both are made again at the new scale.
struct ScaledBuffers
{
    std::mutex mutex;
    std::map<HDC, HWND> dcs;         // guarded by mutex
    std::map<HGDIOBJ, SIZE> bitmaps; // guarded by mutex

    static ScaledBuffers& Get()
    {
        static ScaledBuffers* b = new ScaledBuffers;
        return *b;
    }
};

void CopyDeviceDpi(HDC from, HDC to)
{
    const int dpi = gdi::DeviceDpiOf(from);
    if (dpi != kLogicalDpi)
        gdi::SetDeviceDpi(to, dpi);
    if (HWND window = ::WindowFromDC(from))
    {
        ScaledBuffers& b = ScaledBuffers::Get();
        std::lock_guard lock(b.mutex);
        b.dcs[to] = ::GetAncestor(window, GA_ROOT);
    }
}

void ForgetDC(HDC hDC)
{
    ScaledBuffers& b = ScaledBuffers::Get();
    std::lock_guard lock(b.mutex);
    b.dcs.erase(hDC);
}

// A solid pen selected into a scaled DC is drawn as its twin inside the frame: as many device
// pixels wide as the scale makes of its width and, on a box, inside it, as the outline lies on
// the box's edge pixels at 96 DPI (a solid pen wider than a pixel is centred on the edge). The
// twin goes when it is selected out, and the original stands for it.
struct PenTwins
{
    std::mutex mutex;
    std::map<HGDIOBJ, HGDIOBJ> originals; // twin to original; guarded by mutex

    static PenTwins& Get()
    {
        static PenTwins* t = new PenTwins;
        return *t;
    }
};

HGDIOBJ InsideFrameTwin(HDC hDC, HGDIOBJ h)
{
    LOGPEN pen{};
    if (!h || ::GetObjectType(h) != OBJ_PEN || gdi::DeviceDpiOf(hDC) == kLogicalDpi ||
        !::GetObjectW(h, sizeof(pen), &pen) || pen.lopnStyle != PS_SOLID)
        return nullptr;
    HPEN twin = ::CreatePen(PS_INSIDEFRAME, pen.lopnWidth.x, pen.lopnColor);
    if (twin)
    {
        PenTwins& t = PenTwins::Get();
        std::lock_guard lock(t.mutex);
        t.originals[twin] = h;
    }
    return twin;
}

HGDIOBJ OriginalOf(HGDIOBJ selectedOut)
{
    PenTwins& t = PenTwins::Get();
    HGDIOBJ original = selectedOut;
    {
        std::lock_guard lock(t.mutex);
        auto it = t.originals.find(selectedOut);
        if (it == t.originals.end())
            return selectedOut;
        original = it->second;
        t.originals.erase(it);
    }
    ::DeleteObject(selectedOut);
    return original;
}

// A compatible bitmap's size in the device pixels of the DC it is made for.
int ToDevicePixels(HDC hDC, int n)
{
    return ::MulDiv(n, gdi::DeviceDpiOf(hDC), kLogicalDpi);
}

HBITMAP MakeCompatibleBitmap(HDC hDC, int width, int height)
{
    HBITMAP bitmap =
        ::CreateCompatibleBitmap(hDC, ToDevicePixels(hDC, width), ToDevicePixels(hDC, height));
    if (bitmap && gdi::DeviceDpiOf(hDC) != kLogicalDpi)
    {
        ScaledBuffers& b = ScaledBuffers::Get();
        std::lock_guard lock(b.mutex);
        b.bitmaps[bitmap] = SIZE{width, height};
    }
    return bitmap;
}

void ForgetBitmap(HGDIOBJ h)
{
    ScaledBuffers& b = ScaledBuffers::Get();
    std::lock_guard lock(b.mutex);
    b.bitmaps.erase(h);
}
} // namespace

namespace gdi
{
void RescaleBuffersOf(HWND hWnd, int dpi)
{
    ScaledBuffers& b = ScaledBuffers::Get();
    std::vector<HDC> dcs;
    {
        std::lock_guard lock(b.mutex);
        for (const auto& [dc, window] : b.dcs)
            if (window == hWnd)
                dcs.push_back(dc);
    }
    for (HDC dc : dcs)
    {
        HGDIOBJ old = ::GetCurrentObject(dc, OBJ_BITMAP);
        SIZE logical{};
        bool scaled = false;
        {
            std::lock_guard lock(b.mutex);
            if (auto it = b.bitmaps.find(old); it != b.bitmaps.end())
                logical = it->second, scaled = true;
        }
        SetDeviceDpi(dc, dpi);
        if (!scaled && dpi == kLogicalDpi)
            continue;
        if (!scaled)
        {
            // A bitmap of 96 DPI: its size in pixels is its logical size.
            BITMAP bm{};
            if (!::GetObjectW(old, sizeof(bm), &bm) || bm.bmWidth <= 1)
                continue;
            logical = SIZE{bm.bmWidth, bm.bmHeight};
        }
        // The wrapper that owns the old bitmap holds the new one in its place.
        HBITMAP remade = MakeCompatibleBitmap(dc, logical.cx, logical.cy);
        if (!remade)
            continue;
        CGdiObject* owner = PermanentMap<CGdiObject>::Get().Find(old);
        if (!owner)
        {
            ::DeleteObject(remade);
            continue;
        }
        ::SelectObject(dc, remade);
        owner->Detach();
        ::DeleteObject(old);
        owner->Attach(remade);
    }
}
} // namespace gdi
#else
namespace gdi
{
std::string InstalledFaceFor(const std::string& face)
{
    return face;
}
} // namespace gdi

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    return Attach(::CreateFontIndirect(lpLogFont));
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    return GetObject(sizeof(LOGFONT), pLogFont);
}

// Our own DCs carry their device scale: a compatible DC takes it, and a compatible bitmap is
// sized in logical pixels.
namespace
{
void CopyDeviceDpi(HDC, HDC) {}
HGDIOBJ InsideFrameTwin(HDC, HGDIOBJ)
{
    return nullptr;
}
HGDIOBJ OriginalOf(HGDIOBJ selectedOut)
{
    return selectedOut;
}
void ForgetDC(HDC) {}
void ForgetBitmap(HGDIOBJ) {}
HBITMAP MakeCompatibleBitmap(HDC hDC, int width, int height)
{
    return ::CreateCompatibleBitmap(hDC, width, height);
}
} // namespace
#endif

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = nPointSize;
    if (lpszFaceName)
    {
        std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
        lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
    int dpi = pDC ? ::GetDeviceCaps(pDC->m_hDC, LOGPIXELSY) : kLogicalDpi;
    if (dpi <= 0)
        dpi = 96;
    // Tenths of a point to a character height in pixels, truncated.
    const long long tenths = lf.lfHeight < 0 ? -static_cast<long long>(lf.lfHeight) : lf.lfHeight;
    POINT height{0, static_cast<LONG>(tenths * dpi / 720)};
    // On a scaled DC that is device pixels; the font is made in the DC's logical ones.
    if (pDC)
        ::DPtoLP(pDC->m_hDC, &height, 1);
    lf.lfHeight = -height.y;
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(MakeCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    return Attach(
        ::LoadBitmap(AfxFindResourceHandle(lpszResourceName, RT_BITMAP), lpszResourceName));
}

CDC::CDC() = default;

CDC::~CDC()
{
    if (m_hDC)
        ::DeleteDC(Detach());
    ReleaseTempObjects();
}

void CDC::ReleaseTempObjects() const
{
    for (auto& [handle, w] : m_tempObjects)
        w->m_hObject = nullptr;
    m_tempObjects.clear();
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    if (!Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)))
        return FALSE;
    if (pDC)
        CopyDeviceDpi(pDC->m_hDC, m_hDC);
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

BOOL CDC::Attach(HDC hDC)
{
    if (!hDC)
        return FALSE;
    if (m_hDC)
        Detach();
    m_hDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (h)
        ForgetDC(h);
    m_hDC = nullptr;
    ReleaseTempObjects();
    return h;
}

CGdiObject* CDC::WrapperOf(HGDIOBJ h) const
{
    if (!h)
        return nullptr;
    if (CGdiObject* p = PermanentMap<CGdiObject>::Get().Find(h))
        return p;
    auto& slot = m_tempObjects[h];
    if (!slot)
        slot = MakeWrapper(h);
    return slot.get();
}

CGdiObject* CDC::SelectGdiObject(HGDIOBJ h)
{
    HGDIOBJ twin = InsideFrameTwin(m_hDC, h);
    HGDIOBJ previous = ::SelectObject(m_hDC, twin ? twin : h);
    if (!previous && twin)
        OriginalOf(twin);
    return WrapperOf(OriginalOf(previous));
}

// The previous object's wrapper as the class the caller asked for: a permanent wrapper of
// another class (a pen held by a plain CGdiObject) is answered with a temporary one.
template <class T> static T* As(CGdiObject* w, std::map<HGDIOBJ, std::unique_ptr<CGdiObject>>& temp)
{
    if (!w)
        return nullptr;
    // Most wrappers are of the very class asked for, which needs no search of the hierarchy.
    if (typeid(*w) == typeid(T))
        return static_cast<T*>(w);
    if (T* t = dynamic_cast<T*>(w))
        return t;
    HGDIOBJ h = w->m_hObject;
    auto& slot = temp[h];
    if (!dynamic_cast<T*>(slot.get()))
    {
        if (slot)
            slot->m_hObject = nullptr;
        slot = std::make_unique<T>();
        slot->m_hObject = h;
    }
    return static_cast<T*>(slot.get());
}

CPen* CDC::SelectObject(CPen* pPen)
{
    return As<CPen>(SelectGdiObject(pPen ? pPen->m_hObject : nullptr), m_tempObjects);
}
CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return As<CBrush>(SelectGdiObject(pBrush ? pBrush->m_hObject : nullptr), m_tempObjects);
}
CFont* CDC::SelectObject(CFont* pFont)
{
    return As<CFont>(SelectGdiObject(pFont ? pFont->m_hObject : nullptr), m_tempObjects);
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return As<CBitmap>(SelectGdiObject(pBitmap ? pBitmap->m_hObject : nullptr), m_tempObjects);
}
CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return SelectGdiObject(pObject ? pObject->m_hObject : nullptr);
}
COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return ::SetBkColor(m_hDC, crColor);
}
COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hDC);
}
int CDC::SetBkMode(int nBkMode)
{
    return ::SetBkMode(m_hDC, nBkMode);
}
int CDC::GetBkMode() const
{
    return ::GetBkMode(m_hDC);
}
COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return ::SetTextColor(m_hDC, crColor);
}
COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hDC);
}
int CDC::SetROP2(int nDrawMode)
{
    return ::SetROP2(m_hDC, nDrawMode);
}
int CDC::GetROP2() const
{
    return ::GetROP2(m_hDC);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}
BOOL CDC::Rectangle(LPCRECT r)
{
    return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom);
}
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}
BOOL CDC::Ellipse(LPCRECT r)
{
    return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom);
}
BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Arc(LPCRECT r, POINT ptStart, POINT ptEnd)
{
    return ::Arc(m_hDC, r->left, r->top, r->right, r->bottom, ptStart.x, ptStart.y, ptEnd.x,
                 ptEnd.y);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ::SetBkColor(m_hDC, clr);
    HBRUSH brush = ::CreateSolidBrush(clr);
    ::FillRect(m_hDC, lpRect, brush);
    ::DeleteObject(brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                    dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                        nSrcWidth, nSrcHeight, dwRop);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(str, str.GetLength(), lpRect, nFormat);
}

#ifdef _WIN32
// The UTF-8 text reaches the system as UTF-16, whatever its code page.
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    const std::wstring text = base::Utf8ToWide(lpszString, nCount);
    return ::DrawTextW(m_hDC, text.c_str(), static_cast<int>(text.size()), lpRect, nFormat);
}

// The program is its own and only resource module.
HINSTANCE AfxFindResourceHandle(LPCTSTR, LPCTSTR)
{
    return ::GetModuleHandleW(nullptr);
}
#else
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
}
#endif

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    return ::GetTextMetrics(m_hDC, lpMetrics);
}
