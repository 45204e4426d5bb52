// GDI's blend of anti-aliased text, as measured on Wine's GDI: for every text and destination
// channel value and every level, over all 17 levels and 17 by 17 value pairs, exactly.

#include "platform/gdi/text_blend.h"

#include <array>
#include <cmath>
#include <memory>

namespace gdi
{
namespace
{

// How far a level moves a channel, out of 255, when the text is lighter: the level's share of
// 16 under a gamma of 2.33, rounded down. A darker text moves by 255 less the opposite level's.
const std::array<int, kTextLevels>& LevelWeights()
{
    static const std::array<int, kTextLevels> weights = [] {
        std::array<int, kTextLevels> w{};
        for (int k = 0; k < kTextLevels; ++k)
            w[static_cast<std::size_t>(k)] =
                static_cast<int>(std::floor(255.0 * std::pow(k / 16.0, 1.0 / 2.33)));
        return w;
    }();
    return weights;
}

} // namespace

int BlendTextChannel(int text, int dst, int level)
{
    if (level <= 1 || text == dst)
        return dst;
    if (level >= kTextLevels - 1)
        return text;
    const auto& weight = LevelWeights();
    if (text > dst)
    {
        // The level over black, then the destination's share of the way from it to the text's
        // value, rounded up.
        const int low = text * weight[static_cast<std::size_t>(level)] / 255;
        return low + ((text - low) * dst + text - 1) / text;
    }
    // The level over white, then the destination's share of the way from the text's value to
    // it, rounded down.
    const int high =
        text + (255 - text) * weight[static_cast<std::size_t>(kTextLevels - 1 - level)] / 255;
    return text + (high - text) * (dst - text) / (255 - text);
}

TextBlend::TextBlend(std::uint32_t color) : m_color(color & 0x00FFFFFF)
{
    for (int level = 0; level < kTextLevels; ++level)
        for (int channel = 0; channel < 3; ++channel)
        {
            const int text = static_cast<int>(m_color >> (8 * channel) & 0xFF);
            for (int dst = 0; dst < 256; ++dst)
                m_table[level][channel][dst] =
                    static_cast<std::uint8_t>(BlendTextChannel(text, dst, level));
        }
}

const TextBlend& TextBlendFor(std::uint32_t color)
{
    // The last few colours of this thread, the newest replacing the oldest.
    constexpr int kKept = 8;
    thread_local std::array<std::unique_ptr<TextBlend>, kKept> kept;
    thread_local int next = 0;
    color &= 0x00FFFFFF;
    for (const auto& blend : kept)
        if (blend && blend->Color() == color)
            return *blend;
    auto& slot = kept[static_cast<std::size_t>(next)];
    next = (next + 1) % kKept;
    slot = std::make_unique<TextBlend>(color);
    return *slot;
}

} // namespace gdi
