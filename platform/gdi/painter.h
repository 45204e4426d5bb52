#pragma once
// A painter draws onto a surface it does not own, only inside its clip rectangle (which never
// reaches outside the surface). Every primitive clips first and returns early when nothing of
// it is left; the GDI calls and the window layer's controls draw through it.

#include "platform/gdi/int_rect.h"
#include "platform/gdi/surface.h"

#include <cstdint>

namespace gdi
{

class Painter
{
public:
    explicit Painter(Surface& surface);
    Painter(Surface& surface, const IntRect& clip);

    Surface& surface() const { return m_surface; }
    const IntRect& clip() const { return m_clip; }

    // The pixels of the rectangle become the colour.
    void fill_rect(const IntRect& rect, std::uint32_t color);
    // The pixels of row y in the span mix with the colour by the binary raster operation (R2_*).
    void mix_span(std::int64_t y, Span span, std::uint32_t color, int rop2);
    void mix_pixel(std::int64_t x, std::int64_t y, std::uint32_t color, int rop2);
    void set_pixel(std::int64_t x, std::int64_t y, std::uint32_t color);
    // 8-bit coverage (width * height, row-major) blended in the colour over what is there, its
    // top left corner at (x, y).
    void blend_coverage(std::int64_t x, std::int64_t y, int width, int height,
                        const std::uint8_t* coverage, std::uint32_t color);

private:
    Surface& m_surface;
    IntRect m_clip;
};

// One of the sixteen binary mixes of pen and destination (R2_BLACK to R2_WHITE).
std::uint32_t MixPen(int rop2, std::uint32_t pen, std::uint32_t dst);

} // namespace gdi
