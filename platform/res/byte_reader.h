#pragma once
// A bounds-checked little-endian reader over a byte span: every read either succeeds or leaves
// the reader failed, and a failed reader never reads again.

#include "platform/base/types.h"
#include "platform/res/dialog_template.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace res
{
// UTF-16 code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

class ByteReader
{
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    std::size_t pos() const { return m_pos; }
    std::size_t remaining() const { return m_ok ? m_bytes.size() - m_pos : 0; }

    BYTE U8();
    WORD U16();
    DWORD U32();
    short S16() { return static_cast<short>(U16()); }
    // n bytes from here; an empty span (and a failed reader) when fewer are left.
    std::span<const std::uint8_t> Bytes(std::size_t n);
    void Skip(std::size_t n) { Bytes(n); }
    // Moves to the next multiple of `alignment` counted from the start of the span.
    void Align(std::size_t alignment);
    // A NUL-terminated UTF-16 string, returned as UTF-8.
    std::string Sz();
    // 0xFFFF then an ordinal, or a NUL-terminated UTF-16 string.
    NameOrId NameOrOrdinal();
    // As NameOrOrdinal, but a lone 0x0000 means "none" (an empty name) as in dialog templates.
    NameOrId OptionalNameOrOrdinal();

    void Fail() { m_ok = false; }

private:
    bool Take(std::size_t n);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    bool m_ok = true;
};
} // namespace res
