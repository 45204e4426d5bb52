// Text: DrawText's layout and drawing through a painter, and the metrics the dialog layer
// measures with.

#include "platform/gdi/dc.h"
#include "platform/gdi/font_cache.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/prefix_marks.h"

#include "platform/base/utf8.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace gdi::detail
{
namespace
{

// Metrics of a font that could not be found: text takes room but draws nothing.
FontMetrics FallbackMetrics(int em)
{
    FontMetrics m;
    m.descent = em / 8;
    m.ascent = em - m.descent;
    m.height = em;
    m.aveCharWidth = (em + 1) / 2;
    m.maxCharWidth = em;
    return m;
}

FontMetrics MetricsOf(const Font& font)
{
    return font.sized ? font.sized->Metrics() : FallbackMetrics(font.emPixels);
}

struct Char
{
    const Glyph* glyph = nullptr;
    int advance = 0;
    bool underline = false;
    char32_t cp = 0;
};

struct Line
{
    std::vector<Char> chars;
    int width = 0;
};

// The text's first count bytes (all of it for -1), never reading past a NUL.
std::string_view Bytes(const char* text, int count)
{
    if (!text)
        return {};
    if (count < 0)
        return std::string_view(text);
    const void* nul = std::memchr(text, '\0', static_cast<std::size_t>(count));
    return std::string_view(text, nul ? static_cast<const char*>(nul) - text
                                      : static_cast<std::size_t>(count));
}

// Code points with their glyphs and advances. Control characters take no room; a tab is a
// space.
std::vector<Char> Shape(const Font& font, const std::u32string& text,
                        const std::vector<bool>* underline)
{
    std::u32string cps;
    std::vector<bool> marks;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char32_t cp = text[i] == U'\t' ? U' ' : text[i];
        if (cp < 0x20 && cp != U'\n')
            continue;
        cps.push_back(cp);
        marks.push_back(underline && (*underline)[i]);
    }
    std::vector<Char> chars(cps.size());
    const FontMetrics metrics = MetricsOf(font);
    std::vector<const Glyph*> glyphs;
    if (font.sized)
        font.sized->Glyphs(cps, glyphs);
    for (std::size_t i = 0; i < cps.size(); ++i)
    {
        chars[i].cp = cps[i];
        chars[i].underline = marks[i];
        if (cps[i] == U'\n')
            continue;
        chars[i].glyph = font.sized ? glyphs[i] : nullptr;
        chars[i].advance = font.sized ? glyphs[i]->advance : metrics.aveCharWidth;
    }
    return chars;
}

bool IsWide(char32_t cp)
{
    return cp >= 0x2E80;
}

// Line breaks at '\n'; with wordBreak, also where the line would grow past maxWidth: after a
// space or next to a wide (CJK) character.
std::vector<Line> BreakLines(const std::vector<Char>& chars, bool singleLine, bool wordBreak,
                             int maxWidth)
{
    std::vector<Line> lines(1);
    auto finish = [&](Line& line) {
        while (!line.chars.empty() && line.chars.back().cp == U' ')
            line.chars.pop_back();
        line.width = 0;
        for (const Char& c : line.chars)
            line.width += c.advance;
    };
    for (const Char& c : chars)
    {
        if (c.cp == U'\n')
        {
            if (singleLine)
                continue;
            lines.emplace_back();
            continue;
        }
        Line& line = lines.back();
        line.chars.push_back(c);
        line.width += c.advance;
        if (!wordBreak || singleLine || line.width <= maxWidth || line.chars.size() < 2)
            continue;
        // Find the last break opportunity before the overflowing character.
        std::size_t cut = 0;
        for (std::size_t i = line.chars.size() - 1; i > 0; --i)
        {
            char32_t prev = line.chars[i - 1].cp, cur = line.chars[i].cp;
            if (prev == U' ' || IsWide(prev) || IsWide(cur))
            {
                cut = i;
                break;
            }
        }
        if (cut == 0)
            continue;
        Line rest;
        rest.chars.assign(line.chars.begin() + std::ptrdiff_t(cut), line.chars.end());
        line.chars.resize(cut);
        finish(line);
        while (!rest.chars.empty() && rest.chars.front().cp == U' ')
            rest.chars.erase(rest.chars.begin());
        finish(rest);
        lines.push_back(std::move(rest));
    }
    for (Line& line : lines)
        finish(line);
    return lines;
}

// The font's face at scale times its size, rounded; the font's own at scale 1. Null when there is
// none.
const SizedFont* ScaledFace(const Font& font, gdi::DeviceScale scale)
{
    if (scale.IsOne() || !font.sized)
        return font.sized;
    return OpenSizedFont(font.face, static_cast<int>(scale.ToDevice(font.emPixels)));
}

// The glyphs of the line's characters in the scaled face (none at scale 1, where the line's
// own glyphs are drawn).
void ScaledGlyphs(const SizedFont* face, gdi::DeviceScale scale, const Line& line,
                  std::vector<const Glyph*>& out)
{
    out.assign(line.chars.size(), nullptr);
    if (scale.IsOne() || !face)
        return;
    std::u32string cps;
    for (const Char& c : line.chars)
        cps.push_back(c.cp);
    face->Glyphs(cps, out);
}

int FloorHalf(long long v)
{
    return static_cast<int>(v >= 0 ? v / 2 : -((-v + 1) / 2));
}

// The lines of a text as DrawText lays them out, in logical pixels.
struct TextLayout
{
    std::vector<Line> lines;
    int lineHeight = 0;
    int textHeight = 0;
    int widest = 0;
};

TextLayout LayOut(const Font& font, std::string_view bytes, int boxWidth, UINT format)
{
    std::u32string text = base::DecodeUtf8(bytes);
    std::vector<bool> underline;
    if (!(format & DT_NOPREFIX))
    {
        text = gdi::StripPrefixMarks<char32_t>(text, underline);
        if (format & DT_HIDEPREFIX)
            underline.assign(underline.size(), false);
    }
    const std::vector<Char> chars = Shape(font, text, underline.empty() ? nullptr : &underline);
    TextLayout layout;
    layout.lines = BreakLines(chars, format & DT_SINGLELINE, format & DT_WORDBREAK, boxWidth);
    const FontMetrics metrics = MetricsOf(font);
    layout.lineHeight =
        metrics.height + ((format & DT_EXTERNALLEADING) ? metrics.externalLeading : 0);
    layout.textHeight = layout.lineHeight * static_cast<int>(layout.lines.size());
    for (const Line& line : layout.lines)
        layout.widest = std::max(layout.widest, line.width);
    return layout;
}

// The top of the text in the box. A single line centred vertically has its top at the box's
// top plus half the box's height less half the line's, each half rounded towards zero; an empty
// line is placed as if it had no height.
long long TextTop(const TextLayout& layout, const RECT& box, UINT format)
{
    if (!(format & DT_SINGLELINE))
        return box.top;
    const bool empty = layout.lines.size() == 1 && layout.lines[0].chars.empty();
    const int height = empty ? 0 : layout.lineHeight;
    if (format & DT_VCENTER)
        return box.top + (static_cast<long long>(box.bottom) - box.top) / 2 - height / 2;
    if (format & DT_BOTTOM)
        return static_cast<long long>(box.bottom) - height;
    return box.top;
}

// DrawText's result: the text's height, or with a single line centred vertically or at the
// bottom, the offset from the box's top to the text's bottom.
int TextResult(const TextLayout& layout, const RECT& box, UINT format)
{
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        return static_cast<int>(TextTop(layout, box, format) - box.top + layout.textHeight);
    return layout.textHeight;
}

// The laid out lines drawn in the DC's text colour, over their background in opaque mode, each
// placed in the box as the format says.
void PaintLines(const Dc& dc, const TextLayout& layout, const RECT& box, UINT format)
{
    const Font& font = *dc.font;
    int y = static_cast<int>(TextTop(layout, box, format));

    gdi::Surface* surface = dc.Target();
    if (!surface)
        return;
    gdi::Painter painter = (format & DT_NOCLIP)
                               ? gdi::Painter(*surface)
                               : gdi::Painter(*surface, dc.ToDevice(gdi::IntRect::From(box)));
    if (painter.Clip().IsEmpty())
        return;

    // The layout stays in logical pixels; a scaled DC draws the glyphs of the face at its
    // scale, each at its logical pen position.
    const gdi::DeviceScale scale = dc.Scale();
    const SizedFont* face = ScaledFace(font, scale);
    std::vector<const Glyph*> scaled;
    const std::uint32_t color = gdi::ToPixel(dc.textColor);
    const int ascent = MetricsOf(font).ascent;
    for (const Line& line : layout.lines)
    {
        int x = box.left;
        if (format & DT_CENTER)
            x = FloorHalf(static_cast<long long>(box.left) + box.right - line.width);
        else if (format & DT_RIGHT)
            x = box.right - line.width;
        if (dc.bkMode == OPAQUE)
            painter.FillRect(dc.ToDevice({x, y, std::int64_t{x} + line.width,
                                          std::int64_t{y} + layout.lineHeight}),
                             gdi::ToPixel(dc.bkColor));
        const int baseline = y + ascent;
        ScaledGlyphs(face, scale, line, scaled);
        for (std::size_t i = 0; i < line.chars.size(); ++i)
        {
            const Char& c = line.chars[i];
            const Glyph* g = scale.IsOne() ? c.glyph : scaled[i];
            if (g && !g->levels.empty())
                painter.BlendTextLevels(dc.ToDevice(x) + g->left, dc.ToDevice(baseline) - g->top,
                                        g->width, g->height, g->levels.data(), color);
            if (c.underline && font.sized)
                painter.FillRect(
                    dc.ToDevice({x, std::int64_t{baseline} + 1, std::int64_t{x} + c.advance,
                                 std::int64_t{baseline} + 2}),
                    color);
            x += c.advance;
        }
        y += layout.lineHeight;
    }
}

} // namespace

} // namespace gdi::detail

