#pragma once
// Font objects: the LOGFONT they were made from and the face at its pixel size.

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_object.h"

#include <string>

namespace gdi::detail
{

class SizedFont;

struct Font : Object
{
    static constexpr Kind kKind = Kind::Font;
    Font() : Object(kKind) {}
    DWORD ObjectType() const override { return OBJ_FONT; }
    int Describe(int c, void* pv) const override;

    LOGFONT logFont{};
    std::string face; // the face name looked up, for the same face at a device's scale
    // The face at its pixel size; null when there is no font at all. Lives for the process.
    const SizedFont* sized = nullptr;
    int emPixels = 0;
};

inline std::shared_ptr<Font> LookupFont(HGDIOBJ h)
{
    return LookupAs<Font>(h);
}

// A font object for the LOGFONT, its face opened at its size; not yet in the table.
std::shared_ptr<Font> MakeFont(const LOGFONT& logFont);
// The stock fonts by their stock index; null for another index.
std::shared_ptr<Object> MakeStockFont(int index);

} // namespace gdi::detail
