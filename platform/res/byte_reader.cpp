/*
 * Reads little-endian values from a byte span through a cursor that moves only after a bounds
 * check. Every read goes through Take, directly or through a method built on it, and the first one
 * that asks for too much marks the reader failed. Failed reads return 0 or something empty, so a
 * caller can run a series of them and test ok() once at the end. The UTF-16 conversion at the top
 * serves Sz, which supplies the text for the name readers.
 */
#include "platform/res/byte_reader.h"

namespace res
{
namespace
{
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80)
    {
        out += static_cast<char>(cp);
    }
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}
} // namespace

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char16_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
        {
            // Each surrogate carries ten bits: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200
            // = 0x1F600.
            char32_t cp = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                          (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            AppendUtf8(out, cp);
            ++i;
        }
        else if (IsHighSurrogate(c) || IsLowSurrogate(c))
        {
            AppendUtf8(out, 0xFFFD);
        }
        else
        {
            AppendUtf8(out, c);
        }
    }
    return out;
}

bool ByteReader::Take(std::size_t n)
{
    // m_pos never passes the end, so the subtraction cannot wrap, whereas m_pos + n could for a
    // huge n.
    if (!m_ok || n > m_bytes.size() - m_pos)
    {
        m_ok = false;
        return false;
    }
    return true;
}

BYTE ByteReader::U8()
{
    if (!Take(1))
        return 0;
    return m_bytes[m_pos++];
}

WORD ByteReader::U16()
{
    if (!Take(2))
        return 0;
    WORD v = static_cast<WORD>(m_bytes[m_pos] | (m_bytes[m_pos + 1] << 8));
    m_pos += 2;
    return v;
}

DWORD ByteReader::U32()
{
    if (!Take(4))
        return 0;
    DWORD v = static_cast<DWORD>(m_bytes[m_pos]) | (static_cast<DWORD>(m_bytes[m_pos + 1]) << 8) |
              (static_cast<DWORD>(m_bytes[m_pos + 2]) << 16) |
              (static_cast<DWORD>(m_bytes[m_pos + 3]) << 24);
    m_pos += 4;
    return v;
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t n)
{
    if (!Take(n))
        return {};
    auto part = m_bytes.subspan(m_pos, n);
    m_pos += n;
    return part;
}

void ByteReader::Align(std::size_t alignment)
{
    // The outer modulo turns a full step into none: with alignment 4, position 6 pads by 2 and
    // position 8 by 0. The alignment must not be zero.
    std::size_t pad = (alignment - m_pos % alignment) % alignment;
    Skip(pad);
}

std::string ByteReader::Sz()
{
    std::u16string text;
    for (;;)
    {
        WORD c = U16();
        if (!m_ok || c == 0)
            break;
        text += static_cast<char16_t>(c);
    }
    // Text that runs off the end without its terminator is dropped whole, not returned in part.
    return m_ok ? Utf16ToUtf8(text) : std::string();
}

NameOrId ByteReader::NameOrOrdinal()
{
    NameOrId result;
    // remaining() is 0 on a failed reader, so this peek needs no check of its own.
    if (remaining() >= 2 && m_bytes[m_pos] == 0xFF && m_bytes[m_pos + 1] == 0xFF)
    {
        Skip(2);
        result.isId = true;
        result.id = U16();
        return result;
    }
    result.name = Sz();
    return result;
}

NameOrId ByteReader::OptionalNameOrOrdinal()
{
    if (remaining() >= 2 && m_bytes[m_pos] == 0 && m_bytes[m_pos + 1] == 0)
    {
        Skip(2);
        return NameOrId{};
    }
    return NameOrOrdinal();
}
} // namespace res
