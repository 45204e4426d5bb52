/*
 * Works out which pixels a text should ink at a given size and compares them with what was
 * painted. ReferenceInk finds the face through fontconfig, lets FreeType draw each character along
 * a pen and collects the inked pixels in a sparse map; CanvasInk collects those of a painted
 * region in the same way. Boxed crops either map to its ink, so InkMatches compares shapes
 * wherever they lie, and callers check the position themselves through left, top and advance. Each
 * ReferenceInk call opens and frees its own FreeType library.
 */
#include "tests/render/font_reference.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <climits>
#include <cmath>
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
        // The lead byte gives the sequence length, and 0x7F >> n masks off its length bits. For E9
        // 96 8B, n is 3 and the mask 0x0F leaves 9; the next bytes add 0x16 and 0x0B, six bits
        // each, making 0x958B.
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

// Crops the ink to its bounding box, with inked stored row by row. Without ink, as for a text of
// blanks, only the advance is set.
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

// GDI draws a size in black and white where the face's gasp table does not ask for grey.
bool Bilevel(FT_Face ft, int pixels)
{
    FT_ULong length = 0;
    // With a null buffer and a length of 0, FreeType only reports the table's size.
    if (FT_Load_Sfnt_Table(ft, TTAG_gasp, 0, nullptr, &length) != 0 || length < 4)
        return false;
    std::vector<FT_Byte> t(length);
    FT_Load_Sfnt_Table(ft, TTAG_gasp, 0, t.data(), &length);
    // After a 4-byte header come ranges of two big-endian 16-bit values, the largest size covered
    // and the flags. The first range that reaches the size decides; a size beyond them all is
    // drawn in grey.
    for (std::size_t at = 4; at + 4 <= length; at += 4)
        if (pixels <= (t[at] << 8 | t[at + 1]))
            return !(t[at + 3] & 0x02);
    return false;
}

// The monochrome glyph over its control box rounded out, in canvas-relative ink.
void MonochromeInk(FT_Library library, FT_GlyphSlot g, int pen, Coverage& ink)
{
    FT_BBox box;
    FT_Outline_Get_CBox(&g->outline, &box);
    // Outline units are 1/64 pixel: the shift rounds down and adding 63 first rounds up, so -10 to
    // 130 covers pixels -1 to 3.
    const long x0 = box.xMin >> 6, y0 = box.yMin >> 6;
    const long x1 = (box.xMax + 63) >> 6, y1 = (box.yMax + 63) >> 6;
    if (x1 <= x0 || y1 <= y0)
        return;
    FT_Bitmap bm{};
    bm.width = static_cast<unsigned>(x1 - x0);
    bm.rows = static_cast<unsigned>(y1 - y0);
    bm.pitch = static_cast<int>((bm.width + 7) / 8);
    // Has to start zeroed, because FreeType draws into the bitmap without clearing it.
    std::vector<unsigned char> bits(std::size_t(bm.pitch) * bm.rows);
    bm.buffer = bits.data();
    bm.pixel_mode = FT_PIXEL_MODE_MONO;
    bm.num_grays = 2;
    // The bitmap's corner is the origin, so the outline moves there by whole pixels, which keeps
    // its hinted shape. This alters the glyph slot itself.
    FT_Outline_Translate(&g->outline, -x0 * 64, -y0 * 64);
    FT_Outline_Get_Bitmap(library, &g->outline, &bm);
    // Row 0 is the top, y1 pixels above the baseline, so y - y1 is negative above it. The leftmost
    // of eight pixels is the highest bit.
    for (unsigned y = 0; y < bm.rows; ++y)
        for (unsigned x = 0; x < bm.width; ++x)
            if (bits[std::size_t(y) * bm.pitch + x / 8] & (0x80 >> (x % 8)))
                ink[{pen + int(x0) + int(x), int(y) - int(y1)}] = true;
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
    // Both strings point into match, so face has to be filled before match is destroyed.
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int spacing = FC_PROPORTIONAL;
    // FcFontMatch returns the nearest face when the family is not installed, so the name is
    // compared to refuse a substitute.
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
        // GDI's rules: black and white where the gasp table says so; otherwise coverage in 17
        // levels, of which level 1 (less than 31 of 255) shows nothing; a fixed-pitch face's
        // wider characters advance twice its rounded half width.
        const bool bilevel = Bilevel(ft, pixels);
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
        const long half = os2 ? os2->xAvgCharWidth : 0;
        // With an average width of 1024 in 2048 units, 53 pixels give 26.5, rounded to 27, and a
        // wide character then advances 54, not 53.
        const int halfPixels =
            static_cast<int>(std::lround(static_cast<double>(half) * pixels / ft->units_per_EM));
        for (char32_t cp : Decode(utf8))
        {
            const FT_Int32 target = bilevel ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
            if (FT_Load_Char(ft, cp, FT_LOAD_NO_BITMAP | target) != 0)
                continue;
            const FT_GlyphSlot g = ft->glyph;
            // Both sides are pixels in 16.16 fixed point, so a character is wide when its
            // unrounded advance exceeds the average width.
            const bool wide = face->fixedPitch && half > 0 &&
                              g->linearHoriAdvance > (half * pixels << 16) / ft->units_per_EM;
            const int advance = wide ? 2 * halfPixels : static_cast<int>((g->advance.x + 32) >> 6);
            if (bilevel)
                MonochromeInk(library, g, pen, ink);
            else if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) == 0)
            {
                const FT_Bitmap& bm = g->bitmap;
                for (unsigned y = 0; y < bm.rows; ++y)
                    for (unsigned x = 0; x < bm.width; ++x)
                        if ((bm.buffer[std::ptrdiff_t(y) * bm.pitch + x] * 17 >> 8) >= 2)
                            ink[{pen + g->bitmap_left + int(x), int(y) - g->bitmap_top}] = true;
            }
            pen += advance;
        }
        FT_Done_Face(ft);
    }
    FT_Done_FreeType(library);
    return Boxed(ink, pen);
}

// Coordinates stay those of the canvas, so left and top are absolute, unlike ReferenceInk's, which
// are relative to the pen's start.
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
    // Fails when the face is missing or the text has no ink, so an empty painting cannot pass as a
    // match.
    if (want.width == 0)
        return ::testing::AssertionFailure() << "no reference ink for \"" << utf8 << "\"";
    // Equal dimensions are also what lets the loop below use one index for both inked arrays.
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
