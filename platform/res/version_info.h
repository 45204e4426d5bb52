#pragma once
// The version block (RT_VERSION): the fixed file information, the StringFileInfo tables and the
// VarFileInfo translations.

#include "platform/base/types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace res
{
struct FixedFileInfo
{
    DWORD signature = 0; // 0xFEEF04BD
    DWORD strucVersion = 0;
    DWORD fileVersionMS = 0, fileVersionLS = 0;
    DWORD productVersionMS = 0, productVersionLS = 0;
    DWORD fileFlagsMask = 0;
    DWORD fileFlags = 0;
    DWORD fileOS = 0;
    DWORD fileType = 0;
    DWORD fileSubtype = 0;
    DWORD fileDateMS = 0, fileDateLS = 0;
};

struct VersionStringTable
{
    std::string key; // language and code page in hexadecimal, e.g. "041104B0"
    std::vector<std::pair<std::string, std::string>> strings; // in the block's order
};

struct VersionInfo
{
    std::optional<FixedFileInfo> fixed;
    std::vector<VersionStringTable> stringTables;
    // Each entry: language in the low word, code page in the high word.
    std::vector<DWORD> translations;

    // The value of `name` in the first table that has it.
    const std::string* FindString(const std::string& name) const;
};

std::optional<VersionInfo> DecodeVersionInfo(std::span<const std::uint8_t> data);
} // namespace res
