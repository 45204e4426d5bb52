#pragma once
// String tables: string n lives in block n / 16 + 1 (the RT_STRING resource's name) as entry
// n % 16; a block holds 16 strings, each a count of UTF-16 units followed by that many units.

#include "platform/base/types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace res
{
using StringBlock = std::array<std::string, 16>;

constexpr WORD StringBlockId(UINT nID)
{
    return static_cast<WORD>(nID / 16 + 1);
}

// The 16 strings of a block as UTF-8 (empty ones included); nullopt when truncated.
std::optional<StringBlock> DecodeStringBlock(std::span<const std::uint8_t> data);
} // namespace res
