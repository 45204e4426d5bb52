// Options are kept in a table; one that takes a value reads it from the next argument or from
// after '=' and does not end the program.

#include "platform/ui/linux/command_line.h"

#include "platform/res/resource_module.h"
#include "platform/ui/linux/window_scale.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace ui
{
namespace
{
// One row of the option table. A row without a value ends the parsing with its action; one with a
// value stores it and parsing goes on, so its action is never returned.
struct Option
{
    const char* longName;
    char shortName; // 0: none
    CommandLine::Action action;
    bool takesValue;
};

constexpr Option kOptions[] = {
    {"help", 'h', CommandLine::Action::Help, false},
    {"version", 'V', CommandLine::Action::Version, false},
    {"scale", 0, CommandLine::Action::Run, true},
};

// Builds a new CommandLine, so a scale read before the error is dropped.
CommandLine Error(std::string what)
{
    return CommandLine{CommandLine::Action::Error, std::move(what), {}};
}

const Option* FindLong(std::string_view name)
{
    for (const Option& o : kOptions)
        if (name == o.longName)
            return &o;
    return nullptr;
}

const Option* FindShort(char name)
{
    for (const Option& o : kOptions)
        if (o.shortName && name == o.shortName)
            return &o;
    return nullptr;
}

// "Pellin 1.0.0.1": the internal name and the product version of the version block.
std::string VersionLine()
{
    // Either step can fail: without a module or a version block the line is just "Pellin", and
    // without the block's fixed part it has a name but no number.
    auto module = res::ResourceModule::Parse(res::EmbeddedResourceImage());
    auto info = module ? module->LoadVersionInfo() : std::nullopt;
    const std::string* name = info ? info->FindString("InternalName") : nullptr;
    std::string line = name ? *name : std::string("Pellin");
    if (info && info->fixed)
    {
        const res::FixedFileInfo& f = *info->fixed;
        char version[48];
        // Each 32-bit half holds two 16-bit numbers, high word first: 0x00010000 and 0x00000001
        // print as 1.0.0.1. Four numbers of at most five digits, three dots, the space and the
        // final null take 25 characters, so the buffer has room.
        std::snprintf(version, sizeof version, " %u.%u.%u.%u", unsigned(f.productVersionMS >> 16),
                      unsigned(f.productVersionMS & 0xFFFF), unsigned(f.productVersionLS >> 16),
                      unsigned(f.productVersionLS & 0xFFFF));
        line += version;
    }
    return line;
}

void PrintHelp(const char* program)
{
    // The text is itself the printf format, with program for its one %s; a percent sign added to
    // it must be doubled.
    std::printf("Usage: %s [OPTION]\n"
                "A ball falls through a round playfield; turn the five red targets about its\n"
                "centre with the mouse wheel so that the ball bounces off them and clears them.\n"
                "\n"
                "How to play:\n"
                "  Click 開始 (Start) on the title screen to begin a game of five stages,\n"
                "  終了 (Exit) to quit.\n"
                "  Turn the mouse wheel: towards you turns the targets clockwise, away from you\n"
                "  counter-clockwise, 5 degrees a notch.\n"
                "  Clear all targets to clear a stage; the stage is lost when the ball leaves\n"
                "  the playfield.\n"
                "  The window's close box stops a running game; Enter or Escape ends the program.\n"
                "\n"
                "Options:\n"
                "  -h, --help     show this help and exit\n"
                "  -V, --version  show the name and version and exit\n"
                "      --scale N  draw the window N times as large and as fine (1 to 4 in steps\n"
                "                 of 0.25, such as 1.5), or as large as fits the screen; without\n"
                "                 it, PELLIN_SCALE=N, else the desktop's density (GDK_SCALE,\n"
                "                 Xft.dpi) decides\n",
                program);
}
} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        const Option* option = nullptr;
        std::optional<std::string_view> value; // given after '='
        // A bare word, an empty string and a lone dash are refused, and so is whatever follows
        // "--", as the program takes no operands.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-')
            return Error("unexpected argument '" + std::string(arg) + "'");
        if (arg == "--")
        {
            optionsEnded = true;
            continue;
        }
        std::string name;
        if (arg[1] == '-')
        {
            const std::size_t eq = arg.find('=');
            // Without '=' eq is npos, and the huge count is cut to the rest of the argument.
            // "--scale=2" gives the name "--scale" and the value "2"; "--scale=" gives an empty
            // value, which still counts as given.
            name = "--" + std::string(arg.substr(2, eq - 2));
            option = FindLong(arg.substr(2, eq - 2));
            if (eq != std::string_view::npos)
                value = arg.substr(eq + 1);
            if (option && value && !option->takesValue)
                return Error("option '" + name + "' takes no value");
        }
        else if (arg.size() == 2)
        {
            name = std::string(arg);
            option = FindShort(arg[1]);
        }
        // Short options cannot be joined: "-hV" is longer than two characters, leaves option null
        // and is reported here.
        if (!option)
            return Error("unknown option '" + std::string(arg) + "'");
        // Later arguments are not looked at, so "--help junk" shows the help, while an error found
        // earlier wins.
        if (!option->takesValue)
            return CommandLine{option->action, {}, {}};
        if (!value)
        {
            if (i + 1 == argc)
                return Error("option '" + name + "' needs a value");
            // Takes the next argument whatever it looks like and steps past it: in "--scale
            // --help" the second word is the value.
            value = argv[++i];
        }
        // A repeated --scale replaces the earlier one. No other row takes a value, so the code
        // does not ask which option this is.
        line.scale = ParseScale(*value);
        if (!line.scale)
            return Error("invalid scale '" + std::string(*value) +
                         "': a number from 1 to 4 in steps of 0.25");
    }
    return line;
}

int AnswerCommandLine(const CommandLine& line, const char* program)
{
    switch (line.action)
    {
    case CommandLine::Action::Run:
        return 0;
    case CommandLine::Action::Help:
        PrintHelp(program);
        return 0;
    case CommandLine::Action::Version:
        std::printf("%s\n", VersionLine().c_str());
        return 0;
    case CommandLine::Action::Error:
        break;
    }
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program,
                 line.error.c_str(), program);
    return 2;
}
} // namespace ui
