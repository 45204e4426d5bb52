#pragma once
// Icon groups (RT_GROUP_ICON) and their images (RT_ICON).

#include "platform/base/types.h"
#include "platform/res/icon_image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace res
{
// One image of a group, as the group's directory describes it.
struct GroupIconEntry
{
    int width = 0; // 0 in the directory means 256
    int height = 0;
    int colorCount = 0;
    WORD planes = 0;
    WORD bitCount = 0;
    DWORD bytesInRes = 0;
    WORD iconId = 0; // the RT_ICON resource holding the image
};

std::optional<std::vector<GroupIconEntry>> DecodeGroupIcon(std::span<const std::uint8_t> data);
// A DIB icon image with its AND mask; set mask bits become fully transparent pixels, every
// other pixel opaque.
std::optional<IconImage> DecodeIconImage(std::span<const std::uint8_t> data);
} // namespace res
