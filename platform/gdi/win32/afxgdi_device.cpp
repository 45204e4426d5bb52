// MFC's GDI wrappers on the system's GDI: a stand-in for a Japanese face that is not installed,
// and the window's DPI, drawn through each DC's mapping mode and the back buffers made for it.

#include "platform/base/utf16.h"
#include "platform/gdi/afxgdi.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using namespace gdi::detail;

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

namespace gdi::detail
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
} // namespace gdi::detail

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
        CGdiObject* owner = PermanentWrapperOf(old);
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
