// Which window scale the program takes: the option, else PELLIN_SCALE, else the desktop's
// density, else 1, in quarter steps from 1 to 4; lowered to the largest step at which the window
// and its frame fit the screen.

#include "platform/ui/linux/window_scale.h"
#include "tests/support/row_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace
{
// One row for ChooseScale: the sources it is given, then what it must return. The flags default to
// false, so a row whose scale comes from the display can end at the scale.
struct ChoiceCase
{
    const char* name;
    std::optional<ui::DeviceScale> option;
    const char* environment; // PELLIN_SCALE; null when unset
    ui::DisplayHints display;
    ui::DeviceScale scale;
    // Only the presence of a warning is checked, not its text. The rows that set it leave asked
    // false, since their scale of 1 was not read from the environment's text.
    bool warns = false;
    bool asked = false; // so that a lowered scale is said
};

using test_support::PrintTo;

// An empty fixture that names the suite and carries the row type. The result type has the same
// name, so the test body has to write ui::ScaleChoice to reach it.
class ScaleChoice : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(ScaleChoice, TakesTheFirstSourceThatSaysSomething)
{
    const ChoiceCase& c = GetParam();
    const ui::ScaleChoice choice = ui::ChooseScale(c.option, c.environment, c.display);
    EXPECT_EQ(choice.scale, c.scale);
    EXPECT_EQ(!choice.warning.empty(), c.warns) << choice.warning;
    EXPECT_EQ(choice.asked, c.asked);
}

const ui::DisplayHints kPlainDisplay{};
// The fields are the GDK scale as text, the Xft dpi and the SDL density; a 0 dpi passes the turn
// to the density. 192 over 96 is scale 2.
const ui::DisplayHints kXft192{"", 192, 0};
const ui::DisplayHints kGdk3{"3", 96, 0};
constexpr ui::DeviceScale k125 = ui::DeviceScale::FromQuarters(5);
constexpr ui::DeviceScale k150 = ui::DeviceScale::FromQuarters(6);
constexpr ui::DeviceScale k175 = ui::DeviceScale::FromQuarters(7);

// In the precedence rows the losing source would give another scale: EnvironmentOverTheDisplay has
// 1 against the display's 2. An unreadable environment value does not fall through to the display:
// "big" at 192 dpi gives 1, not 2. A bad GDK value does: "2.5" is passed over for the Xft dpi's 2.
// An SDL density of 141 is 5.875 quarters and gives 6, which is 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleChoice,
    ::testing::Values(
        ChoiceCase{"NothingSaysAnything", std::nullopt, nullptr, kPlainDisplay, 1},
        ChoiceCase{"OptionWins", 3, "2", kXft192, 3, false, true},
        ChoiceCase{"OptionOfOneOverAHighDensityDisplay", 1, nullptr, kXft192, 1, false, true},
        ChoiceCase{"EnvironmentOverTheDisplay", std::nullopt, "1", kXft192, 1, false, true},
        ChoiceCase{"EnvironmentAlone", std::nullopt, "4", kPlainDisplay, 4, false, true},
        ChoiceCase{"EmptyEnvironmentIsUnset", std::nullopt, "", kXft192, 2},
        ChoiceCase{"BadEnvironmentWarnsAndDrawsAtOne", std::nullopt, "big", kXft192, 1, true},
        ChoiceCase{"EnvironmentOutOfRangeWarns", std::nullopt, "5", kPlainDisplay, 1, true},
        ChoiceCase{"EnvironmentWithSpaceWarns", std::nullopt, " 2", kPlainDisplay, 1, true},
        ChoiceCase{"FractionalOption", k125, nullptr, kXft192, k125, false, true},
        ChoiceCase{"FractionalEnvironment", std::nullopt, "1.5", kXft192, k150, false, true},
        ChoiceCase{"EnvironmentBetweenQuartersWarns", std::nullopt, "1.3", kPlainDisplay, 1, true},
        ChoiceCase{"XftDpiOf120", std::nullopt, nullptr, {"", 120, 0}, k125},
        ChoiceCase{"XftDpiOf144", std::nullopt, nullptr, {"", 144, 0}, k150},
        ChoiceCase{"XftDpiOf168", std::nullopt, nullptr, {"", 168, 0}, k175},
        ChoiceCase{"XftDpiOf192", std::nullopt, nullptr, kXft192, 2},
        ChoiceCase{"GdkScaleBeforeXftDpi", std::nullopt, nullptr, kGdk3, 3},
        ChoiceCase{"BadGdkScaleIsIgnored", std::nullopt, nullptr, {"2.5", 192, 0}, 2},
        ChoiceCase{"SdlDensityLast", std::nullopt, nullptr, {"", 0, 200.0}, 2},
        ChoiceCase{"FractionalSdlDensity", std::nullopt, nullptr, {"", 0, 141.0}, k150},
        ChoiceCase{"XftDpiBeforeSdlDensity", std::nullopt, nullptr, {"", 96, 200.0}, 1}),
    test_support::ByName());

