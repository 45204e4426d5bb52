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
using gdi::detail::CopyDeviceDpi;
using gdi::detail::ForgetBitmap;
using gdi::detail::ForgetDC;
using gdi::detail::InsideFrameTwin;
using gdi::detail::kLogicalDpi;
using gdi::detail::MakeCompatibleBitmap;
using gdi::detail::OriginalOf;

// Which wrapper holds a handle: attached wrappers are entered here, process-wide. A program
// holds few wrappers at a time, so a sorted vector keeps them without an allocation for each.
template <class T> struct PermanentMap
{
    using Entry = std::pair<const void*, T*>;

    gdi::detail::SpinLock lock;
    std::vector<Entry> entries; // guarded by lock; sorted by handle

    static PermanentMap& Get()
    {
        // Allocated once and never freed, so wrappers destroyed during program exit can still take
        // themselves out of the map.
        static PermanentMap* m = new PermanentMap;
        return *m;
    }
    // The entry for h, or the place where it would have to be inserted to keep the order; callers
    // compare the handle to tell which. Call it with the lock held.
    typename std::vector<Entry>::iterator At(const void* h)
    {
        return std::lower_bound(entries.begin(), entries.end(), h,
                                [](const Entry& e, const void* key) { return e.first < key; });
    }
    // One entry per handle: when a second wrapper attaches the same handle, it replaces the first
    // in the map.
    void Add(const void* h, T* p)
    {
        std::lock_guard guard(lock);
        auto it = At(h);
        if (it != entries.end() && it->first == h)
            it->second = p;
        else
            entries.insert(it, {h, p});
    }
    // Removes the entry only while it still names p. If A and then B attached the same handle,
    // detaching A leaves B's entry alone.
    void Remove(const void* h, T* p)
    {
        std::lock_guard guard(lock);
        auto it = At(h);
        if (it != entries.end() && it->first == h && it->second == p)
            entries.erase(it);
    }
    // The lock covers the search only and does not keep the wrapper found alive.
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
    // Set directly, not through Attach, so the wrapper stays out of the permanent map. Its
    // destructor would delete the handle, so whoever drops the wrapper must null m_hObject first,
    // as ReleaseTempObjects does.
    w->m_hObject = h;
    return w;
}

} // namespace

CGdiObject* gdi::detail::PermanentWrapperOf(HGDIOBJ h)
{
    return PermanentMap<CGdiObject>::Get().Find(h);
}

// A wrapper deletes the handle it still holds; call Detach first if the GDI object must live on.
CGdiObject::~CGdiObject()
{
    DeleteObject();
}

// From here on the wrapper owns hObject. Null is refused, which is how the Create and Load methods
// turn a failed GDI call into FALSE. A handle held before is detached, not deleted.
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
        // The entry goes before the handle is given back: GDI may reuse the value of a deleted
        // object, and a lookup must not then find this wrapper.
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
    // Detach runs before the deletion, so the map no longer has the handle when GDI frees its
    // value.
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

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = nPointSize;
    if (lpszFaceName)
    {
        // strncpy writes no terminator when the name fills the whole count, hence the explicit one
        // below.
        std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
        lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
    int dpi = pDC ? ::GetDeviceCaps(pDC->m_hDC, LOGPIXELSY) : kLogicalDpi;
    if (dpi <= 0)
        dpi = 96;
    // Tenths of a point to a character height in pixels, truncated.
    const long long tenths = lf.lfHeight < 0 ? -static_cast<long long>(lf.lfHeight) : lf.lfHeight;
    // 720 is 72 points to the inch times ten: a size of 120 (12 points) at 96 dpi gives 120 * 96 /
    // 720 = 16 pixels.
    POINT height{0, static_cast<LONG>(tenths * dpi / 720)};
    // On a scaled DC that is device pixels; the font is made in the DC's logical ones.
    if (pDC)
        ::DPtoLP(pDC->m_hDC, &height, 1);
    // A negative height makes GDI match the character height; a positive one would be the cell
    // height, which includes internal leading.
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

// Deletes the DC if one is still held, so a DC that belongs to someone else must be detached
// first.
CDC::~CDC()
{
    if (m_hDC)
        ::DeleteDC(Detach());
    // Detach has done this already if there was a DC; on an empty map it does nothing.
    ReleaseTempObjects();
}

void CDC::ReleaseTempObjects() const
{
    // The temporary wrappers only borrow their handles. Without nulling them, clearing the map
    // would run destructors that delete GDI objects owned elsewhere.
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

// Unlike CGdiObject::Attach this enters no map: only GDI objects are looked up by handle. A DC
// held before is detached, not deleted.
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
    // Pointers to temporary wrappers that SelectObject returned earlier are invalid after this.
    ReleaseTempObjects();
    return h;
}

// An attached wrapper comes first, so a caller who selected its own CPen gets that same object
// back. Other handles, such as stock objects, get a temporary wrapper, kept per CDC and reused for
// the same handle.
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

// Selects the twin in place of h when InsideFrameTwin supplies one, and maps the previous handle
// back through OriginalOf, so that callers get the wrapper of the original object and not of a
// twin.
CGdiObject* CDC::SelectGdiObject(HGDIOBJ h)
{
    HGDIOBJ twin = InsideFrameTwin(m_hDC, h);
    HGDIOBJ previous = ::SelectObject(m_hDC, twin ? twin : h);
    // The selection failed, so the twin is not in the DC; OriginalOf is called for its effect
    // alone and its result dropped.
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
    // Read before the slot changes: w may be the very wrapper in that slot, and is destroyed when
    // the slot is replaced.
    HGDIOBJ h = w->m_hObject;
    auto& slot = temp[h];
    // True for a new, empty slot as well as for a wrapper of another class, since dynamic_cast of
    // null gives null.
    if (!dynamic_cast<T*>(slot.get()))
    {
        // The old wrapper must let go of the handle first, or its destructor would delete an
        // object that may still be in use.
        if (slot)
            slot->m_hObject = nullptr;
        slot = std::make_unique<T>();
        slot->m_hObject = h;
    }
    return static_cast<T*>(slot.get());
}

// The DC does not own what is selected. Keep the returned pointer and select it back before the
// pen is deleted; the same holds for the overloads below.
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
// Needs no As: any wrapper already is a CGdiObject.
CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return SelectGdiObject(pObject ? pObject->m_hObject : nullptr);
}
// Like the other setters here, returns the previous value, which the caller can pass back to
// restore the DC.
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
// The overloads that take a rectangle read it without a check, so r must not be null.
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

// The DC's background colour remains clr afterwards; a caller that needs the old one must save and
// restore it.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ::SetBkColor(m_hDC, clr);
    // The brush is passed to FillRect and never selected into the DC, so it can be deleted right
    // after the fill.
    HBRUSH brush = ::CreateSolidBrush(clr);
    ::FillRect(m_hDC, lpRect, brush);
    ::DeleteObject(brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // Size to exclusive edges: x = 10 and cx = 5 give right = 15, which fills columns 10 to 14.
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop)
{
    // A null pSrcDC suits raster operations that read no source, such as PATCOPY.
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
    // The length goes along in bytes, so the counted overload need not look for a terminator.
    return DrawText(str, str.GetLength(), lpRect, nFormat);
}

#ifdef _WIN32
// The UTF-8 text reaches the system as UTF-16, whatever its code page.
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    // nCount counts UTF-8 bytes and DrawTextW wants UTF-16 units, so the converted length is
    // passed on: "é" is 2 bytes but 1 unit. An nCount of -1 reads up to the terminator.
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
