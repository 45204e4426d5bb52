#pragma once
// GDI's anti-aliased text: a glyph's coverage in 17 levels (0 to 16), each level moving a pixel
// towards the text's colour by a gamma-shaped amount, more when the text is lighter than what
// is under it than when it is darker. Levels 0 and 1 leave the pixel alone; 16 is the colour.

#include <cstdint>

namespace gdi
{

constexpr int kTextLevels = 17;

// The level of 8-bit coverage, as GDI quantises its rasteriser's coverage.
constexpr std::uint8_t TextLevel(std::uint8_t coverage)
{
    return static_cast<std::uint8_t>(coverage * kTextLevels >> 8);
}

// One channel of text of value text at the level over a destination of value dst.
int BlendTextChannel(int text, int dst, int level);

// Every blend towards one colour (0x00RRGGBB), looked up per channel.
class TextBlend
{
public:
    explicit TextBlend(std::uint32_t color);
    std::uint32_t Color() const { return m_color; }
    std::uint32_t operator()(std::uint32_t dst, int level) const
    {
        const auto& t = m_table[level];
        return static_cast<std::uint32_t>(t[2][dst >> 16 & 0xFF]) << 16 |
               static_cast<std::uint32_t>(t[1][dst >> 8 & 0xFF]) << 8 | t[0][dst & 0xFF];
    }

private:
    std::uint32_t m_color;
    std::uint8_t m_table[kTextLevels][3][256];
};

// The blend towards the colour from a small cache of the calling thread's recent colours,
// since a screen draws its texts in a few colours frame after frame.
const TextBlend& TextBlendFor(std::uint32_t color);

} // namespace gdi
