#pragma once
// Builds small .res images and resource data by hand, for tests that need data the resource
// compiler would not write.

#include "platform/base/types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace restest
{
using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, DWORD v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void PutUtf16(Bytes& b, const std::u16string& s, bool terminate = true)
{
    for (char16_t c : s)
        Put16(b, c);
    if (terminate)
        Put16(b, 0);
}
inline void Pad4(Bytes& b)
{
    while (b.size() % 4)
        b.push_back(0);
}

// One entry: a type and name given as ordinal (ids) or string.
struct Name
{
    bool isId;
    WORD id;
    std::u16string text;
};
inline Name Id(WORD id)
{
    return {true, id, {}};
}
inline Name Str(std::u16string s)
{
    return {false, 0, std::move(s)};
}

inline void PutName(Bytes& b, const Name& n)
{
    if (n.isId)
    {
        Put16(b, 0xFFFF);
        Put16(b, n.id);
    }
    else
    {
        PutUtf16(b, n.text);
    }
}

inline void AddEntry(Bytes& image, const Name& type, const Name& name, WORD language,
                     const Bytes& data)
{
    Bytes header;
    PutName(header, type);
    PutName(header, name);
    Pad4(header);
    Put32(header, 0);      // data version
    Put16(header, 0x1030); // memory flags
    Put16(header, language);
    Put32(header, 0); // version
    Put32(header, 0); // characteristics
    Put32(image, static_cast<DWORD>(data.size()));
    Put32(image, static_cast<DWORD>(header.size() + 8));
    image.insert(image.end(), header.begin(), header.end());
    image.insert(image.end(), data.begin(), data.end());
    Pad4(image);
}

// The empty entry that opens a .res image.
inline Bytes EmptyImage()
{
    Bytes image;
    AddEntry(image, Id(0), Id(0), 0, {});
    return image;
}

// A string block holding `strings` at the given indices (0..15), the others empty.
inline Bytes StringBlock(const std::vector<std::pair<int, std::u16string>>& strings)
{
    std::u16string slots[16];
    for (const auto& [i, s] : strings)
        slots[i] = s;
    Bytes b;
    for (const auto& s : slots)
    {
        Put16(b, static_cast<unsigned>(s.size()));
        PutUtf16(b, s, false);
    }
    return b;
}
} // namespace restest
