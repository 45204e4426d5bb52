// Which window scale the program takes: the option, else PELLIN_SCALE, else the desktop's
// density, else 1; lowered to the largest at which the window and its frame fit the screen.

#include "platform/ui/linux/window_scale.h"
#include "tests/support/row_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace
{
struct ChoiceCase
{
    const char* name;
    std::optional<int> option;
    const char* environment; // PELLIN_SCALE; null when unset
    ui::DisplayHints display;
    int scale;
    bool warns = false;
    bool asked = false; // so that a lowered scale is said
};

using test_support::PrintTo;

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
const ui::DisplayHints kXft192{"", 192, 0};
const ui::DisplayHints kGdk3{"3", 96, 0};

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
        ChoiceCase{"XftDpiOf192", std::nullopt, nullptr, kXft192, 2},
        ChoiceCase{"GdkScaleBeforeXftDpi", std::nullopt, nullptr, kGdk3, 3},
        ChoiceCase{"BadGdkScaleIsIgnored", std::nullopt, nullptr, {"2.5", 192, 0}, 2},
        ChoiceCase{"SdlDensityLast", std::nullopt, nullptr, {"", 0, 200.0}, 2},
        ChoiceCase{"XftDpiBeforeSdlDensity", std::nullopt, nullptr, {"", 96, 200.0}, 1}),
    test_support::ByName());

// The main dialog's logical size and openbox's frame, on the screens of the cases.
constexpr SIZE kDialog{481, 440};
constexpr SIZE kFrame{2, 21};

struct FitCase
{
    const char* name;
    int scale;
    bool asked;
    SIZE frame;
    SIZE usable;
    int fitted;
    const char* warning; // empty when none
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScaleFit : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(ScaleFit, IsTheLargestAtWhichTheWindowAndItsFrameFit)
{
    const FitCase& c = GetParam();
    const ui::ScaleChoice fitted = ui::FitScale({c.scale, c.asked, {}}, kDialog, c.frame, c.usable);
    EXPECT_EQ(fitted.scale, c.fitted);
    EXPECT_EQ(fitted.warning, c.warning);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleFit,
    ::testing::Values(
        FitCase{"ThreeOnASxga",
                3,
                true,
                kFrame,
                {1280, 1024},
                2,
                "scale 3 makes a window of 1445x1341 with its frame, larger than the 1280x1024 the "
                "screen leaves for windows; drawing at scale 2"},
        FitCase{"FourOnASxgaDropsTwoSteps",
                4,
                true,
                kFrame,
                {1280, 1024},
                2,
                "scale 4 makes a window of 1926x1781 with its frame, larger than the 1280x1024 the "
                "screen leaves for windows; drawing at scale 2"},
        FitCase{"FitsExactly", 2, true, {0, 0}, {962, 880}, 2, ""},
        FitCase{"OnePixelShortOfTheHeight",
                2,
                true,
                {0, 0},
                {962, 879},
                1,
                "scale 2 makes a window of 962x880 with its frame, larger than the 962x879 the "
                "screen leaves for windows; drawing at scale 1"},
        FitCase{"OnePixelShortOfTheWidth", 2, false, {0, 0}, {961, 880}, 1, ""},
        FitCase{"TheFrameTipsIt",
                2,
                true,
                kFrame,
                {1280, 900},
                1,
                "scale 2 makes a window of 964x901 with its frame, larger than the 1280x900 the "
                "screen leaves for windows; drawing at scale 1"},
        FitCase{"TheDensitysScaleIsLoweredSilently", 3, false, kFrame, {1280, 1024}, 2, ""},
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
    int scale;
};

class DpiScale : public ::testing::TestWithParam<DpiCase>
{
};

TEST_P(DpiScale, RoundsTheDensityToAWholeScale)
{
    EXPECT_EQ(ui::ScaleFromDpi(GetParam().dpi), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Cases, DpiScale,
                         ::testing::Values(DpiCase{"Unknown", 0, 0}, DpiCase{"Negative", -96, 0},
                                           DpiCase{"LowDensity", 72, 1}, DpiCase{"Standard", 96, 1},
                                           DpiCase{"OneAndAHalfStaysOne", 144, 1},
                                           DpiCase{"ThreeQuartersTakesTwo", 168, 2},
                                           DpiCase{"Double", 192, 2}, DpiCase{"Triple", 288, 3},
                                           DpiCase{"Quadruple", 384, 4},
                                           DpiCase{"BeyondFourIsFour", 960, 4}),
                         test_support::ByName());

struct XftCase
{
    const char* name;
    const char* resources;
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

TEST(ParseScale, TakesOneDigitFromOneToFour)
{
    EXPECT_EQ(ui::ParseScale("1"), 1);
    EXPECT_EQ(ui::ParseScale("4"), 4);
    for (const char* bad : {"0", "5", "", "02", "2x", "-1", "+2"})
        EXPECT_EQ(ui::ParseScale(bad), std::nullopt) << bad;
}
} // namespace
