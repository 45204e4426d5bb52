#include "tests/render/font_reference.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <map>

namespace
{
constexpr char kStandInFamily[] = "IPAGothic";

std::u32string Decode(const std::string& s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();)
    {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += n;
    }
    return out;
}

// The ink of each pixel relative to the pen's start on the baseline.
using Coverage = std::map<std::pair<int, int>, bool>;

TextInk Boxed(const Coverage& ink, int advance)
{
    TextInk t;
    t.advance = advance;
    if (ink.empty())
        return t;
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const auto& [p, on] : ink)
    {
        x0 = std::min(x0, p.first);
        x1 = std::max(x1, p.first + 1);
        y0 = std::min(y0, p.second);
        y1 = std::max(y1, p.second + 1);
    }
    t.left = x0;
    t.top = y0;
    t.width = x1 - x0;
    t.height = y1 - y0;
    t.inked.assign(std::size_t(t.width) * t.height, false);
    for (const auto& [p, on] : ink)
        t.inked[std::size_t(p.second - y0) * t.width + (p.first - x0)] = on;
    return t;
}
} // namespace

std::optional<FontFace> StandInFace()
{
    if (!FcInit())
        return std::nullopt;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kStandInFamily));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return std::nullopt;
    std::optional<FontFace> face;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int spacing = FC_PROPORTIONAL;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(family)) == kStandInFamily)
    {
        FcPatternGetInteger(match, FC_SPACING, 0, &spacing);
        face = FontFace{reinterpret_cast<char*>(file), reinterpret_cast<char*>(family),
                        spacing == FC_MONO || spacing == FC_DUAL};
    }
    FcPatternDestroy(match);
    return face;
}

TextInk ReferenceInk(const std::string& utf8, int pixels)
{
    auto face = StandInFace();
    if (!face)
        return {};
    FT_Library library = nullptr;
    FT_Face ft = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return {};
    Coverage ink;
    int pen = 0;
    if (FT_New_Face(library, face->file.c_str(), 0, &ft) == 0)
    {
        FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixels));
        for (char32_t cp : Decode(utf8))
        {
            if (FT_Load_Char(ft, cp, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot g = ft->glyph;
            const FT_Bitmap& bm = g->bitmap;
            for (unsigned y = 0; y < bm.rows; ++y)
                for (unsigned x = 0; x < bm.width; ++x)
                    if (bm.buffer[std::ptrdiff_t(y) * bm.pitch + x] != 0)
                        ink[{pen + g->bitmap_left + int(x), int(y) - g->bitmap_top}] = true;
            pen += static_cast<int>((g->advance.x + 32) >> 6);
        }
        FT_Done_Face(ft);
    }
    FT_Done_FreeType(library);
    return Boxed(ink, pen);
}

TextInk CanvasInk(const Canvas& canvas, RECT region, COLORREF background)
{
    Coverage ink;
    for (int y = region.top; y < region.bottom; ++y)
        for (int x = region.left; x < region.right; ++x)
            if (canvas.At(x, y) != background)
                ink[{x, y}] = true;
    return Boxed(ink, 0);
}

::testing::AssertionResult InkMatches(const TextInk& painted, const std::string& utf8, int pixels)
{
    const TextInk want = ReferenceInk(utf8, pixels);
    if (want.width == 0)
        return ::testing::AssertionFailure() << "no reference ink for \"" << utf8 << "\"";
    if (painted.width != want.width || painted.height != want.height)
        return ::testing::AssertionFailure()
               << "ink " << painted.width << " by " << painted.height << " pixels, where the "
               << kStandInFamily << " face at " << pixels << " pixels draws \"" << utf8 << "\" "
               << want.width << " by " << want.height;
    int differ = 0;
    for (std::size_t i = 0; i < want.inked.size(); ++i)
        differ += painted.inked[i] != want.inked[i];
    if (differ != 0)
        return ::testing::AssertionFailure()
               << differ << " of " << want.inked.size() << " pixels differ from the "
               << kStandInFamily << " glyphs of \"" << utf8 << "\" at " << pixels << " pixels";
    return ::testing::AssertionSuccess();
}
