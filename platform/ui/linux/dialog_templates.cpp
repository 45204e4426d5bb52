#include "platform/ui/linux/dialog_templates.h"

#include "platform/gdi/gdi.h"
#include "platform/res/winres_defs.h"
#include "platform/ui/linux/resources.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace
{
std::mutex g_sourceMutex;          // guards g_source
ui::DialogTemplateSource g_source; // asked first
} // namespace

namespace ui
{
void SetDialogTemplateSource(DialogTemplateSource source)
{
    std::lock_guard lock(g_sourceMutex);
    g_source = std::move(source);
}

std::optional<res::DialogTemplate> FindDialogTemplate(UINT nID)
{
    {
        std::lock_guard lock(g_sourceMutex);
        if (g_source)
            if (std::optional<res::DialogTemplate> t = g_source(nID))
                return t;
    }
    return detail::LoadDialogTemplate(nID);
}

RECT DialogItemToPixels(int x, int y, int cx, int cy, SIZE base)
{
    const LONG left = MulDiv(x, base.cx, 4), top = MulDiv(y, base.cy, 8);
    return RECT{left, top, left + MulDiv(cx, base.cx, 4), top + MulDiv(cy, base.cy, 8)};
}

SIZE GetDialogBaseUnits(const res::DialogTemplate& tmpl)
{
    HFONT font = detail::CreateDialogFont(tmpl);
    SIZE s = detail::BaseUnitsOf(font);
    if (font)
        DeleteObject(font);
    return s;
}
} // namespace ui

namespace ui::detail
{
HFONT CreateDialogFont(const res::DialogTemplate& t)
{
    if (!(t.style & DS_SETFONT))
        return nullptr;
    LOGFONT lf{};
    // The point size at the screen's 96 dpi, as a character height (negative: em height).
    lf.lfHeight = -MulDiv(t.pointSize, 96, 72);
    lf.lfWeight = t.weight;
    lf.lfItalic = t.italic;
    lf.lfCharSet = t.charset;
    std::size_t n = std::min(t.typeface.size(), static_cast<std::size_t>(LF_FACESIZE - 1));
    std::memcpy(lf.lfFaceName, t.typeface.data(), n);
    lf.lfFaceName[n] = '\0';
    return CreateFontIndirect(&lf);
}

SIZE BaseUnitsOf(HFONT font)
{
    HGDIOBJ chosen = font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT);
    // A font that cannot be had gives made-up metrics; fixed base units keep the layout, as a
    // dialog manager falls back on its system font's: those of IPA P Gothic at 9 points.
    constexpr SIZE kFixed{7, 13};
    if (!gdi::HasFace(static_cast<HFONT>(chosen)))
        return kFixed;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, chosen);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE ext{0, 0};
    GetTextExtentPoint32(dc, kLetters, 52, &ext);
    if (old)
        SelectObject(dc, old);
    DeleteDC(dc);
    // The average width of the 52 letters, rounded as the system rounds it.
    const SIZE units{(ext.cx / 26 + 1) / 2, tm.tmHeight};
    if (PlausibleBaseUnits(units))
        return units;
    // A damaged font file that FreeType still reads can give any advances and heights.
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true))
        std::fprintf(stderr,
                     "%s: the font file %s gives dialog base units of %ld by %ld pixels, which "
                     "cannot be right; using %ld by %ld\n",
                     program_invocation_short_name,
                     gdi::FaceFileOf(static_cast<HFONT>(chosen)).c_str(),
                     static_cast<long>(units.cx), static_cast<long>(units.cy),
                     static_cast<long>(kFixed.cx), static_cast<long>(kFixed.cy));
    return kFixed;
}

bool PlausibleBaseUnits(SIZE units)
{
    return units.cy >= 4 && units.cy <= 80 && units.cx >= 2 && units.cx <= 40 &&
           3 * units.cx >= units.cy && 2 * units.cx <= 3 * units.cy;
}
} // namespace ui::detail