// The main dialog's logical size and openbox's frame, on the screens of the cases.
constexpr SIZE kDialog{481, 440};
// Added once to the scaled window and not scaled itself: at scale 3 the window is 1443 by 1320,
// and 1445 by 1341 with the frame.
constexpr SIZE kFrame{2, 21};

struct FitCase
{
    const char* name;
    ui::DeviceScale scale;
    // Decides whether a lowering is reported, not whether it happens: 3 drops to 2.25 on 1280 by
    // 1024 either way, with a message only when this is true.
    bool asked;
    SIZE frame;
    // {0, 0} stands for an unknown area and keeps the scale. A known area too small even for scale
    // 1 still gives 1, so the window can end up larger than the screen.
    SIZE usable;
    ui::DeviceScale fitted;
    const char* warning; // empty when none
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScaleFit : public ::testing::TestWithParam<FitCase>
{
};

// On 1280 by 1024, scale 2.5 needs 1100 + 21 = 1121 rows, which is too many; 2.25 needs 990 + 21 =
// 1011 rows and 1082 + 2 = 1084 columns, so it is taken. An exact fit counts: with no frame, 962
// by 880 keeps 2, and one pixel less in either direction gives 1.75.
TEST_P(ScaleFit, IsTheLargestStepAtWhichTheWindowAndItsFrameFit)
{
    const FitCase& c = GetParam();
    const ui::ScaleChoice fitted = ui::FitScale({c.scale, c.asked, {}}, kDialog, c.frame, c.usable);
    EXPECT_EQ(fitted.scale, c.fitted);
    // The whole message is compared, so a change to its wording, or to how a scale such as 2.25 is
    // written, has to be made in the rows too.
    EXPECT_EQ(fitted.warning, c.warning);
}

// 481 by 440 is 601 by 550 at 1.25, 722 by 660 at 1.5 and 842 by 770 at 1.75: each edge at its
// scaled place rounded half up.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleFit,
    ::testing::Values(
        FitCase{"ThreeOnASxga",
                3,
                true,
                kFrame,
                {1280, 1024},
                ui::DeviceScale::FromQuarters(9),
                "scale 3 makes a window of 1445x1341 with its frame, larger than the 1280x1024 the "
                "screen leaves for windows; drawing at scale 2.25"},
        FitCase{"FourOnASxgaDropsSevenSteps",
                4,
                true,
                kFrame,
                {1280, 1024},
                ui::DeviceScale::FromQuarters(9),
                "scale 4 makes a window of 1926x1781 with its frame, larger than the 1280x1024 the "
                "screen leaves for windows; drawing at scale 2.25"},
        FitCase{"FitsExactly", 2, true, {0, 0}, {962, 880}, 2, ""},
        FitCase{"OnePixelShortOfTheHeight",
                2,
                true,
                {0, 0},
                {962, 879},
                k175,
                "scale 2 makes a window of 962x880 with its frame, larger than the 962x879 the "
                "screen leaves for windows; drawing at scale 1.75"},
        FitCase{"OnePixelShortOfTheWidth", 2, false, {0, 0}, {961, 880}, k175, ""},
        FitCase{"TheFrameTipsIt",
                2,
                true,
                kFrame,
                {1280, 900},
                k175,
                "scale 2 makes a window of 964x901 with its frame, larger than the 1280x900 the "
                "screen leaves for windows; drawing at scale 1.75"},
        FitCase{"OneAndAHalfFitsExactly", k150, true, {0, 0}, {722, 660}, k150, ""},
        FitCase{"OneAndAHalfHalfAPixelShort",
                k150,
                true,
                {0, 0},
                {721, 660},
                k125,
                "scale 1.5 makes a window of 722x660 with its frame, larger than the 721x660 the "
                "screen leaves for windows; drawing at scale 1.25"},
        FitCase{"OneAndAQuarterOnAVga",
                k125,
                true,
                kFrame,
                {640, 480},
                1,
                "scale 1.25 makes a window of 603x571 with its frame, larger than the 640x480 the "
                "screen leaves for windows; drawing at scale 1"},
        FitCase{"TheDensitysScaleIsLoweredSilently",
                3,
                false,
                kFrame,
                {1280, 1024},
                ui::DeviceScale::FromQuarters(9),
                ""},
        FitCase{"OneStaysOneOnATinyScreen", 1, true, kFrame, {320, 240}, 1, ""},
        FitCase{"NoneFitsGivesOne",
                4,
                true,
                kFrame,
                {320, 240},
                1,
                "scale 4 makes a window of 1926x1781 with its frame, larger than the 320x240 the "
                "screen leaves for windows; drawing at scale 1"},
        FitCase{"UnknownAreaKeepsTheScale", 4, true, kFrame, {0, 0}, 4, ""},
        FitCase{"LargeScreenKeepsFour", 4, true, kFrame, {3840, 2160}, 4, ""}),
    test_support::ByName());

