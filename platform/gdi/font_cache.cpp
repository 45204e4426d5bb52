// Face lookup with fontconfig and glyph rendering with FreeType, cached process-wide.

#include "platform/gdi/font_cache.h"

#include "platform/gdi/text_blend.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <unistd.h>
#include <unordered_map>

namespace gdi::detail
{
namespace
{

// The platform's faces and the faces that stand in for them here.
struct Substitute
{
    const char* face;
    const char* family;
};
constexpr Substitute kSubstitutes[] = {
    {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS Gothic", "IPAGothic"},     {"MS PGothic", "IPAPGothic"},
    {"MS Shell Dlg", "IPAPGothic"}, {"MS UI Gothic", "IPAPGothic"},
};

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::optional<FontFile> FileOf(FcPattern* match)
{
    FcChar8* file = nullptr;
    int index = 0;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file)
        return std::nullopt;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FontFile f;
    f.path = reinterpret_cast<const char*>(file);
    f.index = index;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
        f.family = reinterpret_cast<const char*>(family);
    return f;
}

bool HasFamily(FcPattern* match, const std::string& family)
{
    const std::string wanted = Lower(family);
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (Lower(reinterpret_cast<const char*>(name)) == wanted)
            return true;
    return false;
}

// fontconfig's best match for the family (and language, if given); with exact set, only a
// font of that very family.
std::optional<FontFile> Match(const std::string& family, const char* lang, bool exact)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return std::nullopt;
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (lang)
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<FontFile> file;
    if (match && (!exact || HasFamily(match, family)))
        file = FileOf(match);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

std::optional<FontFile> AnyFont()
{
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, nullptr);
    std::optional<FontFile> file;
    if (pattern && objects)
    {
        if (FcFontSet* set = FcFontList(nullptr, pattern, objects))
        {
            for (int i = 0; i < set->nfont && !file; ++i)
                file = FileOf(set->fonts[i]);
            FcFontSetDestroy(set);
        }
    }
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    return file;
}

// Fontconfig finds nothing when it can open none of its files (too few descriptors, say), fonts
// installed or not. Its configuration file is the first it opens: the error of opening it now,
// if any, is why.
std::string WhyFilesCannotOpen()
{
    FcChar8* config = FcConfigFilename(nullptr);
    if (!config)
        return {};
    std::string why;
    const int fd = open(reinterpret_cast<const char*>(config), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        why = reinterpret_cast<const char*>(config) + std::string(": ") + std::strerror(errno);
    else
        close(fd);
    FcStrFree(config);
    return why;
}

// Says once per process that no font at all was found, naming what was looked for and where
// the faces come from, or why the font files could not be read. Under the cache mutex.
void ReportNoFont(const std::string& face)
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    if (const std::string why = WhyFilesCannotOpen(); !why.empty())
    {
        std::fprintf(stderr, "%s: cannot open the font files (%s), text stays blank\n",
                     program_invocation_short_name, why.c_str());
        return;
    }
    std::string looked;
    for (const Substitute& s : kSubstitutes)
        if (face == s.face)
            looked += std::string(s.family) + ", ";
    std::fprintf(stderr,
                 "%s: no font found (looked for %s\"%s\" and any other face), text stays blank: "
                 "install the Debian package fonts-ipafont-gothic\n",
                 program_invocation_short_name, looked.c_str(), face.c_str());
}

std::optional<FontFile> FontconfigResolve(const std::string& face)
{
    if (!FcInit())
        return std::nullopt;
    for (const Substitute& s : kSubstitutes)
        if (face == s.face)
            if (auto f = Match(s.family, nullptr, true))
                return f;
    if (auto f = Match(face, nullptr, true))
        return f;
    if (auto f = Match(face, "ja", false))
        return f;
    std::optional<FontFile> any = AnyFont();
    if (!any)
        ReportNoFont(face);
    return any;
}

struct OpenFace
{
    FT_Face face = nullptr;
    std::string family;
    std::string path; // the file it was read from
};

class FtSizedFont;

// Orders (face name, size) keys, and finds them by a name that is not a std::string.
struct NameSizeLess
{
    using is_transparent = void;
    template <class A, class B> bool operator()(const A& a, const B& b) const
    {
        const std::string_view na = a.first, nb = b.first;
        return na < nb || (na == nb && a.second < b.second);
    }
};

struct Cache
{
    std::mutex mutex;
    // All guarded by mutex.
    FT_Library library = nullptr;
    bool libraryFailed = false;
    FaceResolver resolver;
    std::map<std::string, std::optional<FontFile>> resolved;
    std::map<std::pair<std::string, int>, std::unique_ptr<OpenFace>> faces;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<FtSizedFont>> sized;
    // The fonts already opened, by the face name and size asked for, so that a font made for
    // each text finds its face without resolving the name and copying the file's path again.
    std::map<std::pair<std::string, int>, const SizedFont*, NameSizeLess> byName;
};

Cache& TheCache()
{
    // Never destroyed: fonts handed out stay valid through the process's exit.
    static Cache* cache = new Cache;
    return *cache;
}

int Scale(long units, int em, int unitsPerEm)
{
    return static_cast<int>(std::lround(static_cast<double>(units) * em / unitsPerEm));
}

// Whether the face's gasp table asks for grey (anti-aliased) glyphs at the size: the flag of
// the first range reaching it. A face without the table is drawn grey.
bool GaspAsksForGrey(FT_Face f, int ppem)
{
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(f, TTAG_gasp, 0, nullptr, &length) != 0 || length < 4)
        return true;
    std::vector<FT_Byte> table(length);
    if (FT_Load_Sfnt_Table(f, TTAG_gasp, 0, table.data(), &length) != 0)
        return true;
    auto word = [&](std::size_t at) { return table[at] << 8 | table[at + 1]; };
    constexpr int kDoGray = 0x0002;
    const std::size_t ranges = static_cast<std::size_t>(word(2));
    for (std::size_t i = 0; i < ranges && 4 + 4 * i + 4 <= length; ++i)
        if (ppem <= word(4 + 4 * i))
            return (word(6 + 4 * i) & kDoGray) != 0;
    return true;
}

