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

std::size_t RowBytes(int width, int bitCount)
{
    return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
}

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
} // namespace

std::optional<DibImage> DecodeDib(std::span<const std::uint8_t> data, bool hasMask)
{
    ByteReader in(data);
    DWORD headerSize = in.U32();
    long width = static_cast<std::int32_t>(in.U32());
    long height = static_cast<std::int32_t>(in.U32());
    WORD planes = in.U16();
    WORD bitCount = in.U16();
    DWORD compression = in.U32();
    in.U32(); // image size
    in.U32(); // pixels per metre, x
    in.U32(); // pixels per metre, y
    DWORD colorsUsed = in.U32();
    in.U32(); // important colours
    if (!in.ok() || headerSize < kBitmapInfoHeaderSize || planes != 1 || compression != kBiRgb)
        return std::nullopt;
    in.Skip(headerSize - kBitmapInfoHeaderSize);

    bool topDown = height < 0;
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
        height /= 2;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return std::nullopt;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return std::nullopt;

    std::vector<std::uint32_t> palette;
    if (bitCount <= 8)
    {
        DWORD maxColors = 1u << bitCount;
        DWORD count = colorsUsed == 0 ? maxColors : colorsUsed;
        if (count > maxColors)
            return std::nullopt;
        palette.resize(maxColors, 0);
        for (DWORD i = 0; i < count; ++i)
        {
            BYTE b = in.U8(), g = in.U8(), r = in.U8();
            in.U8();
            palette[i] = (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b;
        }
    }

    DibImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.bitCount = bitCount;
    image.xrgb.resize(static_cast<std::size_t>(width) * height);
    const std::size_t stride = RowBytes(image.width, bitCount);
    for (int r = 0; r < image.height; ++r)
    {
        auto row = in.Bytes(stride);
        if (!in.ok())
            return std::nullopt;
        int y = topDown ? r : image.height - 1 - r;
        std::uint32_t* out = &image.xrgb[static_cast<std::size_t>(y) * image.width];
        for (int x = 0; x < image.width; ++x)
        {
            if (bitCount <= 8)
            {
                out[x] = palette[PixelIndex(row, x, bitCount)];
            }
            else
            {
                std::size_t at = static_cast<std::size_t>(x) * (bitCount / 8);
                out[x] =
                    (static_cast<std::uint32_t>(row[at + 2]) << 16) | (row[at + 1] << 8) | row[at];
            }
        }
    }

    if (hasMask)
    {
        image.transparent.resize(image.xrgb.size());
        const std::size_t maskStride = RowBytes(image.width, 1);
        for (int r = 0; r < image.height; ++r)
        {
            auto row = in.Bytes(maskStride);
            if (!in.ok())
                return std::nullopt;
            int y = image.height - 1 - r;
            for (int x = 0; x < image.width; ++x)
                image.transparent[static_cast<std::size_t>(y) * image.width + x] =
                    PixelIndex(row, x, 1) != 0;
        }
    }
    return image;
}
} // namespace res
