#include "platform/ui/command_line.h"

#include <gtest/gtest.h>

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
};

// Names the row in test listings.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommandLineParse : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(CommandLineParse, DecidesWhatTheProgramDoes)
{
    const LineCase& c = GetParam();
    std::vector<const char*> argv{"pellin"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ui::CommandLine line = ui::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.error, c.error);
}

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
                 "unexpected argument '--help'"}),
    test_support::ByName());
} // namespace
