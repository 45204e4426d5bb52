#pragma once
// Faces found with fontconfig and rendered with FreeType, cached for the whole process: the
// face lookup per face name, the opened face per file, the metrics per pixel size and each
// rendered glyph. Everything here is guarded by one mutex, since FreeType faces are not
// thread-safe; cached fonts and glyphs live until the process ends.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gdi::detail
{

struct FontFile
{
    std::string path;
    int index = 0;
    std::string family;
};

// Platform face names stand in as the faces this machine has: the platform's Japanese Gothic
// faces become IPA Gothic, then fontconfig's best Japanese match for the name, then any font.
std::optional<FontFile> ResolveFace(const std::string& face);

// Replaces the lookup (an empty function restores fontconfig's) and forgets earlier answers.
using FaceResolver = std::function<std::optional<FontFile>(const std::string& face)>;
void SetFaceResolverForTesting(FaceResolver resolver);

// GDI's text metrics of a face at a pixel size, in pixels.
struct FontMetrics
{
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
};

// A rendered glyph: coverage in GDI's levels 0 to 16, width * height, placed at
// (pen x + left, baseline - top); all 0 or 16 where the face asks for black and white.
struct Glyph
{
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    bool missing = false; // the face has no glyph for the character (drawn as .notdef)
    std::vector<std::uint8_t> levels;
};

class SizedFont
{
public:
    virtual ~SizedFont() = default;
    virtual const FontMetrics& Metrics() const = 0;
    virtual const std::string& Family() const = 0;
    // The font file the face was read from.
    virtual const std::string& File() const = 0;
    // The glyphs of the characters, in order, under one lock.
    virtual void Glyphs(const std::u32string& text, std::vector<const Glyph*>& out) const = 0;
};

// The face at emPixels (the character height); null when no font can be found at all.
const SizedFont* OpenSizedFont(const std::string& face, int emPixels);

} // namespace gdi::detail