// Whether GDI lays the face out as fixed pitch: the OS/2 table's proportion is monospaced, or
// the PostScript table says so.
bool IsFixedPitch(FT_Face f)
{
    constexpr int kMonospaced = 9;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(f, FT_SFNT_POST));
    return (os2 && os2->panose[3] == kMonospaced) || (post && post->isFixedPitch);
}

class FtSizedFont final : public SizedFont
{
public:
    FtSizedFont(Cache& cache, OpenFace& face, int em) : m_cache(cache), m_face(face), m_em(em)
    {
        FT_Face f = face.face;
        FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(em));
        const int upem = f->units_per_EM > 0 ? f->units_per_EM : 1000;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
        long winAscent = os2 ? os2->usWinAscent : f->ascender;
        long winDescent = os2 ? os2->usWinDescent : -f->descender;
        if (winAscent + winDescent <= 0)
        {
            winAscent = f->ascender;
            winDescent = -f->descender;
        }
        // GDI's cell: the Windows ascent and descent, scaled and rounded each.
        m_metrics.ascent = Scale(winAscent, em, upem);
        m_metrics.descent = Scale(winDescent, em, upem);
        m_metrics.height = m_metrics.ascent + m_metrics.descent;
        m_metrics.internalLeading = std::max(0, m_metrics.height - em);
        // FreeType's height is the face's line spacing; what exceeds the cell is leading.
        long lineGap = f->height - (winAscent + winDescent);
        m_metrics.externalLeading = std::max(0, Scale(lineGap, em, upem));
        m_metrics.aveCharWidth =
            os2 && os2->xAvgCharWidth > 0 ? Scale(os2->xAvgCharWidth, em, upem) : (em + 1) / 2;
        m_metrics.maxCharWidth = Scale(f->bbox.xMax - f->bbox.xMin, em, upem);
        m_grey = GaspAsksForGrey(f, em);
        if (IsFixedPitch(f) && os2 && os2->xAvgCharWidth > 0)
            m_halfWidthUnits = os2->xAvgCharWidth;
    }

    const FontMetrics& Metrics() const override { return m_metrics; }
    const std::string& Family() const override { return m_face.family; }
    const std::string& File() const override { return m_face.path; }

    void Glyphs(const std::u32string& text, std::vector<const Glyph*>& out) const override
    {
        std::lock_guard lock(m_cache.mutex);
        bool sizeSet = false;
        out.clear();
        out.reserve(text.size());
        for (char32_t cp : text)
        {
            auto it = m_glyphs.find(cp);
            if (it == m_glyphs.end())
            {
                if (!sizeSet)
                {
                    // The face's size is shared by every size of it; set it for this one.
                    FT_Set_Pixel_Sizes(m_face.face, 0, static_cast<FT_UInt>(m_em));
                    sizeSet = true;
                }
                it = m_glyphs.emplace(cp, Render(cp)).first;
            }
            out.push_back(it->second.get());
        }
    }

