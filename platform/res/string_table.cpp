/*
 * Turns one string-table block into sixteen UTF-8 strings, giving up on the whole block if any
 * entry runs past the data.
 */
#include "platform/res/string_table.h"

#include "platform/res/byte_reader.h"

namespace res
{
std::optional<StringBlock> DecodeStringBlock(std::span<const std::uint8_t> data)
{
    ByteReader in(data);
    StringBlock block;
    for (auto& text : block)
    {
        WORD length = in.U16();
        auto units = in.Bytes(static_cast<std::size_t>(length) * 2);
        if (!in.ok())
            return std::nullopt;
        std::u16string utf16(length, u'\0');
        // Units are little-endian: bytes 0x42 0x30 give 0x3042.
        for (WORD i = 0; i < length; ++i)
            utf16[i] = static_cast<char16_t>(units[2 * i] | (units[2 * i + 1] << 8));
        text = Utf16ToUtf8(utf16);
    }
    return block;
}
} // namespace res
