#pragma once
// A dialog template as the resource reader decodes it from a DIALOG or DIALOGEX resource.
// Coordinates and sizes are in dialog units; texts are UTF-8.

#include "platform/base/types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace res
{
// A field that the format stores either as a 16-bit ordinal or as a string.
struct NameOrId
{
    bool isId = false;
    WORD id = 0;
    std::string name;
};

struct DialogItem
{
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;         // -1 as 0xFFFF in a classic template, 0xFFFFFFFF in an extended one
    NameOrId windowClass; // ordinal 0x0080 button, 0x0081 edit, 0x0082 static, ...
    NameOrId title;       // text, or the ordinal of a resource (an icon for SS_ICON)
    std::vector<std::uint8_t> creationData;
};

struct DialogTemplate
{
    bool extended = false; // DIALOGEX
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrId menu;
    NameOrId windowClass;
    std::string caption;
    // Present when style has DS_SETFONT.
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::string typeface;
    std::vector<DialogItem> items;
};
} // namespace res