struct DpiCase
{
    const char* name;
    double dpi;
    // Empty when the density is no usable number: zero, negative or NaN.
    std::optional<ui::DeviceScale> scale;
};

class DpiScale : public ::testing::TestWithParam<DpiCase>
{
};

TEST_P(DpiScale, RoundsTheDensityToAQuarterStep)
{
    EXPECT_EQ(ui::ScaleFromDpi(GetParam().dpi), GetParam().scale);
}

// dpi * 4 / 96 is the count of quarters, and the next step is taken from three quarters of the way
// to it, not from half: 113 gives 4.71 and stays at 4, 114 gives 4.75 and becomes 5. Results are
// held between 1 and 4, where 72 would be 3 quarters and 960 would be 40. For 1e300 the limit has
// to come before any conversion to an integer, which is undefined for a value out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, DpiScale,
    ::testing::Values(DpiCase{"Unknown", 0, std::nullopt}, DpiCase{"Negative", -96, std::nullopt},
                      DpiCase{"NotANumber", std::nan(""), std::nullopt},
                      DpiCase{"LowDensity", 72, 1}, DpiCase{"Standard", 96, 1},
                      DpiCase{"JustBelowThreeQuartersOfAStep", 113, 1},
                      DpiCase{"ThreeQuartersOfAStepTakesIt", 114, k125},
                      DpiCase{"OneAndAQuarter", 120, k125}, DpiCase{"OneAndAHalf", 144, k150},
                      DpiCase{"OneAndThreeQuarters", 168, k175}, DpiCase{"Double", 192, 2},
                      DpiCase{"BetweenStepsRoundsDown", 200, 2},
                      DpiCase{"TwoAndAHalf", 240, ui::DeviceScale::FromQuarters(10)},
                      DpiCase{"Triple", 288, 3}, DpiCase{"Quadruple", 384, 4},
                      DpiCase{"BeyondFourIsFour", 960, 4}, DpiCase{"Huge", 1e300, 4}),
    test_support::ByName());

struct XftCase
{
    const char* name;
    const char* resources;
    // 0 stands for no usable value, whether the entry is missing or malformed; ChooseScale goes on
    // to the SDL density at the same 0.
    int dpi;
};

class XftDpi : public ::testing::TestWithParam<XftCase>
{
};

