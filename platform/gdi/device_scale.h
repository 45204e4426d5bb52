#pragma once
// How many device pixels a logical pixel takes each way, in quarters: 4 is 1, 6 is 1.5, 8 is 2.
// A logical coordinate v lies at device pixel v * scale rounded half up, so that neighbouring
// logical boxes tile the device without gaps or overlaps; at a whole scale that is exactly
// v * scale, and every picture is the whole-number one.

#include "platform/gdi/int_rect.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace gdi
{

class DeviceScale
{
public:
    constexpr DeviceScale() = default;
    // A whole scale: that many device pixels per logical one. Implicit, so that a whole number
    // stands for its scale wherever one is asked for.
    constexpr DeviceScale(int whole) : m_quarters(4 * whole) {}
    static constexpr DeviceScale FromQuarters(int quarters)
    {
        DeviceScale s;
        s.m_quarters = quarters;
        return s;
    }

    constexpr int Quarters() const { return m_quarters; }
    constexpr bool IsWhole() const { return m_quarters % 4 == 0; }
    constexpr bool IsOne() const { return m_quarters == 4; }
    // The scale rounded half up to a whole number of device pixels: a one-pixel pen's width.
    constexpr int Rounded() const { return (m_quarters + 2) / 4; }
    // The dots per inch of a device at this scale over the game's 96.
    constexpr int Dpi() const { return 24 * m_quarters; }
    double Factor() const { return m_quarters / 4.0; }

    // A logical coordinate, or a logical length from 0, in device pixels.
    constexpr std::int64_t ToDevice(std::int64_t v) const
    {
        // A right shift is a division by 4 rounding toward minus infinity (C++20 defines it so
        // for negative values), which keeps every drawing call's mapping to a multiply and a
        // shift.
        return (v * m_quarters + 2) >> 2;
    }
    constexpr IntRect ToDevice(const IntRect& r) const
    {
        return {ToDevice(r.left), ToDevice(r.top), ToDevice(r.right), ToDevice(r.bottom)};
    }
    // The logical pixel whose device span holds device pixel d.
    constexpr std::int64_t ToLogical(std::int64_t d) const
    {
        return FloorDiv(4 * d + 1, m_quarters);
    }
    // A device distance in logical pixels, truncated toward zero as a division is.
    constexpr std::int64_t Divide(std::int64_t d) const
    {
        return d >= 0 ? ToLogical(d) : -ToLogical(-d);
    }

    // "1", "1.25", "1.5", "2".
    std::string Text() const
    {
        static constexpr const char* kFractions[] = {"", ".25", ".5", ".75"};
        return std::to_string(m_quarters / 4) + kFractions[m_quarters % 4];
    }

    friend constexpr bool operator==(DeviceScale a, DeviceScale b)
    {
        return a.m_quarters == b.m_quarters;
    }
    friend constexpr bool operator!=(DeviceScale a, DeviceScale b) { return !(a == b); }
    friend constexpr bool operator<(DeviceScale a, DeviceScale b)
    {
        return a.m_quarters < b.m_quarters;
    }
    friend constexpr bool operator>(DeviceScale a, DeviceScale b) { return b < a; }
    friend std::ostream& operator<<(std::ostream& os, DeviceScale s) { return os << s.Text(); }

private:
    static constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
    {
        return a >= 0 ? a / b : -((-a + b - 1) / b);
    }

    int m_quarters = 4;
};

} // namespace gdi