private:
    std::unique_ptr<Glyph> Render(char32_t cp) const
    {
        auto g = std::make_unique<Glyph>();
        FT_Face f = m_face.face;
        FT_UInt index = FT_Get_Char_Index(f, cp);
        g->missing = index == 0;
        const FT_Int32 target = m_grey ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
        if (FT_Load_Glyph(f, index, FT_LOAD_NO_BITMAP | target) != 0)
            return g;
        g->advance = Advance(index, static_cast<int>((f->glyph->advance.x + 32) >> 6));
        if (f->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return g;
        if (m_grey)
            RenderGrey(*g);
        else
            RenderBilevel(*g);
        return g;
    }

    // GDI's advance: the hinted one, rounded; in a fixed-pitch face a character wider than the
    // half width takes twice the half width as the text metrics round it (IPAGothic's kana at 53
    // pixels: 54, not 53).
    int Advance(FT_UInt index, int hinted) const
    {
        FT_Fixed units = 0;
        if (m_halfWidthUnits > 0 &&
            FT_Get_Advance(m_face.face, index, FT_LOAD_NO_SCALE, &units) == 0 &&
            units > m_halfWidthUnits)
            return 2 * m_metrics.aveCharWidth;
        return hinted;
    }

    // FreeType's coverage of the hinted outline, in GDI's 17 levels.
    void RenderGrey(Glyph& g) const
    {
        FT_GlyphSlot slot = m_face.face->glyph;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            return;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0)
            return;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.levels.resize(static_cast<std::size_t>(g.width) * g.height);
        for (int y = 0; y < g.height; ++y)
        {
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
            std::transform(row, row + g.width, g.levels.begin() + std::ptrdiff_t(y) * g.width,
                           TextLevel);
        }
    }

    // Black and white: the outline hinted for monochrome, its pixels whose centres it covers
    // (with the rasteriser's dropout control), over the outline's control box rounded out to
    // whole pixels. FreeType's own monochrome render takes a box of its own, which moves a
    // dropout pixel at the box's edge.
    void RenderBilevel(Glyph& g) const
    {
        FT_Outline& outline = m_face.face->glyph->outline;
        FT_BBox box;
        FT_Outline_Get_CBox(&outline, &box);
        const long x0 = box.xMin >> 6, y0 = box.yMin >> 6;
        const long x1 = (box.xMax + 63) >> 6, y1 = (box.yMax + 63) >> 6;
        if (x1 <= x0 || y1 <= y0 || !m_cache.library)
            return;
        const auto w = static_cast<unsigned>(x1 - x0), h = static_cast<unsigned>(y1 - y0);
        const unsigned pitch = (w + 7) / 8;
        std::vector<unsigned char> bits(std::size_t(pitch) * h);
        FT_Bitmap bm{};
        bm.width = w;
        bm.rows = h;
        bm.pitch = static_cast<int>(pitch);
        bm.buffer = bits.data();
        bm.pixel_mode = FT_PIXEL_MODE_MONO;
        bm.num_grays = 2;
        FT_Outline_Translate(&outline, -x0 * 64, -y0 * 64);
        if (FT_Outline_Get_Bitmap(m_cache.library, &outline, &bm) != 0)
            return;
        g.width = static_cast<int>(w);
        g.height = static_cast<int>(h);
        g.left = static_cast<int>(x0);
        g.top = static_cast<int>(y1);
        g.levels.resize(std::size_t(w) * h);
        for (unsigned y = 0; y < h; ++y)
            for (unsigned x = 0; x < w; ++x)
                if (bits[std::size_t(y) * pitch + x / 8] & (0x80 >> (x % 8)))
                    g.levels[std::size_t(y) * w + x] = kTextLevels - 1;
    }

    Cache& m_cache;
    OpenFace& m_face;
    const int m_em;
    FontMetrics m_metrics;
    bool m_grey = true;        // the gasp table asks for anti-aliasing at this size
    long m_halfWidthUnits = 0; // a fixed-pitch face's half width in font units; 0 otherwise
    // Guarded by m_cache.mutex.
    mutable std::unordered_map<char32_t, std::unique_ptr<Glyph>> m_glyphs;
};

