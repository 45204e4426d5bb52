/*
 * Chooses, holds and lowers the one scale that windows are drawn at. ChooseScale ranks the option,
 * the environment and the display's hints, reading text strictly and rounding densities to
 * quarters. ChooseWindowScale puts the result in force and remembers it, and FitScale steps a
 * choice down to what a screen can hold. The scale in force is an atomic count of quarters; the
 * remembered choice is plain data for the UI thread.
 */
#include "platform/ui/linux/window_scale.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace
{
std::atomic<int> g_quarters{4}; // the scale in quarters: set at start-up, read by the window layer
std::optional<ui::ScaleChoice> g_toFit; // UI thread only: start-up's choice until it is fitted

constexpr ui::DeviceScale kMinScale{1};

ui::DeviceScale Held(ui::DeviceScale s)
{
    return std::clamp(s, kMinScale, ui::kMaxScale);
}

// A resource's value as a decimal number between blanks ("192", "96.5"), rounded; 0 for anything
// else, such as "0x200" or "1e3", which strtod would take.
int DecimalDpi(std::string_view value)
{
    constexpr std::string_view kBlanks = " \t\r";
    const std::size_t first = value.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return 0;
    // A non-blank character exists by now, so the second search cannot fail. For a tab, "192" and
    // a carriage return, first is 1, the last non-blank is 3 and the slice is 3 long.
    value = value.substr(first, value.find_last_not_of(kBlanks) + 1 - first);
    double dpi = 0;
    const auto [end, error] =
        std::from_chars(value.data(), value.data() + value.size(), dpi, std::chars_format::fixed);
    // from_chars succeeds on the leading "0" of "0x200"; only the test that it reached the end
    // refuses such text.
    if (error != std::errc() || end != value.data() + value.size())
        return 0;
    // The comparisons also refuse the "nan" and "inf" that from_chars accepts, so lround gets a
    // value that fits an int.
    return dpi > 0 && dpi < 10000 ? static_cast<int>(std::lround(dpi)) : 0;
}
} // namespace

namespace ui
{
std::optional<DeviceScale> ParseScale(std::string_view text)
{
    const auto digit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    // One digit, then a point and one or two more.
    if (!digit(0))
        return std::nullopt;
    int hundredths = (text[0] - '0') * 100;
    if (text.size() > 1)
    {
        if (text[1] != '.' || !digit(2) || text.size() > 4 || (text.size() == 4 && !digit(3)))
            return std::nullopt;
        hundredths += (text[2] - '0') * 10 + (text.size() == 4 ? text[3] - '0' : 0);
    }
    // The division may drop a remainder, which the next test catches: "1.25" gives 125 and 5
    // quarters, while "1.3" gives 130, leaves 5 over and is refused.
    const DeviceScale s = DeviceScale::FromQuarters(hundredths / 25);
    if (hundredths % 25 != 0 || s < kMinScale || s > kMaxScale)
        return std::nullopt;
    return s;
}

std::optional<DeviceScale> ParseWholeScale(std::string_view text)
{
    // Refused here because ParseScale would accept "2.0" and "1.5".
    if (text.find('.') != std::string_view::npos)
        return std::nullopt;
    return ParseScale(text);
}

std::optional<DeviceScale> ScaleFromDpi(double dpi)
{
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(dpi > 0))
        return std::nullopt;
    constexpr double kQuarter = 96.0 / 4;
    // The cap keeps the conversion to int in range. Adding 0.25 before the floor moves the step:
    // 138 / 24 is 5.75 and becomes 6 quarters, 137 / 24 is about 5.71 and stays 5. At 72 the
    // result is 3, which Held raises to 1.
    const double quarters = std::floor(std::min(dpi, 1e6) / kQuarter + 0.25);
    return Held(DeviceScale::FromQuarters(static_cast<int>(quarters)));
}

int XftDpiOf(std::string_view resources)
{
    constexpr std::string_view kName = "Xft.dpi:";
    std::size_t at = 0;
    while (at < resources.size())
    {
        std::size_t end = resources.find('\n', at);
        if (end == std::string_view::npos)
            end = resources.size();
        std::string_view line = resources.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, kName.size()) != kName)
            continue;
        // The first matching line decides, even when its value is unusable and gives 0.
        return DecimalDpi(line.substr(kName.size()));
    }
    return 0;
}

ScaleChoice ChooseScale(std::optional<DeviceScale> option, const char* environment,
                        const DisplayHints& display)
{
    if (option)
        return {*option, true, {}};
    if (environment && *environment)
    {
        if (std::optional<DeviceScale> s = ParseScale(environment))
            return {*s, true, {}};
        return {1, false,
                "PELLIN_SCALE='" + std::string(environment) +
                    "' is not a scale from 1 to 4 in steps of 0.25; drawing at scale 1"};
    }
    // A GDK_SCALE of "1" is a valid answer and ends the search, so it outranks an Xft.dpi of 192.
    if (std::optional<DeviceScale> s = ParseWholeScale(display.gdkScale))
        return {*s, false, {}};
    if (std::optional<DeviceScale> s = ScaleFromDpi(display.xftDpi))
        return {*s, false, {}};
    if (std::optional<DeviceScale> s = ScaleFromDpi(display.sdlDpi))
        return {*s, false, {}};
    return {1, false, {}};
}

ScaleChoice FitScale(const ScaleChoice& chosen, SIZE logical, SIZE frame, SIZE usable)
{
    if (usable.cx <= 0 || usable.cy <= 0)
        return chosen;
    const auto size = [&](DeviceScale s) {
        // The frame is already in device pixels, so it is added after scaling: 640 logical pixels
        // at 1.5 with 8 of frame need 968.
        return SIZE{static_cast<LONG>(s.ToDevice(logical.cx) + frame.cx),
                    static_cast<LONG>(s.ToDevice(logical.cy) + frame.cy)};
    };
    const auto fits = [&](DeviceScale s) {
        const SIZE window = size(s);
        return window.cx <= usable.cx && window.cy <= usable.cy;
    };
    ScaleChoice fitted = chosen;
    while (fitted.scale > kMinScale && !fits(fitted.scale))
        fitted.scale = DeviceScale::FromQuarters(fitted.scale.Quarters() - 1);
    // A scale that came from the display's hints is lowered silently.
    if (chosen.asked && fitted.scale < chosen.scale)
    {
        const SIZE window = size(chosen.scale);
        fitted.warning = "scale " + chosen.scale.Text() + " makes a window of " +
                         std::to_string(window.cx) + "x" + std::to_string(window.cy) +
                         " with its frame, larger than the " + std::to_string(usable.cx) + "x" +
                         std::to_string(usable.cy) +
                         " the screen leaves for windows; drawing at scale " + fitted.scale.Text();
    }
    return fitted;
}

void SetWindowScale(DeviceScale scale)
{
    g_toFit.reset();
    g_quarters = Held(scale).Quarters();
}

void ChooseWindowScale(const ScaleChoice& choice)
{
    // SetWindowScale clears g_toFit, so the choice must be stored after it. The stored copy takes
    // the scale as held to the limits and drops the warning, which FitScale would otherwise copy
    // into its result.
    SetWindowScale(choice.scale);
    g_toFit = choice;
    g_toFit->scale = WindowScale();
    g_toFit->warning.clear();
}

std::optional<ScaleChoice> ScaleChoiceToFit()
{
    return g_toFit;
}

DeviceScale WindowScale()
{
    return DeviceScale::FromQuarters(g_quarters);
}
} // namespace ui