using namespace gdi::detail;

int DrawText(HDC hdc, const char* lpchText, int cchText, RECT* lprc, UINT format)
{
    auto dc = LookupDc(hdc);
    if (!dc || !lprc)
        return 0;
    const TextLayout layout =
        LayOut(*dc->font, Bytes(lpchText, cchText), lprc->right - lprc->left, format);
    const int result = TextResult(layout, *lprc, format);
    if (format & DT_CALCRECT)
    {
        lprc->right = lprc->left + layout.widest;
        lprc->bottom = lprc->top + result;
        return result;
    }
    PaintLines(*dc, layout, *lprc, format);
    return result;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm)
{
    auto dc = LookupDc(hdc);
    if (!dc || !lptm)
        return FALSE;
    const Font& font = *dc->font;
    const FontMetrics m = MetricsOf(font);
    TEXTMETRIC tm{};
    tm.tmHeight = m.height;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmInternalLeading = m.internalLeading;
    tm.tmExternalLeading = m.externalLeading;
    tm.tmAveCharWidth = m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    tm.tmWeight = font.logFont.lfWeight ? font.logFont.lfWeight : FW_NORMAL;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = ' ';
    tm.tmLastChar = '~';
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmItalic = font.logFont.lfItalic;
    tm.tmUnderlined = font.logFont.lfUnderline;
    tm.tmStruckOut = font.logFont.lfStrikeOut;
    tm.tmPitchAndFamily = 0x06; // a scalable outline face
    tm.tmCharSet =
        font.logFont.lfCharSet == DEFAULT_CHARSET ? SHIFTJIS_CHARSET : font.logFont.lfCharSet;
    *lptm = tm;
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, const char* lpString, int c, SIZE* psizl)
{
    auto dc = LookupDc(hdc);
    if (!dc || !psizl || c < 0 || (c > 0 && !lpString))
        return FALSE;
    const Font& font = *dc->font;
    const std::vector<Char> chars = Shape(font, base::DecodeUtf8(Bytes(lpString, c)), nullptr);
    int width = 0;
    for (const Char& ch : chars)
        width += ch.advance;
    psizl->cx = width;
    psizl->cy = MetricsOf(font).height;
    return TRUE;
}