std::optional<FontFile> ResolveLocked(Cache& c, const std::string& face)
{
    auto it = c.resolved.find(face);
    if (it == c.resolved.end())
        it =
            c.resolved.emplace(face, c.resolver ? c.resolver(face) : FontconfigResolve(face)).first;
    return it->second;
}

// Says once per process that a font file fontconfig offered could not be opened. Under the cache
// mutex.
void ReportUnopened(const std::string& path, const char* why)
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    std::fprintf(stderr, "%s: cannot open the font file %s (%s), its text stays blank\n",
                 program_invocation_short_name, path.c_str(), why);
}

OpenFace* OpenLocked(Cache& c, const FontFile& file)
{
    auto key = std::make_pair(file.path, file.index);
    auto it = c.faces.find(key);
    if (it != c.faces.end())
        return it->second.get();
    if (!c.library && !c.libraryFailed)
        c.libraryFailed = FT_Init_FreeType(&c.library) != 0;
    if (!c.library)
        return nullptr;
    FT_Face face = nullptr;
    if (const FT_Error error = FT_New_Face(c.library, file.path.c_str(), file.index, &face);
        error != 0 || !face)
    {
        ReportUnopened(file.path, error == FT_Err_Cannot_Open_Resource
                                      ? std::strerror(errno)
                                      : "not a font FreeType reads");
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face))
    {
        FT_Done_Face(face);
        return nullptr;
    }
    auto open = std::make_unique<OpenFace>();
    open->face = face;
    open->path = file.path;
    open->family = !file.family.empty() ? file.family : face->family_name ? face->family_name : "";
    return c.faces.emplace(key, std::move(open)).first->second.get();
}

} // namespace

std::optional<FontFile> ResolveFace(const std::string& face)
{
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    return ResolveLocked(c, face);
}

void SetFaceResolverForTesting(FaceResolver resolver)
{
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.resolver = std::move(resolver);
    c.resolved.clear();
    c.byName.clear();
}

const SizedFont* OpenSizedFont(const std::string& face, int emPixels)
{
    if (emPixels <= 0 || emPixels > 2048)
        return nullptr;
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    auto known = c.byName.find(std::pair<std::string_view, int>(face, emPixels));
    if (known != c.byName.end())
        return known->second;
    const std::optional<FontFile> file = ResolveLocked(c, face);
    if (!file)
        return nullptr;
    auto key = std::make_tuple(file->path, file->index, emPixels);
    auto it = c.sized.find(key);
    if (it == c.sized.end())
    {
        OpenFace* open = OpenLocked(c, *file);
        if (!open)
            return nullptr;
        it = c.sized.emplace(key, std::make_unique<FtSizedFont>(c, *open, emPixels)).first;
    }
    c.byName.emplace(std::pair(face, emPixels), it->second.get());
    return it->second.get();
}

} // namespace gdi::detail
