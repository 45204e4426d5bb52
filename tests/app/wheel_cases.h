#pragma once
// The wheel's deltas as a mouse, a smooth wheel and a touchpad send them, and how the targets
// turn after each message: 'f' forward (toward the user), 'b' backward, '.' not at all. Shared
// by the Linux tree's dialog tests and pellin.exe's under Wine.

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace wheeltest
{
struct WheelDeltaCase
{
    const char* name;
    std::vector<short> deltas; // WM_MOUSEWHEEL's, positive away from the user
    const char* turns;         // one letter per message
};

inline void PrintTo(const WheelDeltaCase& c, std::ostream* os)
{
    *os << c.name;
}

inline const std::vector<WheelDeltaCase>& WheelDeltaCases()
{
    static const std::vector<WheelDeltaCase> cases{
        {"OneNotchTurnsOnce", {120}, "b"},
        {"OneNotchTowardTheUserTurnsForward", {-120}, "f"},
        {"TwoNotchesInOneMessageTurnOnce", {-240}, "f"},
        {"FourQuartersMakeOneTurn", {30, 30, 30, 30}, "...b"},
        {"EightEighthsMakeOneTurn", {-15, -15, -15, -15, -15, -15, -15, -15}, ".......f"},
        {"AChangeOfDirectionStartsTheSumAgain", {40, 40, 40, -40, -40, -40}, "..b..f"},
        {"HalfANotchEachWayNeverTurns", {60, -60, 60, -60}, "...."},
        {"ANotchAfterAPartStandsAlone", {60, -120, -60, -60}, ".f.f"},
        {"ZeroTurnsNothing", {0}, "."},
    };
    return cases;
}

// How a target at `before` moved to `after` about the centre (cx, cy): forward is clockwise
// on the screen, whose y grows downward.
inline char TurnOf(double cx, double cy, double bx, double by, double ax, double ay)
{
    const double cross = (bx - cx) * (ay - cy) - (by - cy) * (ax - cx);
    if (std::fabs(cross) < 1e-6 && bx == ax && by == ay)
        return '.';
    return cross > 0 ? 'f' : cross < 0 ? 'b' : '?';
}
} // namespace wheeltest
