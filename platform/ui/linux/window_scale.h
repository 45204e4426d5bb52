#pragma once
// How many device pixels a window's logical pixel takes each way: one whole number for the whole
// program, chosen at start-up from the command line, the environment or the display, and
// lowered when the first window would not fit its screen at it. The game draws and is measured
// in logical pixels; the window layer makes its surfaces and windows that many times larger and
// maps the pointer back.

#include "platform/base/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace ui
{
constexpr int kMaxScale = 4;

// "1" to "4"; anything else is no scale.
std::optional<int> ParseScale(std::string_view text);

// A density in dots per inch as a whole scale: 96 is 1, 192 is 2, and a density from three
// quarters of the way to the next step takes it (168 is 2, 144 stays 1). 0 when unknown.
int ScaleFromDpi(double dpi);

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
    int scale = 1;
    bool asked = false;  // the option or PELLIN_SCALE gave it
    std::string warning; // set when PELLIN_SCALE was not a scale, or an asked scale was lowered
};

// The option's scale, else PELLIN_SCALE's (a bad one warns and gives 1), else the display's:
// GDK_SCALE, then Xft.dpi, then SDL's density; else 1.
ScaleChoice ChooseScale(std::optional<int> option, const char* environment,
                        const DisplayHints& display);

// The largest scale from 1 to the chosen one at which a window of the logical size, times the
// scale, and its frame fit the usable area; 1 when none does, the chosen one when the area is
// unknown (empty). An asked scale that is lowered warns.
ScaleChoice FitScale(const ScaleChoice& chosen, SIZE logical, SIZE frame, SIZE usable);

// The scale in force from now on.
void SetWindowScale(int scale);
int WindowScale();
// Start-up's choice, in force until the first window made without an owner fits it to its
// screen (FitScale) and sets what fits.
void ChooseWindowScale(const ScaleChoice& choice);
// That choice while it waits for the fit; nothing once a scale is set.
std::optional<ScaleChoice> ScaleChoiceToFit();
} // namespace ui
