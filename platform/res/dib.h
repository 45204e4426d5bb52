#pragma once
// Device-independent bitmaps as bitmap and icon resources hold them: a BITMAPINFOHEADER, a
// colour table and the rows, and for icons an AND mask after the colour rows.

#include "platform/base/types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace res
{
struct DibImage
{
    int width = 0;
    int height = 0;
    WORD bitCount = 0;
    std::vector<std::uint32_t> xrgb; // row-major from the top, 0x00RRGGBB
    std::vector<bool> transparent;   // from the AND mask; empty for a plain bitmap
};

// Uncompressed 1, 4, 8, 24 and 32 bits per pixel. With `hasMask` the header's height counts the
// colour rows and the mask rows, as in an icon image. nullopt for anything truncated,
// compressed, oversized or otherwise malformed.
std::optional<DibImage> DecodeDib(std::span<const std::uint8_t> data, bool hasMask);
} // namespace res
