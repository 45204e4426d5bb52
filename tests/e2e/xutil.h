#pragma once
// Small pieces shared by xprobe and xdummy: colours as RRGGBB, numbers from the command line,
// and X errors recorded instead of ending the process.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace xutil
{

// An X error (a window that has gone, an image of an unmapped window) is an answer for these
// tools, not a reason to exit as Xlib's default handler does.
inline int g_lastError = 0;

inline int RecordError(Display*, XErrorEvent* e)
{
    g_lastError = e->error_code;
    return 0;
}

inline void TrapErrors()
{
    g_lastError = 0;
    XSetErrorHandler(RecordError);
}

inline std::optional<long> ParseInt(const char* s)
{
    if (s == nullptr || *s == '\0')
        return std::nullopt;
    char* end = nullptr;
    long v = std::strtol(s, &end, 0);
    if (*end != '\0')
        return std::nullopt;
    return v;
}

// "RRGGBB" (an optional leading '#' or "0x" is accepted) to 0xRRGGBB.
inline std::optional<std::uint32_t> ParseRgb(std::string s)
{
    if (!s.empty() && s[0] == '#')
        s.erase(0, 1);
    else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s.erase(0, 2);
    if (s.size() != 6)
        return std::nullopt;
    char* end = nullptr;
    unsigned long v = std::strtoul(s.c_str(), &end, 16);
    if (*end != '\0')
        return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

inline std::string FormatRgb(std::uint32_t rgb)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", rgb & 0xFFFFFFu);
    return buf;
}

// Largest difference of the three channels.
inline int ChannelDistance(std::uint32_t a, std::uint32_t b)
{
    int d = 0;
    for (int shift : {16, 8, 0})
    {
        int ca = static_cast<int>((a >> shift) & 0xFF);
        int cb = static_cast<int>((b >> shift) & 0xFF);
        d = std::max(d, std::abs(ca - cb));
    }
    return d;
}

// Converts between a TrueColor visual's pixel values and 0xRRGGBB, whatever its channel masks.
class ColourMap
{
public:
    explicit ColourMap(const Visual* v)
        : m_red(v->red_mask), m_green(v->green_mask), m_blue(v->blue_mask)
    {
    }

    std::uint32_t ToRgb(unsigned long pixel) const
    {
        return (Extract(pixel, m_red) << 16) | (Extract(pixel, m_green) << 8) |
               Extract(pixel, m_blue);
    }

    unsigned long FromRgb(std::uint32_t rgb) const
    {
        return Insert((rgb >> 16) & 0xFF, m_red) | Insert((rgb >> 8) & 0xFF, m_green) |
               Insert(rgb & 0xFF, m_blue);
    }

private:
    static std::uint32_t Extract(unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return 0;
        int shift = std::countr_zero(mask);
        unsigned long max = mask >> shift;
        return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / max);
    }

    static unsigned long Insert(std::uint32_t value, unsigned long mask)
    {
        if (mask == 0)
            return 0;
        int shift = std::countr_zero(mask);
        unsigned long max = mask >> shift;
        return ((value * max + 127) / 255) << shift;
    }

    unsigned long m_red;
    unsigned long m_green;
    unsigned long m_blue;
};

} // namespace xutil
