/*
 * Runs a table of argument lists through ui::ParseCommandLine and checks the action, the error
 * text and the scale that come back. Each row becomes a test of its own, with the program's name
 * put in front of its arguments. The rows fix a left-to-right reading: the first help, version or
 * faulty argument settles the result, while scales may repeat and the last one counts. Errors are
 * checked by their full wording, so a changed message needs its rows changed too.
 */
#include "platform/ui/linux/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using Action = ui::CommandLine::Action;

struct LineCase
{
    const char* name;
    std::vector<const char*> args; // after the program's name
    Action action;
    const char* error; // the error line, for Error
    // Rows that leave this out require that no scale comes back. That covers ScaleThenHelp: the 2
    // read before --help is not reported.
    std::optional<gdi::DeviceScale> scale = std::nullopt;
};

using test_support::PrintTo;

class CommandLineParse : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(CommandLineParse, DecidesWhatTheProgramDoes)
{
    const LineCase& c = GetParam();
    // No null pointer follows the last argument, unlike in main's argv, so the parser has to stop
    // at the count: in ScaleWithoutValue the count is 2 and argv[2] is past the end.
    std::vector<const char*> argv{"pellin"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ui::CommandLine line = ui::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(line.action, c.action);
    // Compared in every row: those that expect no error give an empty string, so a stray message
    // fails them.
    EXPECT_EQ(line.error, c.error);
    EXPECT_EQ(line.scale, c.scale);
}

// Scales go in quarters: 1.5 is 6 quarters and passes, 1.1 would be 4.4 and is refused, and 0 and
// 5 lie outside 1 to 4. After -- nothing is read as an option, so --help there is an unexpected
// argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParse,
    ::testing::Values(
        LineCase{"NoArgumentsRuns", {}, Action::Run, ""},
        LineCase{"DoubleDashAloneRuns", {"--"}, Action::Run, ""},
        LineCase{"Help", {"--help"}, Action::Help, ""},
        LineCase{"ShortHelp", {"-h"}, Action::Help, ""},
        LineCase{"Version", {"--version"}, Action::Version, ""},
        LineCase{"ShortVersion", {"-V"}, Action::Version, ""},
        LineCase{"FirstOptionDecides", {"--version", "--help"}, Action::Version, ""},
        LineCase{"UnknownLong", {"--fast"}, Action::Error, "unknown option '--fast'"},
        LineCase{"UnknownShort", {"-x"}, Action::Error, "unknown option '-x'"},
        LineCase{"PrefixIsNotAnOption", {"--vers"}, Action::Error, "unknown option '--vers'"},
        LineCase{"ShortOptionsDoNotGroup", {"-hV"}, Action::Error, "unknown option '-hV'"},
        LineCase{
            "UnknownBeforeHelp", {"--fast", "--help"}, Action::Error, "unknown option '--fast'"},
        LineCase{"ValueOnAFlag", {"--help=all"}, Action::Error, "option '--help' takes no value"},
        LineCase{"UnknownWithValue", {"--size=2"}, Action::Error, "unknown option '--size=2'"},
        LineCase{"PlainArgument", {"stage3"}, Action::Error, "unexpected argument 'stage3'"},
        LineCase{"SingleDash", {"-"}, Action::Error, "unexpected argument '-'"},
        LineCase{"OptionAfterDoubleDash",
                 {"--", "--help"},
                 Action::Error,
                 "unexpected argument '--help'"},
        LineCase{"ScaleAsNextArgument", {"--scale", "2"}, Action::Run, "", 2},
        LineCase{"ScaleAfterEquals", {"--scale=3"}, Action::Run, "", 3},
        LineCase{"ScaleOfFour", {"--scale", "4"}, Action::Run, "", 4},
        LineCase{"LastScaleCounts", {"--scale", "2", "--scale=1"}, Action::Run, "", 1},
        LineCase{"ScaleThenHelp", {"--scale", "2", "--help"}, Action::Help, ""},
        LineCase{"ScaleOfZero",
                 {"--scale", "0"},
                 Action::Error,
                 "invalid scale '0': a number from 1 to 4 in steps of 0.25"},
        LineCase{"ScaleOfFive",
                 {"--scale=5"},
                 Action::Error,
                 "invalid scale '5': a number from 1 to 4 in steps of 0.25"},
        LineCase{"FractionalScale",
                 {"--scale", "1.5"},
                 Action::Run,
                 "",
                 gdi::DeviceScale::FromQuarters(6)},
        LineCase{"ScaleBetweenQuarters",
                 {"--scale=1.1"},
                 Action::Error,
                 "invalid scale '1.1': a number from 1 to 4 in steps of 0.25"},
        LineCase{"EmptyScale",
                 {"--scale="},
                 Action::Error,
                 "invalid scale '': a number from 1 to 4 in steps of 0.25"},
        LineCase{"ScaleWithoutValue", {"--scale"}, Action::Error, "option '--scale' needs a value"},
        LineCase{"ScaleTakesTheNextArgumentWhateverItIs",
                 {"--scale", "--help"},
                 Action::Error,
                 "invalid scale '--help': a number from 1 to 4 in steps of 0.25"}),
    test_support::ByName());
} // namespace
