// MFC's GDI wrappers on our own GDI: the faces are found by fontconfig, and our DCs carry their
// device scale themselves.

#include "platform/gdi/afxgdi.h"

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
namespace gdi::detail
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
} // namespace gdi::detail