// X keeps the value as text, and the desktop writes it as a decimal number.
TEST_P(XftDpi, IsADecimalNumberReadFromItsOwnLine)
{
    EXPECT_EQ(ui::XftDpiOf(GetParam().resources), GetParam().dpi);
}

// The name has to start its line, so XXft.dpi does not match, and the last line needs no newline.
// Blanks around the number are skipped, a carriage return among them, and 120.5 rounds up to 121.
// strtod would accept 0x200, 1e3 and inf, so these rows fail for a reader that relies on it alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, XftDpi,
    ::testing::Values(
        XftCase{"Alone", "Xft.dpi:\t192\n", 192},
        XftCase{"AmongOthers", "Xcursor.size:\t24\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
        XftCase{"FractionRounds", "Xft.dpi: 120.5", 121},
        XftCase{"WholeFraction", "Xft.dpi:\t144.0\n", 144},
        XftCase{"TrailingBlanks", "Xft.dpi:\t96 \r\n", 96},
        XftCase{"HexadecimalIsNoNumber", "Xft.dpi:\t0x200\n", 0},
        XftCase{"ExponentIsNoNumber", "Xft.dpi:\t1e3\n", 0},
        XftCase{"TrailingJunk", "Xft.dpi:\t96dpi\n", 0}, XftCase{"Infinity", "Xft.dpi:\tinf\n", 0},
        XftCase{"Negative", "Xft.dpi:\t-96\n", 0}, XftCase{"Word", "Xft.dpi:\tlarge\n", 0},
        XftCase{"Empty", "Xft.dpi:\n", 0}, XftCase{"OtherName", "Xft.antialias:\t1\n", 0},
        XftCase{"LongerName", "XXft.dpi:\t192\n", 0}, XftCase{"NoResources", "", 0}),
    test_support::ByName());

struct ParseCase
{
    const char* text;
    std::optional<ui::DeviceScale> scale;
};

// The quotes make the empty text and the leading blank of " 2" visible in a failure message.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class ParseScale : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseScale, TakesADecimalOfWholeQuartersFromOneToFour)
{
    EXPECT_EQ(ui::ParseScale(GetParam().text), GetParam().scale);
}

// Zeros after the quarter are accepted, as in 1.50, but a value between quarters is refused and
// not rounded: 1.3 and 1.125 give nothing. A point needs digits on both sides, and a sign, a
// leading zero or trailing text spoils the number. 0.75 and 4.25 are well formed and fail on the
// range alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseScale,
    ::testing::Values(ParseCase{"1", 1}, ParseCase{"4", 4}, ParseCase{"1.25", k125},
                      ParseCase{"1.5", k150}, ParseCase{"1.50", k150}, ParseCase{"1.75", k175},
                      ParseCase{"2.0", 2}, ParseCase{"3.5", ui::DeviceScale::FromQuarters(14)},
                      ParseCase{"4.00", 4}, ParseCase{"0", std::nullopt},
                      ParseCase{"0.75", std::nullopt}, ParseCase{"4.25", std::nullopt},
                      ParseCase{"5", std::nullopt}, ParseCase{"1.3", std::nullopt},
                      ParseCase{"1.125", std::nullopt}, ParseCase{"1.", std::nullopt},
                      ParseCase{".5", std::nullopt}, ParseCase{"1,5", std::nullopt},
                      ParseCase{"1.5x", std::nullopt}, ParseCase{"1.x", std::nullopt},
                      ParseCase{"", std::nullopt}, ParseCase{"02", std::nullopt},
                      ParseCase{"2x", std::nullopt}, ParseCase{"-1", std::nullopt},
                      ParseCase{"+2", std::nullopt}, ParseCase{" 2", std::nullopt}));

// Stricter than ParseScale, which takes "2.0": here the point itself is refused, even before a
// zero fraction. The range is still 1 to 4, so 0 and 5 give nothing.
TEST(ParseWholeScale, TakesNoFraction)
{
    EXPECT_EQ(ui::ParseWholeScale("3"), ui::DeviceScale{3});
    for (const char* bad : {"1.5", "2.0", "0", "5", ""})
        EXPECT_EQ(ui::ParseWholeScale(bad), std::nullopt) << bad;
}
} // namespace
