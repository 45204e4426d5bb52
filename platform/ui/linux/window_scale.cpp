#include "platform/ui/linux/window_scale.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace
{
std::atomic<int> g_scale{1};            // set at start-up, read by the window layer
std::optional<ui::ScaleChoice> g_toFit; // UI thread only: start-up's choice until it is fitted

// A resource's value as a decimal number between blanks ("192", "96.5"), rounded; 0 for anything
// else, such as "0x200" or "1e3", which strtod would take.
int DecimalDpi(std::string_view value)
{
    constexpr std::string_view kBlanks = " \t\r";
    const std::size_t first = value.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return 0;
    value = value.substr(first, value.find_last_not_of(kBlanks) + 1 - first);
    double dpi = 0;
    const auto [end, error] =
        std::from_chars(value.data(), value.data() + value.size(), dpi, std::chars_format::fixed);
    if (error != std::errc() || end != value.data() + value.size())
        return 0;
    return dpi > 0 && dpi < 10000 ? static_cast<int>(std::lround(dpi)) : 0;
}
} // namespace

namespace ui
{
std::optional<int> ParseScale(std::string_view text)
{
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kMaxScale)
        return std::nullopt;
    return text[0] - '0';
}

int ScaleFromDpi(double dpi)
{
    if (!(dpi > 0))
        return 0;
    const double steps = std::floor(dpi / 96.0 + 0.25);
    return static_cast<int>(std::clamp(steps, 1.0, double{kMaxScale}));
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
        return DecimalDpi(line.substr(kName.size()));
    }
    return 0;
}

ScaleChoice ChooseScale(std::optional<int> option, const char* environment,
                        const DisplayHints& display)
{
    if (option)
        return {*option, true, {}};
    if (environment && *environment)
    {
        if (std::optional<int> s = ParseScale(environment))
            return {*s, true, {}};
        return {1, false,
                "PELLIN_SCALE='" + std::string(environment) +
                    "' is not a whole number from 1 to 4; drawing at scale 1"};
    }
    if (std::optional<int> s = ParseScale(display.gdkScale))
        return {*s, false, {}};
    if (int s = ScaleFromDpi(display.xftDpi))
        return {s, false, {}};
    if (int s = ScaleFromDpi(display.sdlDpi))
        return {s, false, {}};
    return {1, false, {}};
}

ScaleChoice FitScale(const ScaleChoice& chosen, SIZE logical, SIZE frame, SIZE usable)
{
    if (usable.cx <= 0 || usable.cy <= 0)
        return chosen;
    const auto fits = [&](int s) {
        return logical.cx * s + frame.cx <= usable.cx && logical.cy * s + frame.cy <= usable.cy;
    };
    ScaleChoice fitted = chosen;
    while (fitted.scale > 1 && !fits(fitted.scale))
        --fitted.scale;
    if (chosen.asked && fitted.scale < chosen.scale)
    {
        const int s = chosen.scale;
        fitted.warning =
            "scale " + std::to_string(s) + " makes a window of " +
            std::to_string(logical.cx * s + frame.cx) + "x" +
            std::to_string(logical.cy * s + frame.cy) + " with its frame, larger than the " +
            std::to_string(usable.cx) + "x" + std::to_string(usable.cy) +
            " the screen leaves for windows; drawing at scale " + std::to_string(fitted.scale);
    }
    return fitted;
}

void SetWindowScale(int scale)
{
    g_toFit.reset();
    g_scale = std::clamp(scale, 1, kMaxScale);
}

void ChooseWindowScale(const ScaleChoice& choice)
{
    SetWindowScale(choice.scale);
    g_toFit = choice;
    g_toFit->scale = WindowScale();
    g_toFit->warning.clear();
}

std::optional<ScaleChoice> ScaleChoiceToFit()
{
    return g_toFit;
}

int WindowScale()
{
    return g_scale;
}
} // namespace ui
