#pragma once
// The program's command line: --help and --version answer and end the program; --scale N sets
// the window scale; anything else it does not know is a usage error (status 2). Without options
// the game runs.

#include "platform/gdi/device_scale.h"

#include <optional>
#include <string>

namespace ui
{
struct CommandLine
{
    enum class Action
    {
        Run,
        Help,
        Version,
        Error,
    };
    Action action = Action::Run;
    std::string error;                     // for Error: what was wrong, in one line
    std::optional<gdi::DeviceScale> scale; // --scale N (1 to 4 in quarter steps)
};

// Reads argv[1] to argv[argc - 1]; the first option that ends the program decides.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// Prints the help or the name and version (from the compiled version block) on stdout, or the
// error and a hint on stderr; returns the program's exit status.
int AnswerCommandLine(const CommandLine& line, const char* program);
} // namespace ui
