#pragma once
// One image of an icon, as the resource reader decodes it and the window layer draws it.

#include "platform/base/types.h"

#include <cstdint>
#include <vector>

namespace res
{
struct IconImage
{
    int width = 0;
    int height = 0;
    WORD bitCount = 0;               // of the resource's image; 0 for one made in code
    std::vector<std::uint32_t> rgba; // row-major from the top, 0xAARRGGBB
};
} // namespace res
