#pragma once
// How many device pixels a window's logical pixel takes each way: one scale for the whole
// program, from 1 to 4 in steps of a quarter (1.25, 1.5 and 1.75 are the desktop's 120, 144 and
// 168 DPI), chosen at start-up from the command line, the environment or the display, and
// lowered when the first window would not fit its screen at it. The game draws and is measured
// in logical pixels; the window layer makes its surfaces and windows that many times larger and
// maps the pointer back.

#include "platform/base/types.h"
#include "platform/gdi/device_scale.h"

#include <optional>
#include <string>
#include <string_view>

namespace ui
{
using gdi::DeviceScale;
constexpr DeviceScale kMaxScale{4};

// A decimal number from 1 to 4 that is a whole number of quarters: "1", "1.5", "1.25", "2.0";
// anything else ("1.3", "02", "+2", "1.", " 2") is no scale.
std::optional<DeviceScale> ParseScale(std::string_view text);
// A whole number from 1 to 4, as GDK_SCALE is.
std::optional<DeviceScale> ParseWholeScale(std::string_view text);

// A density in dots per inch as a scale, in quarters of 96: 120 is 1.25, 144 is 1.5, 168 is 1.75,
// 192 is 2, and a density from three quarters of the way to the next step takes it (138 is 1.5,
// 137 stays 1.25). Held to 1 .. 4; nothing when unknown.
std::optional<DeviceScale> ScaleFromDpi(double dpi);

// Xft.dpi of an X resource string ("Xft.dpi:\t192\n..."); 0 when it has none.
int XftDpiOf(std::string_view resources);

// What the desktop says about its density.
struct DisplayHints
{
    std::string gdkScale; // GDK_SCALE, the desktop's whole-number scale for its toolkits
    int xftDpi = 0;       // Xft.dpi of the X resource database
    double sdlDpi = 0;    // the density SDL reports for the display
};

struct ScaleChoice
{
    DeviceScale scale;
    bool asked = false;  // the option or PELLIN_SCALE gave it
    std::string warning; // set when PELLIN_SCALE was not a scale, or an asked scale was lowered
};

// The option's scale, else PELLIN_SCALE's (a bad one warns and gives 1), else the display's:
// GDK_SCALE, then Xft.dpi, then SDL's density; else 1.
ScaleChoice ChooseScale(std::optional<DeviceScale> option, const char* environment,
                        const DisplayHints& display);

// The largest scale, in quarter steps from 1 to the chosen one, at which a window of the logical
// size, mapped to the device, and its frame fit the usable area; 1 when none does, the chosen one
// when the area is unknown (empty). An asked scale that is lowered warns.
ScaleChoice FitScale(const ScaleChoice& chosen, SIZE logical, SIZE frame, SIZE usable);

// The scale in force from now on.
void SetWindowScale(DeviceScale scale);
DeviceScale WindowScale();
// Start-up's choice, in force until the first window made without an owner fits it to its
// screen (FitScale) and sets what fits.
void ChooseWindowScale(const ScaleChoice& choice);
// That choice while it waits for the fit; nothing once a scale is set.
std::optional<ScaleChoice> ScaleChoiceToFit();
} // namespace ui
