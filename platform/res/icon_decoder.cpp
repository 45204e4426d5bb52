/*
 * Decodes the two halves of an icon resource: the group directory, which lists the sizes and ids
 * of its images, and a single image. The image goes through DecodeDib, whose colours and mask are
 * then merged into one array of ARGB pixels.
 */
#include "platform/res/icon_decoder.h"

#include "platform/res/byte_reader.h"
#include "platform/res/dib.h"

namespace res
{
namespace
{
constexpr WORD kIconType = 1;
constexpr std::size_t kEntrySize = 14;
} // namespace

std::optional<std::vector<GroupIconEntry>> DecodeGroupIcon(std::span<const std::uint8_t> data)
{
    ByteReader in(data);
    WORD reserved = in.U16();
    WORD type = in.U16();
    WORD count = in.U16();
    // Dividing what is left by the 14-byte entry bounds the count before the vector is allocated.
    // Bytes after the last entry are tolerated.
    if (!in.ok() || reserved != 0 || type != kIconType || count > in.remaining() / kEntrySize)
        return std::nullopt;
    std::vector<GroupIconEntry> entries(count);
    for (auto& e : entries)
    {
        BYTE w = in.U8(), h = in.U8();
        e.width = w == 0 ? 256 : w;
        e.height = h == 0 ? 256 : h;
        e.colorCount = in.U8();
        in.U8(); // reserved
        e.planes = in.U16();
        e.bitCount = in.U16();
        e.bytesInRes = in.U32();
        e.iconId = in.U16();
    }
    if (!in.ok())
        return std::nullopt;
    return entries;
}

std::optional<IconImage> DecodeIconImage(std::span<const std::uint8_t> data)
{
    // Asking for the mask guarantees that transparent has one element per pixel, which the loop
    // below relies on.
    auto dib = DecodeDib(data, true);
    if (!dib)
        return std::nullopt;
    IconImage icon;
    icon.width = dib->width;
    icon.height = dib->height;
    icon.bitCount = dib->bitCount;
    icon.rgba.resize(dib->xrgb.size());
    // An unmasked 0x00FF8000 becomes 0xFFFF8000; a masked pixel becomes 0 and loses its colour.
    for (std::size_t i = 0; i < icon.rgba.size(); ++i)
        icon.rgba[i] = dib->transparent[i] ? 0u : (0xFF000000u | dib->xrgb[i]);
    return icon;
}
} // namespace res
