// Options are kept in a table, so that one taking a value (a scale, say) is a row more.

#include "platform/ui/command_line.h"

#include "platform/res/resource_module.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace ui
{
namespace
{
// One row of the table: both spellings lead to the same action, and names are kept without their
// dashes.
struct Option
{
    const char* longName;
    char shortName;
    CommandLine::Action action;
};

constexpr Option kOptions[] = {
    {"help", 'h', CommandLine::Action::Help},
    {"version", 'V', CommandLine::Action::Version},
};

CommandLine Error(std::string what)
{
    return CommandLine{CommandLine::Action::Error, std::move(what)};
}

// Matches whole names only, so "hel" does not find "help".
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
        if (name == o.shortName)
            return &o;
    return nullptr;
}

// "Pellin 1.0.0.1": the internal name and the product version of the version block.
std::string VersionLine()
{
    // The embedded image is parsed here directly, so this works whether or not a module has been
    // made current.
    auto module = res::ResourceModule::Parse(res::EmbeddedResourceImage());
    auto info = module ? module->LoadVersionInfo() : std::nullopt;
    const std::string* name = info ? info->FindString("InternalName") : nullptr;
    // The parts fall back separately: without InternalName a fixed name is used, and without the
    // fixed information the number is left off.
    std::string line = name ? *name : std::string("Pellin");
    if (info && info->fixed)
    {
        const res::FixedFileInfo& f = *info->fixed;
        // Four 16-bit numbers need at most 20 digits, 3 dots, a space and the terminator, 25 bytes
        // in all.
        char version[48];
        // Each DWORD holds two numbers, the high word first: 0x00010000 and 0x00000001 print as
        // 1.0.0.1.
        std::snprintf(version, sizeof version, " %u.%u.%u.%u", unsigned(f.productVersionMS >> 16),
                      unsigned(f.productVersionMS & 0xFFFF), unsigned(f.productVersionLS >> 16),
                      unsigned(f.productVersionLS & 0xFFFF));
        line += version;
    }
    return line;
}

void PrintHelp(const char* program)
{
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
                "  -V, --version  show the name and version and exit\n",
                program);
}
} // namespace

// The first option found decides the result and the rest is not looked at, so "-h junk" still asks
// for help. With no arguments, or a single "--", the result is a default CommandLine.
CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        const Option* option = nullptr;
        // A lone "-" is too short to be an option and is refused here, as is everything after
        // "--", even a second "--".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-')
            return Error("unexpected argument '" + std::string(arg) + "'");
        if (arg == "--")
        {
            optionsEnded = true;
            continue;
        }
        if (arg[1] == '-')
        {
            // For "--help=x" the '=' is at 6, which leaves 4 characters, "help". Without '=' find
            // gives npos, and the count is then so large that substr takes the rest.
            const std::string_view name = arg.substr(2, arg.find('=') - 2);
            option = FindLong(name);
            // The lengths differ only when an '=' was present, so "--help=" is refused too.
            if (option && name.size() + 2 != arg.size())
                return Error("option '--" + std::string(name) + "' takes no value");
        }
        else if (arg.size() == 2)
        {
            // Short options cannot be joined: "-hV" never gets here and is reported as unknown.
            option = FindShort(arg[1]);
        }
        if (!option)
            return Error("unknown option '" + std::string(arg) + "'");
        return CommandLine{option->action, {}};
    }
    return CommandLine{};
}

// Returns an exit status: 0, or 2 for an error. Run also gives 0 and prints nothing, so the caller
// must look at the action to tell whether to go on.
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
