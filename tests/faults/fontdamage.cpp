// fontdamage: copies a TrueType or OpenType font with every glyph's advance width in its hmtx
// table set to one value, as a damaged file would give: the font still loads and fontconfig
// still offers it, but its text runs at that advance.
//
// usage: fontdamage <in.ttf> <out.ttf> <advance in font units>
// Exit status: 0 written, 1 the font has no hmtx or hhea table, 2 bad usage or unreadable files.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

unsigned Read16(const Bytes& b, std::size_t at)
{
    return at + 2 <= b.size() ? (b[at] << 8) | b[at + 1] : 0;
}

std::uint32_t Read32(const Bytes& b, std::size_t at)
{
    return (std::uint32_t(Read16(b, at)) << 16) | Read16(b, at + 2);
}

// The offset of a table in the font's table directory, or 0.
std::size_t TableOffset(const Bytes& font, const char* tag)
{
    const unsigned tables = Read16(font, 4);
    for (unsigned i = 0; i < tables; ++i)
    {
        const std::size_t record = 12 + 16 * std::size_t(i);
        if (record + 16 <= font.size() &&
            std::string(font.begin() + record, font.begin() + record + 4) == tag)
            return Read32(font, record + 8);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fputs("usage: fontdamage <in.ttf> <out.ttf> <advance in font units>\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    Bytes font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (font.size() < 12)
    {
        std::fprintf(stderr, "fontdamage: cannot read %s\n", argv[1]);
        return 2;
    }
    const unsigned advance = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
    const std::size_t hhea = TableOffset(font, "hhea"), hmtx = TableOffset(font, "hmtx");
    if (!hhea || !hmtx)
    {
        std::fprintf(stderr, "fontdamage: %s has no hhea or hmtx table\n", argv[1]);
        return 1;
    }
    // hhea's numberOfHMetrics counts the (advance, left side bearing) pairs at hmtx's start.
    const unsigned metrics = Read16(font, hhea + 34);
    for (unsigned i = 0; i < metrics; ++i)
    {
        const std::size_t at = hmtx + 4 * std::size_t(i);
        if (at + 2 > font.size())
            break;
        font[at] = static_cast<unsigned char>(advance >> 8);
        font[at + 1] = static_cast<unsigned char>(advance);
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(font.data()),
              static_cast<std::streamsize>(font.size()));
    if (!out)
    {
        std::fprintf(stderr, "fontdamage: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
