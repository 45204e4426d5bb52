/*
 * Decodes an uncompressed bitmap, with or without an icon mask, into top-down 0x00RRGGBB pixels.
 * One ByteReader passes through the header, palette, colour rows and mask in that order, and each
 * stage starts where the last one stopped, so none can be skipped or swapped. The header stage
 * validates the sizes and bit depth that the later ones use for allocation and indexing.
 */
#include "platform/res/dib.h"

#include "platform/res/byte_reader.h"

namespace res
{
namespace
{
constexpr DWORD kBitmapInfoHeaderSize = 40;
constexpr DWORD kBiRgb = 0;
// Resource images are small; the limit keeps a corrupted header from asking for gigabytes.
constexpr long kMaxSide = 4096;

// Rows are padded to a multiple of 32 bits. A 5-pixel row at 24 bits needs 120 bits: (120 + 31) /
// 32 = 4 DWORDs, or 16 bytes.
std::size_t RowBytes(int width, int bitCount)
{
    return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
}

// The leftmost pixel sits in the highest bits of its byte: at 1 bit per pixel, x = 10 reads row[1]
// shifted right by 5. The default case takes a whole byte, so this must be called only for depths
// up to 8.
unsigned PixelIndex(std::span<const std::uint8_t> row, int x, int bitCount)
{
    switch (bitCount)
    {
    case 1:
        return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
        return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
    default:
        return row[x];
    }
}
// The BITMAPINFOHEADER's fields a decoder uses, the image's own height (without the mask's
// half) and whether its rows run top down.
struct DibHeader
{
    int width = 0;
    int height = 0;
    WORD bitCount = 0;
    DWORD colorsUsed = 0;
    bool topDown = false;
};

std::optional<DibHeader> ReadHeader(ByteReader& in, bool hasMask)
{
    const DWORD headerSize = in.U32();
    // Going through a signed 32-bit type keeps a negative height negative even where long is 64
    // bits wide.
    long width = static_cast<std::int32_t>(in.U32());
    long height = static_cast<std::int32_t>(in.U32());
    const WORD planes = in.U16();
    const WORD bitCount = in.U16();
    const DWORD compression = in.U32();
    in.U32(); // image size
    in.U32(); // pixels per metre, x
    in.U32(); // pixels per metre, y
    const DWORD colorsUsed = in.U32();
    in.U32(); // important colours
    if (!in.ok() || headerSize < kBitmapInfoHeaderSize || planes != 1 || compression != kBiRgb)
        return std::nullopt;
    // Longer headers begin with the same 40 bytes; the rest is skipped so that the reader stands
    // at the colour table.
    in.Skip(headerSize - kBitmapInfoHeaderSize);

    const bool topDown = height < 0;
    if (topDown)
    {
        if (hasMask)
            return std::nullopt;
        height = -height;
    }
    if (hasMask)
    {
        if (height % 2 != 0)
            return std::nullopt;
        // A 32-pixel-high icon states 64 here: 32 colour rows and 32 mask rows.
        height /= 2;
    }
    // Tested after the halving, so the limit applies to the image's own height. It also makes the
    // casts to int below lossless.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return std::nullopt;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return std::nullopt;
    return DibHeader{static_cast<int>(width), static_cast<int>(height), bitCount, colorsUsed,
                     topDown};
}

// The colour table of a palette image, all its 2^bitCount entries (those not given black); empty
// for a true-colour one.
std::optional<std::vector<std::uint32_t>> ReadPalette(ByteReader& in, const DibHeader& header)
{
    std::vector<std::uint32_t> palette;
    if (header.bitCount > 8)
        return palette;
    const DWORD maxColors = 1u << header.bitCount;
    // Zero means a full table, 16 entries at 4 bits. A larger count than the depth can index is
    // refused.
    const DWORD count = header.colorsUsed == 0 ? maxColors : header.colorsUsed;
    if (count > maxColors)
        return std::nullopt;
    // Sized for every possible index, not just the entries present, so ReadPixels can look up any
    // pixel value without a range check.
    palette.resize(maxColors, 0);
    for (DWORD i = 0; i < count; ++i)
    {
        BYTE b = in.U8(), g = in.U8(), r = in.U8();
        in.U8();
        // Entries are stored blue, green, red and an unused byte. If the table is cut short the
        // reads give 0, and the failed reader then stops ReadPixels at its first row.
        palette[i] = (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b;
    }
    return palette;
}

// The colour rows into the image's pixels, top row first.
bool ReadPixels(ByteReader& in, const DibHeader& header, const std::vector<std::uint32_t>& palette,
                DibImage& image)
{
    const int bitCount = header.bitCount;
    const std::size_t stride = RowBytes(image.width, bitCount);
    for (int r = 0; r < image.height; ++r)
    {
        auto row = in.Bytes(stride);
        if (!in.ok())
            return false;
        // Without the top-down flag the first stored row is the bottom one: in a 10-row image, r =
        // 0 goes to y = 9.
        const int y = header.topDown ? r : image.height - 1 - r;
        std::uint32_t* out = &image.xrgb[static_cast<std::size_t>(y) * image.width];
        for (int x = 0; x < image.width; ++x)
        {
            if (bitCount <= 8)
            {
                out[x] = palette[PixelIndex(row, x, bitCount)];
                continue;
            }
            // The step is 3 or 4 bytes. At 32 bits the fourth byte is ignored, so alpha held there
            // does not reach the result.
            const std::size_t at = static_cast<std::size_t>(x) * (bitCount / 8);
            out[x] = (static_cast<std::uint32_t>(row[at + 2]) << 16) | (row[at + 1] << 8) | row[at];
        }
    }
    return true;
}

// An icon's AND mask, bottom up, into the image's transparency.
bool ReadMask(ByteReader& in, DibImage& image)
{
    // Takes its size from xrgb, which must already have been sized.
    image.transparent.resize(image.xrgb.size());
    const std::size_t maskStride = RowBytes(image.width, 1);
    for (int r = 0; r < image.height; ++r)
    {
        auto row = in.Bytes(maskStride);
        if (!in.ok())
            return false;
        const int y = image.height - 1 - r;
        for (int x = 0; x < image.width; ++x)
            image.transparent[static_cast<std::size_t>(y) * image.width + x] =
                PixelIndex(row, x, 1) != 0;
    }
    return true;
}

} // namespace

std::optional<DibImage> DecodeDib(std::span<const std::uint8_t> data, bool hasMask)
{
    ByteReader in(data);
    const std::optional<DibHeader> header = ReadHeader(in, hasMask);
    if (!header)
        return std::nullopt;
    const auto palette = ReadPalette(in, *header);
    if (!palette)
        return std::nullopt;
    DibImage image;
    image.width = header->width;
    image.height = header->height;
    image.bitCount = header->bitCount;
    image.xrgb.resize(static_cast<std::size_t>(image.width) * image.height);
    // The mask follows the colour rows in the data, so ReadPixels has to run first; the order of
    // the operands ensures it.
    if (!ReadPixels(in, *header, *palette, image) || (hasMask && !ReadMask(in, image)))
        return std::nullopt;
    return image;
}

} // namespace res
