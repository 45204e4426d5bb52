// CreateFontIndirect and the stock fonts: a LOGFONT's height turned into the pixel size its face
// is opened at.

#include "platform/gdi/font.h"

#include "platform/gdi/font_cache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace gdi::detail
{
namespace
{

constexpr const char* kDefaultFace = "ＭＳ Ｐゴシック";
constexpr int kDefaultEm = 12;

} // namespace

int Font::Describe(int c, void* pv) const
{
    if (!pv)
        return sizeof(LOGFONT);
    if (c < static_cast<int>(sizeof(LOGFONT)))
        return 0;
    std::memcpy(pv, &logFont, sizeof(LOGFONT));
    return sizeof(LOGFONT);
}

std::shared_ptr<Font> MakeFont(const LOGFONT& logFont)
{
    auto font = std::make_shared<Font>();
    font->logFont = logFont;
    font->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    const std::string face = font->logFont.lfFaceName[0] ? font->logFont.lfFaceName : kDefaultFace;
    font->face = face;
    const long long height = logFont.lfHeight;
    // Negative: the character height; positive: the cell height, which includes the
    // internal leading; zero: the default size.
    int em =
        height == 0 ? kDefaultEm : static_cast<int>(std::min<long long>(std::abs(height), 2048));
    font->sized = OpenSizedFont(face, em);
    if (height > 0 && font->sized)
    {
        const int cell = font->sized->Metrics().height;
        if (cell > 0 && cell != em)
        {
            em = std::max(1, static_cast<int>((static_cast<long long>(em) * em + cell / 2) / cell));
            font->sized = OpenSizedFont(face, em);
        }
    }
    font->emPixels = em;
    return font;
}

std::shared_ptr<Object> MakeStockFont(int index)
{
    if (index != SYSTEM_FONT && index != DEFAULT_GUI_FONT)
        return nullptr;
    // The dialog face at 9 points, the platform's own default GUI font.
    LOGFONT lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(lf.lfFaceName, kDefaultFace);
    return MakeFont(lf);
}

} // namespace gdi::detail

HFONT CreateFontIndirect(const LOGFONT* lplf)
{
    if (!lplf)
        return nullptr;
    return static_cast<HFONT>(gdi::detail::Register(gdi::detail::MakeFont(*lplf)));
}

bool gdi::HasFace(HFONT font)
{
    auto f = detail::LookupFont(font);
    return f && f->sized;
}

std::string gdi::FaceFileOf(HFONT font)
{
    auto f = detail::LookupFont(font);
    return f && f->sized ? f->sized->File() : std::string();
}
